/*
 * Walks a metafile held in memory record by record, decodes its polygons and tracks its numbered
 * drawing objects. Next fills a CMetaRecord that points into the caller's buffer, so the buffer
 * must outlive both reader and record. The shape readers and CMetaObjectTable::Apply then take
 * their values through Param, which bounds each access. The table needs Reset with a slot count,
 * such as that of ObjectSlots, before the first record is applied, because without slots it drops
 * new objects.
 */
#include "core/picture/MetaFileRecordReader.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "core/framework/Endian.h"

using namespace MetaFile;

int CMetaRecord::Param(size_t i) const
{
    if (i >= Count())
        return 0;
    // The cast extends the sign: 0xFFFF reads as -1 here, and Unsigned turns it back into 65535.
    return static_cast<int16_t>(LittleEndian::Load16(m_pParams + 2 * i));
}

CMetaColour ColourParam(const CMetaRecord& rec, size_t i)
{
    const int nLow = rec.Unsigned(i);
    const int nHigh = rec.Unsigned(i + 1);
    // Red is the low byte of the first word and green its high byte, so 0x8040 gives red 0x40 and
    // green 0x80. The high byte of the second word is ignored.
    return {static_cast<uint8_t>(nLow & 0xFF), static_cast<uint8_t>(nLow >> 8),
            static_cast<uint8_t>(nHigh & 0xFF)};
}

// HasHeader reads m_nSize, so that member must stay declared before m_bComplete.
CMetaFileRecordReader::CMetaFileRecordReader(const uint8_t* pData, size_t nSize)
    : m_pData(pData), m_nSize(nSize), m_nPos(kHeaderSize), m_bComplete(HasHeader())
{
}

size_t CMetaFileRecordReader::ObjectSlots() const
{
    if (!HasHeader())
        return 0;
    const size_t nObjects = LittleEndian::Load16(m_pData + kObjectCountOffset);
    // Limits the memory a short file can claim: a header asking for 65535 objects gets no more
    // slots than the smallest records would fit in the remaining bytes.
    return std::min(nObjects, (m_nSize - kHeaderSize) / kRecordHeaderSize);
}

bool CMetaFileRecordReader::Next(CMetaRecord& rec)
{
    // Running out of bytes exactly at a record boundary still counts as complete, even without an
    // end record.
    if (!m_bComplete || m_nPos >= m_nSize)
        return false;
    const size_t nLeft = m_nSize - m_nPos;
    if (nLeft < static_cast<size_t>(kRecordHeaderSize)) {
        m_bComplete = false;
        return false;
    }
    const size_t nWords = LittleEndian::Load32(m_pData + m_nPos);
    // The size counts 16-bit words and includes the record's own header. The first test refuses a
    // size of zero, which would never move the position on. The second halves the bytes left
    // instead of doubling nWords, so it can't wrap where size_t has 32 bits.
    if (nWords * 2 < static_cast<size_t>(kRecordHeaderSize) || nWords > nLeft / 2) {
        m_bComplete = false;
        return false;
    }
    rec = {LittleEndian::Load16(m_pData + m_nPos + 4), m_pData + m_nPos + kRecordHeaderSize,
           nWords * 2 - kRecordHeaderSize};
    if (rec.m_nFunction == kEof) {
        // Jumping to the end makes later calls return false too, and bytes after the end record
        // are never read. rec has already been overwritten with that record.
        m_nPos = m_nSize;
        return false;
    }
    m_nPos += nWords * 2;
    return true;
}

bool ReadPolygon(const CMetaRecord& rec, std::vector<CMetaPoint>& points)
{
    const int nPoints = rec.Param(0);
    // The count is read as signed, so a negative one fails the first test before it is cast. Three
    // points need 1 + 2 * 3 = 7 parameters.
    if (nPoints < 2 || 1 + 2 * static_cast<size_t>(nPoints) > rec.Count())
        return false;
    points.resize(static_cast<size_t>(nPoints));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {rec.Param(1 + 2 * i), rec.Param(2 + 2 * i)};
    return true;
}

bool ReadPolyPolygon(const CMetaRecord& rec, std::vector<std::vector<CMetaPoint>>& polygons)
{
    const size_t nPolygons = static_cast<size_t>(rec.Unsigned(0));
    if (nPolygons == 0 || 1 + nPolygons > rec.Count())
        return false;
    size_t nPoints = 0;
    for (size_t i = 0; i < nPolygons; ++i)
        nPoints += static_cast<size_t>(rec.Unsigned(1 + i));
    // The total is checked before any points are allocated. Two polygons of 3 and 4 points need 1
    // + 2 + 14 = 17 parameters.
    if (1 + nPolygons + 2 * nPoints > rec.Count())
        return false;
    polygons.assign(nPolygons, {});
    // The points follow all the counts in one run, so this index carries on from one polygon to
    // the next.
    size_t nParam = 1 + nPolygons;
    for (size_t i = 0; i < nPolygons; ++i) {
        polygons[i].resize(static_cast<size_t>(rec.Unsigned(1 + i)));
        for (CMetaPoint& pt : polygons[i]) {
            pt = {rec.Param(nParam), rec.Param(nParam + 1)};
            nParam += 2;
        }
    }
    return true;
}

void CMetaObjectTable::Reset(size_t nSlots)
{
    m_slots.assign(nSlots, CMetaObject{});
    // Ascending order is already a min-heap.
    m_anFree.resize(nSlots);
    std::iota(m_anFree.begin(), m_anFree.end(), size_t{0});
}

void CMetaObjectTable::Create(const CMetaObject& object)
{
    if (m_anFree.empty())
        return;
    // Moves the lowest free slot to the back of the vector. Every heap call on m_anFree must use
    // std::greater, or the order breaks and objects land in the wrong slots.
    std::pop_heap(m_anFree.begin(), m_anFree.end(), std::greater<>());
    const size_t nSlot = m_anFree.back();
    m_anFree.pop_back();
    m_slots[nSlot] = object;
    // A slot keeps its place in the table even for an object made free.
    if (object.m_kind == CMetaObject::EKind::Free)
        m_slots[nSlot].m_kind = CMetaObject::EKind::Other;
}

const CMetaObject* CMetaObjectTable::Get(size_t nSlot) const
{
    // A free slot is returned as well, so the caller has to look at m_kind. The pointer holds
    // until the next Reset, though the object behind it may change.
    return nSlot < m_slots.size() ? &m_slots[nSlot] : nullptr;
}

bool CMetaObjectTable::Apply(const CMetaRecord& rec)
{
    using namespace MetaFile;
    switch (rec.m_nFunction) {
    case kCreatePenIndirect:
        // Only the low four bits of the style are kept, and parameter 2 is passed over.
        Create({CMetaObject::EKind::Pen, rec.Unsigned(0) & 0x0F, rec.Param(1), ColourParam(rec, 3),
                0});
        return true;
    case kCreateBrushIndirect:
        Create({CMetaObject::EKind::Brush, rec.Unsigned(0), 0, ColourParam(rec, 1), rec.Param(3)});
        return true;
    case kCreatePalette:
    case kDibCreatePatternBrush:
    case kCreatePatternBrush:
    case kCreateFontIndirect:
    case kCreateRegion:
        // Objects the picture never selects still take their slot.
        Create({CMetaObject::EKind::Other, 0, 0, {}, 0});
        return true;
    case kDeleteObject:
        Delete(static_cast<size_t>(rec.Unsigned(0)));
        return true;
    default:
        return false;
    }
}

void CMetaObjectTable::Delete(size_t nSlot)
{
    // Ignoring a slot that is already free matters: listed twice, it would later be given to two
    // objects.
    if (nSlot >= m_slots.size() || m_slots[nSlot].m_kind == CMetaObject::EKind::Free)
        return;
    m_slots[nSlot] = CMetaObject{};
    m_anFree.push_back(nSlot);
    std::push_heap(m_anFree.begin(), m_anFree.end(), std::greater<>());
}
