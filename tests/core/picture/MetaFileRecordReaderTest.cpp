/*
 * Checks reading metafile records from bytes that may claim more than they hold, and the table of
 * drawing objects. Header and Record build metafiles piece by piece, and Functions runs a reader
 * over them and collects the function numbers it gives out. The shape tests skip the reader and
 * pass single records to the polygon functions. The object table is compared with a simple model
 * through a long run of random creations and deletions.
 */
#include "core/picture/MetaFileRecordReader.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "TestUtil.h"
#include "core/framework/Endian.h"

using namespace MetaFile;

namespace {

Bytes Header(uint16_t nObjects)
{
    // Ten bytes up to the object count: type 1, a header of 9 words, version 0x0300 and a file
    // size left at 0. The reader must therefore manage without the size field.
    Bytes b = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0};
    PutU16(b, nObjects);
    b.resize(kHeaderSize, 0);
    return b;
}

// The size is counted in 16-bit words and includes the record's own three: two for the size and
// one for the function. A record with one parameter says 4 and takes 8 bytes.
void Record(Bytes& b, uint16_t nFunction, std::initializer_list<int> params, int nExtraWords = 0)
{
    PutU32(b, static_cast<uint32_t>(3 + params.size() + static_cast<size_t>(nExtraWords)));
    PutU16(b, nFunction);
    for (int n : params)
        PutU16(b, static_cast<uint32_t>(n));
}

std::vector<uint16_t> Functions(const Bytes& b, bool* pbComplete = nullptr)
{
    CMetaFileRecordReader reader(b.data(), b.size());
    std::vector<uint16_t> functions;
    CMetaRecord rec;
    while (reader.Next(rec))
        functions.push_back(rec.m_nFunction);
    // Asked only after the loop, because whether the end record was reached is known once Next has
    // returned false.
    if (pbComplete)
        *pbComplete = reader.IsComplete();
    return functions;
}

TEST(MetaFileRecordReader, ReadsRecordsUpToTheEndRecordAndStopsAtOneThatDoesNotFit)
{
    Bytes good = Header(0);
    Record(good, kSetBkMode, {1});
    Record(good, kSetRop2, {13});
    Record(good, kEof, {});
    Record(good, kSetBkMode, {2}); // after the end
    bool bComplete = false;
    // The end record stops the reading and isn't given out itself, and the record behind it is
    // never reached.
    EXPECT_EQ(Functions(good, &bComplete), (std::vector<uint16_t>{kSetBkMode, kSetRop2}));
    EXPECT_TRUE(bComplete);

    struct Case {
        const char* pszName;
        uint32_t nWords;
    };
    // A record takes at least 3 words, so a size of 2 can't be right. 0xFFFFFFFF words are
    // 0x1FFFFFFFE bytes, which no longer fits 32 bits, so the check must not wrap round when it
    // doubles the size.
    for (const Case& c : {Case{"larger than the bytes", 100}, Case{"smaller than a header", 2},
                          Case{"claims 4 G words", 0xFFFFFFFF}}) {
        SCOPED_TRACE(c.pszName);
        Bytes bad = Header(0);
        Record(bad, kSetBkMode, {1});
        // Written by hand, since Record would work out the true size.
        PutU32(bad, c.nWords);
        PutU16(bad, kSetRop2);
        PutU16(bad, 13);
        // The good record before the bad one is still given out; only the rest is lost.
        EXPECT_EQ(Functions(bad, &bComplete), (std::vector<uint16_t>{kSetBkMode}));
        EXPECT_FALSE(bComplete);
    }
    Bytes shortHeader(kHeaderSize - 1, 0);
    CMetaFileRecordReader reader(shortHeader.data(), shortHeader.size());
    EXPECT_FALSE(reader.HasHeader());
    EXPECT_EQ(reader.ObjectSlots(), 0u);
}

// The header claims 65,535 objects, but the two records take 16 + 6 = 22 bytes. At 6 bytes for the
// smallest record that is room for 3, so a false count can't cause a large allocation.
TEST(MetaFileRecordReader, TheObjectTableIsNoLargerThanTheRecordsCouldFill)
{
    Bytes b = Header(0xFFFF);
    Record(b, kCreatePenIndirect, {0, 1, 0, 0, 0});
    Record(b, kEof, {});
    CMetaFileRecordReader reader(b.data(), b.size());
    EXPECT_EQ(reader.ObjectSlots(), (b.size() - kHeaderSize) / kRecordHeaderSize);
}

TEST(MetaFileRecordReader, ShapesAreGivenOnlyWhenTheirPointsFitTheRecord)
{
    // Takes the function from byte 4, behind the size, and points at the parameters in b, so the
    // bytes must outlive the record.
    auto recordOf = [](const Bytes& b) {
        return CMetaRecord{LittleEndian::Load16(b.data() + 4), b.data() + kRecordHeaderSize,
                           b.size() - kRecordHeaderSize};
    };
    std::vector<CMetaPoint> points;
    Bytes polygon;
    // The count comes first, then x and y for each point. The negative pair shows that the
    // coordinates are read as signed 16-bit numbers.
    Record(polygon, kPolygon, {3, 1, 2, 3, 4, -5, -6});
    ASSERT_TRUE(ReadPolygon(recordOf(polygon), points));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].m_nX, -5);
    EXPECT_EQ(points[2].m_nY, -6);
    // Refused are a count of 4 with only three points present, a single point, and a negative
    // count.
    for (auto params : {std::initializer_list<int>{4, 1, 2, 3, 4, 5, 6},
                        std::initializer_list<int>{1, 1, 2}, std::initializer_list<int>{-3}}) {
        Bytes bad;
        Record(bad, kPolygon, params);
        EXPECT_FALSE(ReadPolygon(recordOf(bad), points));
    }

    std::vector<std::vector<CMetaPoint>> polygons;
    Bytes poly;
    // Two polygons with 1 and 2 points: all the counts come first, then the points in one run, so
    // (7, 7) belongs to the first and (0, 0), (9, 9) to the second.
    Record(poly, kPolyPolygon, {2, 1, 2, 7, 7, 0, 0, 9, 9});
    ASSERT_TRUE(ReadPolyPolygon(recordOf(poly), polygons));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].size(), 1u);
    EXPECT_EQ(polygons[1][1].m_nX, 9);
    Bytes tooMany;
    // One polygon that claims 65,535 points with room for just one.
    Record(tooMany, kPolyPolygon, {1, 0xFFFF, 0, 0});
    EXPECT_FALSE(ReadPolyPolygon(recordOf(tooMany), polygons));
}

// The table against a plain model of its rule: a new object takes the
// lowest free slot, a full table loses it.
TEST(MetaFileObjectTable, TakesTheLowestFreeSlotThroughManyCreationsAndDeletions)
{
    const size_t nSlots = 65535;
    CMetaObjectTable table;
    table.Reset(nSlots);
    std::vector<int> model(nSlots, -1); // the style of the object held, or -1
    // A sorted set, so its first element is the lowest free slot.
    std::set<size_t> freeSlots;
    for (size_t i = 0; i < nSlots; ++i)
        freeSlots.insert(i);
    // The fixed seed gives the same sequence in every run, so a failure can be repeated with the
    // step number printed.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        // About two creations for each deletion: some 133,000 against 67,000, enough to fill the
        // 65,535 slots towards the end and reach the full-table rule.
        if (random() % 3 != 0) {
            // The step number serves as the style and so tells which object a slot holds.
            table.Create({CMetaObject::EKind::Pen, i, 0, {}, 0});
            if (!freeSlots.empty()) {
                model[*freeSlots.begin()] = i;
                freeSlots.erase(freeSlots.begin());
            }
        } else {
            // Ten indexes past the end can come up too; deleting there, or in a slot already free,
            // must change nothing.
            size_t nSlot = random() % (nSlots + 10); // some beyond the table
            table.Delete(nSlot);
            if (nSlot < nSlots) {
                model[nSlot] = -1;
                freeSlots.insert(nSlot);
            }
        }
        // Looks at one random slot every 1000 steps, and at each of the last steps, when the table
        // is fullest.
        if (i % 1000 == 0 || i > 199000) {
            size_t nSlot = random() % nSlots;
            const CMetaObject* pObject = table.Get(nSlot);
            ASSERT_NE(pObject, nullptr);
            ASSERT_EQ(pObject->m_kind == CMetaObject::EKind::Free, model[nSlot] == -1) << i;
            if (model[nSlot] != -1) {
                ASSERT_EQ(pObject->m_nStyle, model[nSlot]) << i;
            }
        }
    }
    // The first index past the table gives null, while a free slot inside it gives an object of
    // kind Free.
    EXPECT_EQ(table.Get(nSlots), nullptr);
}

} // namespace
