#include <gtest/gtest.h>

#include <filesystem>

#include "FaultyFileSystem.h"
#include "StockArt.h"
#include "TestUtil.h"
#include "core/stockedit/StockEditModel.h"

namespace {

// A stock that differs from a new one in image, hotspot and palette.
CStock MarkedStock()
{
    CStock stock = StockOf(Art({"KWI", "W"}));
    stock.SetHotspot(5, 7);
    uint8_t abBlock[CStock::kImageBlockSize];
    stock.GetImageBlock(abBlock);
    abBlock[CStock::kPaletteOffset + 5] = 0x80; // white read as some other colour
    stock.SetImageBlock(abBlock);
    return stock;
}

struct CVariantCase {
    bool bCursor;
    uint16_t nVariant;
};

const CVariantCase kVariants[] = {
    {true, 0}, {true, 1}, {true, 2}, {false, 0}, {false, 1},
};

CFileStatus WriteStock(const CStock& stock, const std::string& strPath, const CVariantCase& c)
{
    return c.bCursor ? stock.WriteCursorFile(strPath, c.nVariant)
                     : stock.WriteIconFile(strPath, c.nVariant);
}

TEST(StockEditFiles, SaveWritesTheVariantTheFileWasReadIn)
{
    for (const CVariantCase& c : kVariants) {
        SCOPED_TRACE(std::string(c.bCursor ? "cursor " : "icon ") + std::to_string(c.nVariant));
        CScratchDir dir;
        // The name's extension must not decide the kind: the content does.
        const std::string strPath = dir.Path(c.bCursor ? "a.ico" : "a.cur");
        ASSERT_TRUE(WriteStock(MarkedStock(), strPath, c));
        const Bytes original = ReadBytes(strPath);

        CStockEditModel model;
        ASSERT_TRUE(model.Open(strPath));
        EXPECT_EQ(model.GetFileKind(), (CStockFileKind{c.bCursor, c.nVariant, 1}));

        // Saved unchanged, the file is the same to the byte.
        ASSERT_TRUE(model.Save());
        EXPECT_EQ(ReadBytes(strPath), original);

        // Saved changed, it is what the core writes for the changed stock.
        model.BeginStroke(EStockTool::Pencil, EStockInk::Inverted, 31, 31);
        model.EndStroke();
        ASSERT_TRUE(model.IsModified());
        ASSERT_TRUE(model.Save());
        EXPECT_FALSE(model.IsModified());
        CStock expected = MarkedStock();
        SetInk(expected, 31, 31, EStockInk::Inverted);
        ASSERT_TRUE(WriteStock(expected, dir.Path("expected"), c));
        EXPECT_EQ(ReadBytes(strPath), ReadBytes(dir.Path("expected")));

        // And it reads back as it was saved.
        CStockEditModel reopened;
        ASSERT_TRUE(reopened.Open(strPath));
        EXPECT_EQ(ArtOf(reopened.GetStock()), ArtOf(expected));
        EXPECT_EQ(reopened.GetFileKind(), model.GetFileKind());
    }
}

TEST(StockEditFiles, IconReadFromItsMonochromeImageAmongOthers)
{
    // Two entries: 32 x 32 with 16 colours first, the 2-colour one second.
    CScratchDir dir;
    CStock stock = MarkedStock();
    ASSERT_TRUE(stock.WriteIconFile(dir.Path("one.ico"), 1));
    Bytes one = ReadBytes(dir.Path("one.ico"));
    Bytes two(one.begin(), one.begin() + 6);
    two[4] = 2;
    Bytes first(one.begin() + 6, one.begin() + 22);
    first[2] = 16;
    Bytes second = first;
    second[2] = 2;
    second[12] = 38; // the image now starts after two entries
    two.insert(two.end(), first.begin(), first.end());
    two.insert(two.end(), second.begin(), second.end());
    two.insert(two.end(), one.begin() + 22, one.end());
    WriteBytes(dir.Path("two.ico"), two);

    CStockEditModel model;
    ASSERT_TRUE(model.Open(dir.Path("two.ico")));
    EXPECT_EQ(model.GetFileKind(), (CStockFileKind{false, 1, 2}));
    EXPECT_EQ(ArtOf(model.GetStock()), ArtOf(stock));
}

TEST(StockEditFiles, FilesThatCannotBeReadLeaveTheModelAsItWas)
{
    CScratchDir dir;
    CStockEditModel model;
    ASSERT_TRUE(MarkedStock().WriteCursorFile(dir.Path("good.cur"), 0));
    ASSERT_TRUE(model.Open(dir.Path("good.cur")));

    Bytes twoImages = ReadBytes(dir.Path("good.cur"));
    twoImages[4] = 2;
    WriteBytes(dir.Path("two.cur"), twoImages);
    WriteBytes(dir.Path("text.cur"), Bytes{'h', 'e', 'l', 'l', 'o'});
    WriteBytes(dir.Path("empty.ico"), Bytes{});
    std::filesystem::create_directory(dir.Path("folder.cur"));

    struct {
        const char* pszName;
        EFileCause cause;
    } const cases[] = {
        {"missing.cur", EFileCause::NotFound},
        {"text.cur", EFileCause::BadFormat},
        {"empty.ico", EFileCause::BadFormat},
        {"folder.cur", EFileCause::AccessDenied},
    };
    for (const auto& c : cases) {
        CFileStatus status = model.Open(dir.Path(c.pszName));
        EXPECT_FALSE(status) << c.pszName;
        EXPECT_EQ(status.m_cause, c.cause) << c.pszName;
        EXPECT_FALSE(status.Describe().empty()) << c.pszName;
        EXPECT_EQ(model.GetPath(), dir.Path("good.cur"));
        EXPECT_EQ(ArtOf(model.GetStock()), ArtOf(MarkedStock()));
    }
    // A directory that claims two images is refused by the strict reading
    // and taken by the second one; saving then asks, as only one is kept.
    ASSERT_TRUE(model.Open(dir.Path("two.cur")));
    EXPECT_EQ(model.GetFileKind().m_nImageCount, 2);
}

TEST(StockEditFiles, IconWhoseDirectoryHidesItsMonochromeImageOpens)
{
    CScratchDir dir;
    ASSERT_TRUE(MarkedStock().WriteIconFile(dir.Path("std.ico"), 1));
    Bytes bytes = ReadBytes(dir.Path("std.ico"));
    bytes[6 + 2] = 0; // the entry's colour count, as some writers leave it
    WriteBytes(dir.Path("zero.ico"), bytes);

    CStockEditModel model;
    ASSERT_TRUE(model.Open(dir.Path("zero.ico")));
    EXPECT_EQ(ArtOf(model.GetStock()), ArtOf(MarkedStock()));
    EXPECT_FALSE(model.GetFileKind().m_bCursor);
    EXPECT_EQ(model.GetFileKind().m_nVariant, 0);
}

TEST(StockEditFiles, FailedSaveKeepsTheFileAndTheChanges)
{
    CScratchDir dir;
    const std::string strPath = dir.Path("a.cur");
    ASSERT_TRUE(MarkedStock().WriteCursorFile(strPath, 2));
    const Bytes original = ReadBytes(strPath);
    CStockEditModel model;
    ASSERT_TRUE(model.Open(strPath));
    model.Clear();

    CFaultyFileSystem disk;
    disk.m_nWriteErrno = ENOSPC;
    disk.m_nWritesBeforeFault = 100;
    CFileStatus status;
    {
        CFileSystemOverride full(&disk);
        status = model.Save();
    }
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::DiskFull);
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(ReadBytes(strPath), original);
    EXPECT_EQ(dir.Entries().size(), 1u);

    // Once there is room, the same changes save.
    ASSERT_TRUE(model.Save());
    EXPECT_FALSE(model.IsModified());
}

} // namespace
