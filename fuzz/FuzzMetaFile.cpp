// Metafile bytes of any content, read the way the picture player reads
// them: every record, the object table, the points of every shape.

#include <vector>

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "core/picture/MetaFileRecordReader.h"

using namespace MetaFile;

void FuzzMetaFile(const uint8_t* pData, size_t nSize)
{
    CMetaFileRecordReader reader(pData, nSize);
    CMetaObjectTable objects;
    objects.Reset(reader.ObjectSlots());
    // The slot count comes from the input, so it is held against the input's size: a tiny file
    // must not get a huge table.
    FUZZ_CHECK(objects.GetSize() * kRecordHeaderSize <= nSize);
    std::vector<CMetaPoint> points;
    std::vector<std::vector<CMetaPoint>> polygons;
    CMetaRecord rec;
    while (reader.Next(rec)) {
        FUZZ_CHECK(rec.m_pParams >= pData && rec.m_pParams + rec.m_nParamBytes <= pData + nSize);
        // A record the table has taken needs no further reading.
        if (objects.Apply(rec))
            continue;
        switch (rec.m_nFunction) {
        // The index is whatever the record holds, and the result is dropped: the lookup itself is
        // what is exercised.
        case kSelectObject:
            (void)objects.Get(static_cast<size_t>(rec.Unsigned(0)));
            break;
        case kPolygon:
            // One word holds the count and each point takes two, so 3 points need 7 parameter
            // words.
            if (ReadPolygon(rec, points))
                FUZZ_CHECK(points.size() >= 2 && 1 + 2 * points.size() <= rec.Count());
            break;
        case kPolyPolygon:
            if (ReadPolyPolygon(rec, polygons)) {
                size_t nPoints = 0;
                for (const auto& polygon : polygons)
                    nPoints += polygon.size();
                // A count, one length per polygon and two words per point: polygons of 2 and 3
                // points need 1 + 2 + 10 = 13.
                FUZZ_CHECK(1 + polygons.size() + 2 * nPoints <= rec.Count());
            }
            break;
        default:
            break;
        }
    }
}

POMREL_FUZZ_TARGET(FuzzMetaFile)
