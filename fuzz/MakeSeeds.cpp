// Writes the seed corpora: small valid files of every format, made with the
// tests' own fixtures and the program's own writers.
//   pomrel-fuzz-seeds FOLDER   (makes FOLDER/vx, cursor, ani, settings, metafile, convert,
//   xcursor)

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "IconFileFixtures.h"
#include "TestUtil.h"
#include "convert/ConvertFixtures.h"
#include "core/ani/AniFixtures.h"
#include "core/document/VornakDoc.h"
#include "xcursor/XCursorFile.h"

namespace {

namespace fs = std::filesystem;

void Save(const fs::path& path, const Bytes& bytes)
{
    // Binary mode keeps line ends as given, and truncation leaves no tail of a longer file from an
    // earlier run.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A seed the program's own writer could not write ends the run.
void Expect(const CFileStatus& status, const fs::path& path)
{
    if (status)
        return;
    std::cerr << path.string() << ": " << status.Describe() << "\n";
    // Ends the run at once with code 1; seeds written before this one stay in the folder.
    std::exit(1);
}

void SaveText(const fs::path& path, const std::string& str)
{
    Save(path, Bytes(str.begin(), str.end()));
}

// Gives a stock whose hotspot and pixels follow from the seed, so that stocks with different small
// seeds can be told apart after a round trip.
std::unique_ptr<CStock> MarkedStock(int nSeed)
{
    auto pStock = std::make_unique<CStock>();
    // The remainders keep the hotspot inside the 32 x 32 image: seed 5 gives (5, 15), and seed 11
    // would give (11, 1).
    pStock->SetHotspot(static_cast<int16_t>(nSeed % 32), static_cast<int16_t>(nSeed * 3 % 32));
    // Sets one pixel in each row, at a column that wraps round: with seed 5, row 7 gets column 35
    // % 32 = 3. The two flags run through all four combinations within the first four rows.
    for (int i = 0; i < 32; ++i)
        pStock->SetPixel((i * nSeed) % 32, i, {i % 2 == 0, i % 3 == 0});
    return pStock;
}

// Documents of 0, 1 and 3 stocks with charts that use them.
void MakeDocuments(const fs::path& dir)
{
    for (int nStocks : {0, 1, 3}) {
        CVornakDoc doc;
        doc.SetProductionInfo("title " + std::to_string(nStocks), "\x83\x5e\x83\x43");
        for (int i = 0; i < nStocks; ++i)
            doc.InsertStock(-1, MarkedStock(i + 1));
        // Uses each stock twice: 3 stocks give six steps with waits 1 to 6 and moves from (0, 0)
        // to (5, -5). With no stocks the loop does not run, so the remainder below never divides
        // by zero.
        for (int i = 0; i < 2 * nStocks; ++i) {
            auto pStep = std::make_unique<CChartStep>();
            pStep->SetStock(doc.GetStock(i % nStocks));
            pStep->SetWait(static_cast<uint8_t>(i + 1));
            pStep->SetMove(static_cast<int8_t>(i), static_cast<int8_t>(-i));
            doc.InsertChartStep(-1, std::move(pStep));
        }
        const fs::path path = dir / ("doc" + std::to_string(nStocks) + ".vx");
        Expect(VxFile::Write(path.string(), doc), path);
    }
}

void MakeCursorsAndIcons(const fs::path& dir)
{
    // One stock serves all five files of the loops below, so files of one kind differ by their
    // header variant alone.
    auto pStock = MarkedStock(5);
    for (uint16_t nVariant = 0; nVariant < 3; ++nVariant) {
        const fs::path path = dir / ("v" + std::to_string(nVariant) + ".cur");
        Expect(pStock->WriteCursorFile(path.string(), nVariant), path);
    }
    for (uint16_t nVariant = 0; nVariant < 2; ++nVariant) {
        const fs::path path = dir / ("v" + std::to_string(nVariant) + ".ico");
        Expect(pStock->WriteIconFile(path.string(), nVariant), path);
    }
    // An icon whose two-colour entry comes second, after a 4-bit one.
    Bytes entry4 = {32, 32, 16, 0, 1, 0, 4, 0};
    // The image's length comes first, then its offset: 6 bytes of file header and two directory
    // entries of 16 put the first image at 38.
    PutU32(entry4, 744);
    PutU32(entry4, 6 + 32);
    Bytes entry1 = {32, 32, 2, 0, 1, 0, 1, 0};
    PutU32(entry1, 304);
    // The second image follows the first directly, at 38 + 744 = 782. The blocks saved below must
    // keep this order and these lengths, or the offsets point at the wrong data.
    PutU32(entry1, 6 + 32 + 744);
    Save(dir / "two.ico", Concat({FrameHeader(1, 2), entry4, entry1, Block4Bit(3), Block1Bit(4)}));
}

// Colour images the conversion takes: 32-bit, 4-bit and PNG entries of
// several sizes, with and without alpha, and a cursor of three sizes.
void MakeColourImages(const fs::path& dir)
{
    // Pixels with x < y get 0x40 in the top byte, the rest 0xFF, and odd columns are white while
    // even ones are black. Both alpha levels thus meet both colours.
    auto halfAlpha = [](int x, int y) {
        return CFixturePixel{(x < y ? 0x40000000u : 0xFF000000u) | (x % 2 ? 0xFFFFFFu : 0u), false};
    };
    // In a cursor's directory the fourth and fifth values are the hotspot, here (5, 6); in the
    // icons below the same places hold planes and bits per pixel.
    Save(dir / "true-colour.cur",
         DirectoryFile(2, {{32, 32, 0, 5, 6, TrueColourDib(32, halfAlpha)}}));
    Save(dir / "four-bit.ico", DirectoryFile(1, {{48, 48, 16, 1, 4, FourBitDib(48, Pattern(1))}}));
    Save(dir / "png.ico", DirectoryFile(1, {{64, 64, 0, 1, 32, PngOf(ImageOf(64, halfAlpha))}}));
    // Each size has its own hotspot and pattern, so the result shows which entry was chosen.
    Save(dir / "three-sizes.cur",
         DirectoryFile(2, {{16, 16, 2, 1, 1, MonochromeDib(16, Pattern(2))},
                           {32, 32, 2, 3, 4, MonochromeDib(32, Pattern(3))},
                           {48, 48, 0, 9, 9, TrueColourDib(48, Pattern(4))}}));
}

// PNG decompression bombs: data that inflates far past the rows, shared by
// every entry of a file, up to the conversion target's length limit.
void MakePngBombs(const fs::path& dir)
{
    Save(dir / "bomb-eight-entries.ico", PngBombIcon(265 * 1024));
    Save(dir / "bomb-1mib.ico", PngBombIcon(1 << 20));
    Save(dir / "bomb-rgba16-interlaced.ico",
         SharedImageIcon(PngBomb(128 * 1024, 512, 16, 6, true), 4));
    Save(dir / "bomb-sizes-differ.ico", SharedImageIcon(PngBomb(64 * 1024), 8, true));
    // Not a bomb, but the most an honest size costs, and broken at its end.
    Save(dir / "largest-broken-at-the-end.ico", SharedImageIcon(ZeroPng(1024, true), 8));
}

void MakeAnimatedCursors(const fs::path& dir)
{
    CVornakDoc doc;
    doc.SetProductionInfo("anim", "me");
    for (int i = 0; i < 2; ++i)
        doc.InsertStock(-1, MarkedStock(i + 2));
    // Three steps over two stocks: stocks 0, 1, 0 with waits 1, 2 and 3, so the export has to show
    // one frame twice.
    for (int i = 0; i < 3; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(i % 2));
        pStep->SetWait(static_cast<uint8_t>(i + 1));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    Expect(doc.ToAniCursor()->Write((dir / "export.ani").string()), dir / "export.ani");
    // The three steps match the three entries of both the rate and the seq chunk. The sequence
    // counts frames from zero, so it plays the second, the first and the second again, for 6, 12
    // and 18 sixtieths of a second.
    Save(dir / "hand.ani",
         AconFile({List("INFO", {Chunk("INAM", {'a', 0})}), Chunk("anih", AnihData(2, 3, 6)),
                   Chunk("rate", U32s({6, 12, 18})), Chunk("seq ", U32s({1, 0, 1})),
                   List("fram", {Chunk("icon", CursorFrame(1)), Chunk("icon", CursorFrame(2))})}));
    // Holds just the frame list, so a reader meets a file with no anih, rate or seq chunk.
    Save(dir / "plain.ani", AconFile({List("fram", {Chunk("icon", CursorFrame(7))})}));
}

void MakeSettings(const fs::path& dir)
{
    SaveText(dir / "default.ini", "[Default]\nHotspot=0 0\nWait=1\nMove=0 0\nTiitle=(none)\n"
                                  "Producer=(none)\nFrameRect=-32768 -32768 0 0\n"
                                  "CursorFileFormat=1\nIconFileFormat=1\n"
                                  "CursorEditor=iconedit.exe\nEditByCursor=0\n");
    // Mixes what a parser has to sort out: CRLF line ends, a comment, a foreign section with a
    // known key, a section name in another case, spaces round the equals sign, a negative wait, a
    // move with one number, a repeated section and a last line without an end.
    SaveText(dir / "mixed.ini", "; comment\r\n[Other]\r\nWait=7\r\n[default]\r\n"
                                "hotspot = 3 4 \r\nWait=-2\r\nTiitle=\x83\x5e\x83\x43 x \r\n"
                                "Move=1\r\n[Default]\r\nProducer=p");
    // The value is 254 + 2 = 256 characters long, with a space just before its last one.
    SaveText(dir / "long.ini", "[Default]\nTiitle=" + std::string(254, 'x') + " y\n");
}

// Our own picture resource, without its placeable header, and a small one.
void MakeMetaFiles(const fs::path& dir, const fs::path& resource)
{
    std::ifstream in(resource, std::ios::binary);
    Bytes wmf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The placeable header is 22 bytes. A resource that is no longer than that, or could not be
    // opened and so reads as empty, gives no picture.wmf, and the run goes on.
    if (wmf.size() > 22)
        Save(dir / "picture.wmf", Bytes(wmf.begin() + 22, wmf.end()));
    Bytes small = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    auto record = [&](uint16_t nFunction, std::initializer_list<int> params) {
        // A record's size counts 16-bit words and includes itself: two for the size, one for the
        // function, then the parameters. Five parameters give 8, none gives 3.
        PutU32(small, static_cast<uint32_t>(3 + params.size()));
        PutU16(small, nFunction);
        for (int n : params)
            PutU16(small, static_cast<uint32_t>(n));
    };
    record(0x02FA, {0, 1, 0, 0x00FF, 0});
    record(0x012D, {0});
    record(0x0324, {3, 0, 0, 10, 0, 10, 10});
    record(0x0538, {2, 3, 2, 0, 0, 5, 5, 5, 0, 1, 1, 2, 2});
    record(0x01F0, {0});
    record(0x0000, {});
    Save(dir / "small.wmf", small);
}

// Our own X cursor export at one size and at every size.
void MakeXCursors(const fs::path& dir)
{
    CVornakDoc doc;
    for (int i = 0; i < 2; ++i) {
        auto pStock = std::make_unique<CStock>();
        // The dotted row lies one line lower in the second stock, so the two frames differ in
        // their pixels as well as in their hotspots, (3, 5) and (4, 5).
        for (int x = 0; x < 32; ++x)
            pStock->SetPixel(x, 8 + i, {false, x % 2 == 0});
        pStock->SetPixel(4, 4, {true, true});
        pStock->SetHotspot(static_cast<int16_t>(3 + i), 5);
        doc.InsertStock(-1, std::move(pStock));
        auto pStep = std::make_unique<CChartStep>();
        // The document has taken over the stock and pStock is empty by now, so the step asks the
        // document for it.
        pStep->SetStock(doc.GetStock(i));
        pStep->SetWait(static_cast<uint8_t>(1 + i));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    CXCursorOptions options;
    Expect(WriteXCursorFile(doc, (dir / "one-size").string(), options), dir / "one-size");
    // The first file is written before this line because it relies on the default sizes; the
    // second reuses the same options with four.
    options.m_anSizes = {32, 48, 64, 96};
    Expect(WriteXCursorFile(doc, (dir / "every-size").string(), options), dir / "every-size");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: pomrel-fuzz-seeds FOLDER PICTURE.wmf\n";
        return 2;
    }
    const fs::path root = argv[1];
    // The folders must exist before the first seed, as opening a file for writing does not make
    // them. Folders left from an earlier run are accepted.
    for (const char* pszName :
         {"vx", "cursor", "ani", "settings", "metafile", "convert", "xcursor"})
        fs::create_directories(root / pszName);
    MakeDocuments(root / "vx");
    MakeCursorsAndIcons(root / "cursor");
    MakeAnimatedCursors(root / "ani");
    MakeSettings(root / "settings");
    MakeMetaFiles(root / "metafile", argv[2]);
    // The conversion reads cursor and icon files too, so its folder gets the same set beside the
    // colour images; the file names do not clash.
    MakeCursorsAndIcons(root / "convert");
    MakeColourImages(root / "convert");
    MakePngBombs(root / "convert");
    MakeXCursors(root / "xcursor");
    return 0;
}
