/*
 * Checks the byte record in which a stock travels over the clipboard. Sample builds a stock with
 * an unusual hotspot, scattered pixels and a changed palette byte; encoding and decoding it must
 * give back the same block and hotspot. Records of a wrong length, version, block size or content
 * must be refused with a reason, and the stock that was to receive them must stay as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/formats/StockClipData.h"

namespace {

CStock Sample()
{
    CStock stock;
    // One negative coordinate, so a record that lost the sign would be noticed.
    stock.SetHotspot(-3, 31);
    // As 7 and 32 share no factor, each column and each row gets one pixel: i = 5 lands in row 35
    // % 32 = 3. The two conditions together give all four combinations of the pixel's bits.
    for (int i = 0; i < 32; ++i)
        stock.SetPixel(i, (i * 7) % 32, {i % 2 == 0, i % 3 == 0});
    // Bytes no pixel reaches travel too: the header and palette as kept.
    std::vector<uint8_t> block(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
    block[CStock::kPaletteOffset + 5] = 0x12;
    stock.SetImageBlock(block.data());
    return stock;
}

TEST(StockClipData, ARecordGivesBackTheSameBlockAndHotspot)
{
    const CStock original = Sample();
    const std::vector<uint8_t> record = StockClipData::Encode(original);
    ASSERT_EQ(record.size(), StockClipData::kRecordSize);
    CStock pasted;
    ASSERT_TRUE(StockClipData::Decode(record.data(), record.size(), pasted));
    EXPECT_EQ(std::memcmp(pasted.ImageBlock(), original.ImageBlock(), CStock::kImageBlockSize), 0);
    EXPECT_EQ(pasted.GetHotspot(), original.GetHotspot());
}

// Each record is copied into a buffer of exactly its size, so that a read
// past its end is seen by the sanitizers.
TEST(StockClipData, OtherVersionsSizesAndForeignBytesAreRefused)
{
    const std::vector<uint8_t> good = StockClipData::Encode(Sample());
    struct CCase {
        const char* m_pszWhat;
        std::vector<uint8_t> m_bytes;
    };
    // The three plain copies of the good record are altered by index below, so a new case belongs
    // at the end or those indexes must move.
    std::vector<CCase> cases = {
        {"empty", {}},
        {"the magic only", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
        {"the header only", std::vector<uint8_t>(good.begin(), good.begin() + 14)},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"one byte more", good},
        {"another version", good},
        {"another block size", good},
        {"foreign bytes", std::vector<uint8_t>(good.size(), 'x')},
    };
    cases[4].m_bytes.push_back(0);
    cases[5].m_bytes[7] = 2;
    // Only the low byte changes: the block size of 304 is 0x0130, stored as 30 01, and becomes
    // 0x0131.
    cases[6].m_bytes[8] = 0x31; // 305
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pszWhat);
        auto pExact = std::make_unique<uint8_t[]>(c.m_bytes.size());
        if (!c.m_bytes.empty())
            std::memcpy(pExact.get(), c.m_bytes.data(), c.m_bytes.size());
        CStock stock;
        stock.SetHotspot(4, 5);
        const CStock before = stock;
        // The empty case passes a null pointer with size 0, which must be refused without being
        // read.
        const CFileStatus status = StockClipData::Decode(c.m_bytes.empty() ? nullptr : pExact.get(),
                                                         c.m_bytes.size(), stock);
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.m_strReason.empty());
        EXPECT_EQ(stock.GetHotspot(), before.GetHotspot());
        EXPECT_EQ(std::memcmp(stock.ImageBlock(), before.ImageBlock(), CStock::kImageBlockSize), 0);
    }
}

} // namespace
