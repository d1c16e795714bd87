/*
 * Writes stocks as cursor and icon files and reads such files back, checking exact bytes, causes
 * of refusal and that a refused file leaves the stock alone. The helpers CursorFile and IconFile
 * assemble valid files by hand, and Patched and Cut spoil one detail of a copy. A stock's read
 * methods work in two stages: a strict reading first, then a second one that accepts a 32 x 32
 * monochrome image under faulty directory fields. Tests of the strict messages therefore call the
 * strict readers directly, while the others go through CStock.
 */
#include <gtest/gtest.h>

#include "FaultyFileSystem.h"
#include "TestUtil.h"
#include "core/document/Stock.h"
#include "core/document/VornakDoc.h"
#include "core/formats/CursorFile.h"
#include "core/formats/IconFile.h"
#include "core/framework/Endian.h"

using LittleEndian::Store32;

namespace {

Bytes BlockOf(const CStock& stock)
{
    return Bytes(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
}

// A stock whose image tells it apart from a new one.
CStock MarkedStock()
{
    CStock stock;
    stock.SetHotspot(5, 7);
    stock.SetPixel(0, 0, {false, true});
    stock.SetPixel(31, 31, {false, false});
    stock.SetPixel(12, 20, {true, true});
    return stock;
}

// ---------------------------------------------------------------- writing

TEST(StockFiles, CursorVariantZeroIsByteExact)
{
    CScratchDir dir;
    CStock stock;
    ASSERT_TRUE(stock.WriteCursorFile(dir.Path("a.cur"), 0));
    Bytes file = ReadBytes(dir.Path("a.cur"));
    // 6 bytes of file header, 16 of directory entry and 304 of image make 326.
    ASSERT_EQ(file.size(), 326u);
    // In order: reserved 0, type 2, one image; then 32 x 32, colour count 0, hotspot (0, 0),
    // 0x0130 = 304 image bytes at offset 0x16 = 22. The bitmap header follows, with height 64
    // because the two masks are stacked in one bitmap.
    Bytes prefix = {0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x20, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x30, 0x01, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
                    0x20, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 38), prefix);
    EXPECT_EQ(Bytes(file.begin() + 22, file.end()), BlockOf(stock));
}

// What sets the variants apart is the entry's colour count and the image size in the bitmap
// header; the pixels are the same.
struct VariantCase {
    const char* pszName;
    bool bCursor;
    uint16_t nVariant;
    uint8_t nColourCount;
    uint32_t nImageSize;
};

void PrintTo(const VariantCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class StockFileVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(StockFileVariant, WritesItsHeaderFieldsAndReadsBack)
{
    const VariantCase& c = GetParam();
    CScratchDir dir;
    std::string strPath = dir.Path(c.bCursor ? "a.cur" : "a.ico");
    CStock stock = MarkedStock();
    Bytes blockBefore = BlockOf(stock);
    ASSERT_TRUE(c.bCursor ? stock.WriteCursorFile(strPath, c.nVariant)
                          : stock.WriteIconFile(strPath, c.nVariant));
    // The variant's image size goes into the file and must not be left behind in the stock's own
    // header.
    EXPECT_EQ(BlockOf(stock), blockBefore) << "writing changed the stock";

    Bytes file = ReadBytes(strPath);
    ASSERT_EQ(file.size(), 326u);
    EXPECT_EQ(GetU16(file, 2), c.bCursor ? 2u : 1u);
    EXPECT_EQ(file[8], c.nColourCount);
    // An icon entry has no hotspot, so offsets 10 and 12 must be zero although the stock's hotspot
    // is (5, 7).
    EXPECT_EQ(GetU16(file, 10), c.bCursor ? 5u : 0u);
    EXPECT_EQ(GetU16(file, 12), c.bCursor ? 7u : 0u);
    // The image starts at 22 and its size field lies 20 bytes into the bitmap header: 22 + 20 =
    // 42.
    EXPECT_EQ(GetU32(file, 42), c.nImageSize);
    // Apart from the image size, the image is the stock's own block.
    Bytes image(file.begin() + 22, file.end());
    // Puts the stock's own size field back into the copy, so that the comparison covers the other
    // 300 bytes for each variant.
    std::copy(blockBefore.begin() + 20, blockBefore.begin() + 24, image.begin() + 20);
    EXPECT_EQ(image, blockBefore);

    CStock readBack;
    ASSERT_TRUE(c.bCursor ? readBack.ReadCursorFile(strPath, 32, 32)
                          : readBack.ReadIconFile(strPath, 32, 32));
    // Equality with the untouched block also shows that reading turns an image size of 256 or 512
    // back into the stock's 128.
    EXPECT_EQ(BlockOf(readBack), blockBefore);
    EXPECT_EQ(readBack.GetHotspot(), c.bCursor ? (CPoint{5, 7}) : (CPoint{0, 0}));
}

// Variant numbers without a meaning of their own, 9 for cursors and 2 for icons, write the same
// fields as variant 0.
INSTANTIATE_TEST_SUITE_P(Variants, StockFileVariant,
                         ::testing::Values(VariantCase{"AppStudioCursor", true, 0, 0, 128},
                                           VariantCase{"ImageEditCursor", true, 1, 0, 256},
                                           VariantCase{"WorkShopCursor", true, 2, 2, 512},
                                           VariantCase{"UnknownCursorVariant", true, 9, 0, 128},
                                           VariantCase{"AppStudioWorkShopIcon", false, 0, 2, 128},
                                           VariantCase{"IconEditImageEditIcon", false, 1, 2, 256},
                                           VariantCase{"UnknownIconVariant", false, 2, 2, 128}),
                         [](const auto& p) { return std::string(p.param.pszName); });

TEST(StockFiles, WritingIntoAMissingFolderFailsAndCreatesNothing)
{
    CScratchDir dir;
    CStock stock;
    CFileStatus status = stock.WriteCursorFile(dir.Path("none/a.cur"), 0);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::NotFound);
    EXPECT_FALSE(stock.WriteIconFile(dir.Path("none/a.ico"), 0));
    // The missing folder must not be created on the way either.
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(StockFiles, AFailedWriteLeavesTheOldFile)
{
    CScratchDir dir;
    const Bytes old = {1, 2, 3, 4};
    // The old content is four arbitrary bytes and no cursor, so any replacement, even a partial
    // one, is detected.
    WriteBytes(dir.Path("a.cur"), old);
    CFaultyFileSystem fs;
    fs.m_nWriteErrno = ENOSPC;
    fs.m_nWritesBeforeFault = 100;
    CFileStatus status;
    {
        // Limits the injected disk-full error to the write; the checks afterwards run without it.
        CFileSystemOverride use(&fs);
        status = MarkedStock().WriteCursorFile(dir.Path("a.cur"), 0);
    }
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::DiskFull);
    EXPECT_EQ(ReadBytes(dir.Path("a.cur")), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.cur"});
}

TEST(StockFiles, DocumentExportsTheStockAtAPosition)
{
    CScratchDir dir;
    CVornakDoc doc;
    // A plain stock goes first, so an export that picks the wrong position gives different bytes.
    doc.InsertStock(-1, std::make_unique<CStock>());
    doc.InsertStock(-1, MarkedStock().Clone());
    // The position comes before the variant: stock 1, variant 2. That is why the file must match
    // WriteCursorFile with variant 2 on stock 1.
    ASSERT_TRUE(doc.ExportStockAsCursor(dir.Path("a.cur"), 1, 2));
    ASSERT_TRUE(doc.ExportStockAsIcon(dir.Path("a.ico"), 1, 1));
    ASSERT_TRUE(doc.GetStock(1)->WriteCursorFile(dir.Path("b.cur"), 2));
    ASSERT_TRUE(doc.GetStock(1)->WriteIconFile(dir.Path("b.ico"), 1));
    EXPECT_EQ(ReadBytes(dir.Path("a.cur")), ReadBytes(dir.Path("b.cur")));
    EXPECT_EQ(ReadBytes(dir.Path("a.ico")), ReadBytes(dir.Path("b.ico")));

    // Two stocks make 2 the first position past the end. Both bad positions are refused before a
    // file appears.
    EXPECT_FALSE(doc.ExportStockAsCursor(dir.Path("c.cur"), 2, 0));
    EXPECT_FALSE(doc.ExportStockAsIcon(dir.Path("c.ico"), -1, 0));
    EXPECT_FALSE(FileExists(dir.Path("c.cur")));
    EXPECT_FALSE(FileExists(dir.Path("c.ico")));
}

// ---------------------------------------------------------------- reading

// A cursor file as the system writes it, built by hand so that single fields
// can be spoilt.
Bytes CursorFile(uint8_t nColourCount = 0, uint32_t nImageSize = 128)
{
    Bytes file;
    PutU16(file, 0);
    PutU16(file, 2);
    PutU16(file, 1);
    file.insert(file.end(), {32, 32, nColourCount, 0});
    // (3, 4) differs from the (5, 7) of the marked stock, so a reader's hotspot can be traced to
    // the entry.
    PutU16(file, 3); // hotspot
    PutU16(file, 4);
    // Image length, then image offset: the 304 bytes start right after the 6 + 16 bytes of
    // headers.
    PutU32(file, 304);
    PutU32(file, 22);
    CStock stock = MarkedStock();
    // Goes into the bitmap header, not into the entry. Together with the colour count it decides
    // whether the strict reading accepts the file: 0 goes with 128 or 256, and 2 goes with 512.
    stock.SetHeaderImageSize(nImageSize);
    Bytes block = BlockOf(stock);
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

struct RefusedCase {
    const char* pszName;
    Bytes file;
};

void PrintTo(const RefusedCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

// Takes the file by value, so the caller's bytes stay intact and calls can be nested. The patch
// must lie inside the file, which is not extended.
Bytes Patched(Bytes file, size_t nOffset, std::initializer_list<uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), file.begin() + nOffset);
    return file;
}

// nSize must not exceed the file's size; resize would otherwise append zeros.
Bytes Cut(Bytes file, size_t nSize)
{
    file.resize(nSize);
    return file;
}

class CursorFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CursorFileRefused, IsRefusedAndTheStockStaysAsItWas)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.cur"), GetParam().file);
    CStock stock;
    // (9, 9) is neither a new stock's hotspot nor the file's (3, 4), so both a reset and a partial
    // load are noticed.
    stock.SetHotspot(9, 9);
    Bytes before = BlockOf(stock);
    CFileStatus status = stock.ReadCursorFile(dir.Path("a.cur"), 32, 32);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
    EXPECT_EQ(BlockOf(stock), before);
    EXPECT_EQ(stock.GetHotspot(), (CPoint{9, 9}));
}

// Both readings must refuse these. Offset 23 needs 23 + 304 = 327 bytes of a 326-byte file. Offset
// 0xFFFFFFF0 plus 304 wraps to 288 in 32 bits, which looks like a fit, so the bounds check must
// not rely on such a sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorFileRefused,
    ::testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"CutInHeader", Cut(CursorFile(), 3)},
                      RefusedCase{"CutInEntry", Cut(CursorFile(), 10)},
                      RefusedCase{"CutInImage", Cut(CursorFile(), 100)},
                      RefusedCase{"LastByteMissing", Cut(CursorFile(), 325)},
                      RefusedCase{"ReservedWord", Patched(CursorFile(), 0, {1})},
                      RefusedCase{"NoImage", Patched(CursorFile(), 4, {0})},
                      RefusedCase{"OffsetOneTooFar", Patched(CursorFile(), 18, {23})},
                      RefusedCase{"OffsetFarBeyond",
                                  Patched(CursorFile(), 18, {0xF0, 0xFF, 0xFF, 0xFF})}),
    [](const auto& p) { return std::string(p.param.pszName); });

TEST(StockFiles, CursorReaderAcceptsTheVariantSizesAndSetsTheHotspot)
{
    CScratchDir dir;
    for (auto [nColours, nSize] : {std::pair{0, 128u}, {0, 256u}, {2, 512u}}) {
        WriteBytes(dir.Path("a.cur"), CursorFile(static_cast<uint8_t>(nColours), nSize));
        CStock stock;
        EXPECT_TRUE(stock.ReadCursorFile(dir.Path("a.cur"), 32, 32)) << nColours << " " << nSize;
        EXPECT_EQ(stock.GetHotspot(), (CPoint{3, 4}));
        // The size field is normalised on reading, whichever variant the file had.
        EXPECT_EQ(stock.GetHeaderImageSize(), 128u);
        EXPECT_EQ(stock.GetPixel(0, 0), (CPixelBits{false, true}));
    }
}

TEST(StockFiles, ReadersReportAMissingFile)
{
    CScratchDir dir;
    CStock stock;
    CFileStatus status = stock.ReadCursorFile(dir.Path("none.cur"), 32, 32);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::NotFound);
    status = stock.ReadIconFile(dir.Path("none.ico"), 32, 32);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::NotFound);
}

TEST(StockFiles, ReadersRefuseASizeTheStockCannotHold)
{
    CScratchDir dir;
    // The file is valid for 32 x 32, so the cursor reader's refusal comes from the requested size.
    WriteBytes(dir.Path("a.cur"), CursorFile());
    CStock stock;
    EXPECT_FALSE(stock.ReadCursorFile(dir.Path("a.cur"), 48, 48));
    EXPECT_FALSE(stock.ReadIconFile(dir.Path("a.cur"), 64, 64));
}

// The defaults describe an entry the strict reading accepts once it is 32 x 32 with 2 colours.
// Width and height affect the directory alone; the image behind an entry is always 32 x 32.
struct IconEntry {
    uint8_t nWidth;
    uint8_t nHeight;
    uint8_t nColourCount;
    uint8_t nReserved = 0;
    uint32_t nImageSize = 128;
};

// An icon file with one image per entry, each image marked by its hotspot
// pixel so that the chosen one can be told.
Bytes IconFile(const std::vector<IconEntry>& entries)
{
    Bytes file;
    PutU16(file, 0);
    PutU16(file, 1);
    PutU16(file, static_cast<uint32_t>(entries.size()));
    // Images follow the whole directory. Three entries give 6 + 48 = 54 for the first image, then
    // 358 and 662.
    uint32_t nOffset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const IconEntry& e : entries) {
        file.insert(file.end(), {e.nWidth, e.nHeight, e.nColourCount, e.nReserved});
        PutU32(file, 0);
        PutU32(file, 304);
        PutU32(file, nOffset);
        nOffset += 304;
    }
    // A second pass in the same order, because the offsets written above assume the images come in
    // entry order after the last entry.
    for (size_t i = 0; i < entries.size(); ++i) {
        CStock stock;
        stock.SetHeaderImageSize(entries[i].nImageSize);
        // Image i has pixel (i, 0) black and the rest of its row as in a new stock.
        stock.SetPixel(static_cast<int>(i), 0, {false, false});
        Bytes block = BlockOf(stock);
        file.insert(file.end(), block.begin(), block.end());
    }
    return file;
}

TEST(StockFiles, IconReaderTakesTheFirstTwoColour32x32Entry)
{
    CScratchDir dir;
    // The 16-colour entry is skipped and the second one wins over the equally suitable third.
    WriteBytes(dir.Path("a.ico"), IconFile({{32, 32, 16}, {32, 32, 2}, {32, 32, 2}}));
    CStock stock;
    stock.SetHotspot(4, 4);
    ASSERT_TRUE(stock.ReadIconFile(dir.Path("a.ico"), 32, 32));
    // Pixel 0 would be black had the first image been taken.
    EXPECT_EQ(stock.GetPixel(0, 0), (CPixelBits{true, false}));
    EXPECT_EQ(stock.GetPixel(1, 0), (CPixelBits{false, false})) << "not the second image";
    // An icon brings no hotspot, so the earlier (4, 4) is reset and not kept.
    EXPECT_EQ(stock.GetHotspot(), (CPoint{0, 0}));
}

TEST(StockFiles, IconReaderAcceptsImageSize256)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.ico"), IconFile({{32, 32, 2, 0, 256}}));
    CStock stock;
    ASSERT_TRUE(stock.ReadIconFile(dir.Path("a.ico"), 32, 32));
    EXPECT_EQ(stock.GetHeaderImageSize(), 128u);
}

class IconFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(IconFileRefused, IsRefusedAndTheStockStaysAsItWas)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.ico"), GetParam().file);
    CStock stock;
    Bytes before = BlockOf(stock);
    CFileStatus status = stock.ReadIconFile(dir.Path("a.ico"), 32, 32);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
    EXPECT_EQ(BlockOf(stock), before);
}

// An icon file with no entries is just its 6-byte header. The last case uses the same wrapping
// offset as the cursor cases: 18 is the offset field of the first entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconFileRefused,
    ::testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"NoEntries", IconFile({})},
                      RefusedCase{"ReservedWord", Patched(IconFile({{32, 32, 2}}), 0, {1})},
                      RefusedCase{"CutInImage", Cut(IconFile({{32, 32, 2}}), 200)},
                      RefusedCase{"OffsetBeyond",
                                  Patched(IconFile({{32, 32, 2}}), 18, {0xF0, 0xFF, 0xFF, 0xFF})}),
    [](const auto& p) { return std::string(p.param.pszName); });

// Files the strict reading refuses although they hold a 32 x 32 image of
// 1 bit per pixel: the second reading takes that image as stored, with
// the header's image size 128 and the hotspot of a cursor-type entry.
struct SecondReadingCase {
    const char* pszName;
    bool bCursorReader;
    Bytes file;
    // Expected result: (0, 0) for the icon reader and for a file of icon type, otherwise the
    // entry's (3, 4).
    CPoint hotspot;
};

void PrintTo(const SecondReadingCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class StockFileSecondReading : public ::testing::TestWithParam<SecondReadingCase> {};

TEST_P(StockFileSecondReading, TakesTheMonochromeImage)
{
    const SecondReadingCase& c = GetParam();
    CScratchDir dir;
    WriteBytes(dir.Path("a"), c.file);
    CStock stock;
    // Starts away from every expected hotspot, so even (0, 0) has to be set by the reading.
    stock.SetHotspot(9, 9);
    CFileStatus status = c.bCursorReader ? stock.ReadCursorFile(dir.Path("a"), 32, 32)
                                         : stock.ReadIconFile(dir.Path("a"), 32, 32);
    ASSERT_TRUE(status);
    // The strict refusal that came first must not show in the result once the second reading
    // succeeds.
    EXPECT_EQ(status.m_cause, EFileCause::Ok);
    EXPECT_EQ(stock.GetHotspot(), c.hotspot);
    EXPECT_EQ(stock.GetHeaderImageSize(), 128u);
    // The fixed 22 holds because each case has a single directory entry. Cases added with more
    // entries would put their image further on.
    Bytes expected(c.file.begin() + 22, c.file.begin() + 22 + 304);
    Store32(expected.data() + 20, 128);
    EXPECT_EQ(BlockOf(stock), expected);
}

// Each file breaks one strict rule while the image at 22 stays whole. In the 744-byte case the
// entry claims 0x02E8 bytes, more than the file has, and in the last one the count says 65535
// entries where there is one. IconOfCursorType has hotspot (6, 8) in its entry, yet the icon
// reader still yields (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, StockFileSecondReading,
    ::testing::Values(
        SecondReadingCase{"CursorOfIconType", true, Patched(CursorFile(), 2, {1}), {0, 0}},
        SecondReadingCase{"CursorCountingTwoImages", true, Patched(CursorFile(), 4, {2}), {3, 4}},
        SecondReadingCase{"CursorEntryWidth48", true, Patched(CursorFile(), 6, {48}), {3, 4}},
        SecondReadingCase{"CursorEntryHeight48", true, Patched(CursorFile(), 7, {48}), {3, 4}},
        SecondReadingCase{"CursorSixteenColours", true, Patched(CursorFile(), 8, {16}), {3, 4}},
        SecondReadingCase{"CursorReservedByte", true, Patched(CursorFile(), 9, {1}), {3, 4}},
        SecondReadingCase{
            "Cursor744BytesInImage", true, Patched(CursorFile(), 14, {0xE8, 0x02}), {3, 4}},
        SecondReadingCase{"CursorTwoColoursSize128", true, CursorFile(2, 128), {3, 4}},
        SecondReadingCase{"CursorTwoColoursSize256", true, CursorFile(2, 256), {3, 4}},
        SecondReadingCase{"CursorNoColoursSize512", true, CursorFile(0, 512), {3, 4}},
        SecondReadingCase{"IconColourCountZero", false, IconFile({{32, 32, 0}}), {0, 0}},
        SecondReadingCase{"IconSixteenColours", false, IconFile({{32, 32, 16}}), {0, 0}},
        SecondReadingCase{"IconEntry48x48", false, IconFile({{48, 48, 2}}), {0, 0}},
        SecondReadingCase{"IconReservedByte", false, IconFile({{32, 32, 2, 1}}), {0, 0}},
        SecondReadingCase{"IconImageSize512", false, IconFile({{32, 32, 2, 0, 512}}), {0, 0}},
        SecondReadingCase{"IconOfCursorType",
                          false,
                          Patched(Patched(IconFile({{32, 32, 2}}), 2, {2}), 10, {6, 0, 8, 0}),
                          {0, 0}},
        SecondReadingCase{"IconCountingMoreEntriesThanItHolds",
                          false,
                          Patched(IconFile({{32, 32, 16}}), 4, {0xFF, 0xFF}),
                          {0, 0}}),
    [](const auto& p) { return std::string(p.param.pszName); });

// The reason of a strict refusal names the field and what was required,
// for the command-line tool and logs. Most of these files hold a 32 x 32
// monochrome image that the second reading takes, so the strict units are
// asked directly.
TEST(StockFiles, ARefusalSaysWhatWasFoundAndWhatIsRequired)
{
    struct Case {
        // Used for the failure trace and not as a test name, so spaces are allowed here.
        const char* pszName;
        bool bCursor;
        Bytes file;
        const char* pszReason;
    };
    const Case cases[] = {
        {"three images", true, Patched(CursorFile(), 4, {3}), "3 images where 1 is required"},
        {"two colours", true, CursorFile(2, 256),
         "image size field 256 where 512 is required with colour count 2"},
        {"no colours", true, CursorFile(0, 512),
         "image size field 512 where 128 or 256 is required with colour count 0"},
        {"48 wide", true, Patched(CursorFile(), 6, {48}),
         "image of 48 x 32 where 32 x 32 is required"},
        {"icon type", true, Patched(CursorFile(), 2, {1}), "type 1 where 2 (cursor) is required"},
        {"offset too far", true, Patched(CursorFile(), 18, {23}),
         "the image at offset 23 runs past the end of the file (326 bytes)"},
        {"empty", true, {}, "shorter than the 6-byte file header"},
        {"no two-colour entry", false, IconFile({{32, 32, 16}, {48, 48, 2}}),
         "no 32 x 32 entry with colour count 2 among 2 images"},
        {"icon image size", false, IconFile({{32, 32, 2, 0, 512}}),
         "image size field 512 where 128 or 256 is required"},
    };
    CScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteBytes(dir.Path("a.bin"), c.file);
        CStockImage image;
        // These are the strict readers of the core, not the helper functions above that share
        // their names. They fill a CStockImage and do not fall back to the second reading.
        CFileStatus status = c.bCursor ? ::CursorFile::Read(dir.Path("a.bin"), 32, 32, image)
                                       : ::IconFile::Read(dir.Path("a.bin"), 32, 32, image);
        EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
        // The whole sentence is compared, so rewording a message in a reader means changing this
        // table too.
        EXPECT_EQ(status.m_strReason, c.pszReason);
    }
}

// When the second reading finds no image either, the stock is unchanged
// and the refusal keeps the strict reading's reason.
TEST(StockFiles, ARefusalOfBothReadingsKeepsTheStrictReason)
{
    struct Case {
        const char* pszName;
        bool bCursor;
        Bytes file;
        const char* pszReason;
    };
    // Offset 36 is the bitmap header's bit count, which the strict reading
    // does not look at and the second reading wants to be 1.
    const Case cases[] = {
        {"four-bit, two colours", true, Patched(CursorFile(2, 256), 36, {4}),
         "image size field 256 where 512 is required with colour count 2"},
        {"offset too far", true, Patched(CursorFile(), 18, {23}),
         "the image at offset 23 runs past the end of the file (326 bytes)"},
        {"empty", true, {}, "shorter than the 6-byte file header"},
        {"four-bit icon", false, Patched(IconFile({{32, 32, 2, 0, 512}}), 36, {4}),
         "image size field 512 where 128 or 256 is required"},
    };
    CScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteBytes(dir.Path("a.bin"), c.file);
        // A marked stock, since a reset to the state of a new one would go unnoticed with a new
        // stock.
        CStock stock = MarkedStock();
        Bytes before = BlockOf(stock);
        CFileStatus status = c.bCursor ? stock.ReadCursorFile(dir.Path("a.bin"), 32, 32)
                                       : stock.ReadIconFile(dir.Path("a.bin"), 32, 32);
        EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
        // The second reading fails for its own reason, such as a bit count of 4, but that reason
        // must not replace the first.
        EXPECT_EQ(status.m_strReason, c.pszReason);
        EXPECT_EQ(BlockOf(stock), before);
    }
}

} // namespace
