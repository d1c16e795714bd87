// Metafile bytes of any content, read the way the picture player reads
// them: every record, the object table, the points of every shape.

#include <vector>

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "dialogs/MetaFileRecordReader.h"

using namespace MetaFile;

void FuzzMetaFile(const uint8_t* pData, size_t nSize)
{
    CMetaFileRecordReader reader(pData, nSize);
    CMetaObjectTable objects;
    objects.Reset(reader.ObjectSlots());
    FUZZ_CHECK(objects.GetSize() * kRecordHeaderSize <= nSize);
    std::vector<CMetaPoint> points;
    std::vector<std::vector<CMetaPoint>> polygons;
    CMetaRecord rec;
    while (reader.Next(rec)) {
        FUZZ_CHECK(rec.m_pParams >= pData && rec.m_pParams + rec.m_nParamBytes <= pData + nSize);
        switch (rec.m_nFunction) {
        case kCreatePenIndirect:
            objects.Create({CMetaObject::EKind::Pen, rec.Unsigned(0) & 0x0F, rec.Param(1),
                            ColourParam(rec, 3), 0});
            break;
        case kCreateBrushIndirect:
            objects.Create(
                {CMetaObject::EKind::Brush, rec.Unsigned(0), 0, ColourParam(rec, 1), rec.Param(3)});
            break;
        case kCreatePalette:
        case kDibCreatePatternBrush:
        case kCreatePatternBrush:
        case kCreateFontIndirect:
        case kCreateRegion:
            objects.Create({CMetaObject::EKind::Other, 0, 0, {}, 0});
            break;
        case kSelectObject:
            (void)objects.Get(static_cast<size_t>(rec.Unsigned(0)));
            break;
        case kDeleteObject:
            objects.Delete(static_cast<size_t>(rec.Unsigned(0)));
            break;
        case kPolygon:
            if (ReadPolygon(rec, points))
                FUZZ_CHECK(points.size() >= 2 && 1 + 2 * points.size() <= rec.Count());
            break;
        case kPolyPolygon:
            if (ReadPolyPolygon(rec, polygons)) {
                size_t nPoints = 0;
                for (const auto& polygon : polygons)
                    nPoints += polygon.size();
                FUZZ_CHECK(1 + polygons.size() + 2 * nPoints <= rec.Count());
            }
            break;
        default:
            break;
        }
    }
}

POMREL_FUZZ_TARGET(FuzzMetaFile)
