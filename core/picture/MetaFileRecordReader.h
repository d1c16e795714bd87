#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/picture/MetaFileRecords.h"

// Reading of a standard metafile's bytes, without drawing: the header, the
// records one by one, the points of the two shapes, and the object table.
// The bytes are not trusted: a record whose size does not fit the bytes
// left stops the reading, a shape whose points do not fit its record is
// not given, and the object table never holds more slots than the records
// could fill.

// One record's parameters, read only within the record.
struct CMetaRecord {
    uint16_t m_nFunction = 0;
    const uint8_t* m_pParams = nullptr;
    size_t m_nParamBytes = 0;

    size_t Count() const { return m_nParamBytes / 2; }
    // The i-th 16-bit parameter, signed; 0 beyond the record.
    int Param(size_t i) const;
    int Unsigned(size_t i) const { return static_cast<uint16_t>(Param(i)); }
};

// A colour of the file: red, green and blue.
struct CMetaColour {
    uint8_t m_nRed = 0;
    uint8_t m_nGreen = 0;
    uint8_t m_nBlue = 0;
};

// The colour held in parameters i and i + 1.
CMetaColour ColourParam(const CMetaRecord& rec, size_t i);

struct CMetaPoint {
    int m_nX = 0;
    int m_nY = 0;
};

class CMetaFileRecordReader {
public:
    // metaFile: the 18-byte metafile header, then the records.
    CMetaFileRecordReader(const uint8_t* pData, size_t nSize);

    bool HasHeader() const { return m_nSize >= static_cast<size_t>(MetaFile::kHeaderSize); }
    // The slots the object table gets: the header's count, but no more than
    // the records that follow could fill, as every object needs a record.
    size_t ObjectSlots() const;
    // The next record; false at the end record, at the end of the bytes and
    // at a record that does not fit.
    bool Next(CMetaRecord& rec);
    // False when the reading stopped at a record that did not fit, or the
    // header is missing.
    bool IsComplete() const { return m_bComplete; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos;
    bool m_bComplete;
};

// The points of a Polygon record; false when it has fewer than two or they
// do not fit the record.
bool ReadPolygon(const CMetaRecord& rec, std::vector<CMetaPoint>& points);
// The polygons of a PolyPolygon record, each as stored (polygons of fewer
// than two points included); false when there are none or they do not fit.
bool ReadPolyPolygon(const CMetaRecord& rec, std::vector<std::vector<CMetaPoint>>& polygons);

// What a record that makes an object leaves in the table.
struct CMetaObject {
    enum class EKind { Free, Pen, Brush, Other };
    EKind m_kind = EKind::Free;
    int m_nStyle = 0;
    int m_nWidth = 0; // pens
    CMetaColour m_clr;
    int m_nHatch = 0; // brushes
};

// The object table: a new object takes the lowest free slot, found in
// logarithmic time (a file may make and delete tens of thousands).
class CMetaObjectTable {
public:
    void Reset(size_t nSlots);
    size_t GetSize() const { return m_slots.size(); }
    // With the table full the object is lost.
    void Create(const CMetaObject& object);
    // nullptr outside the table.
    const CMetaObject* Get(size_t nSlot) const;
    void Delete(size_t nSlot);
    // Makes or deletes the object a creation or deletion record names;
    // false for any other record.
    bool Apply(const CMetaRecord& rec);

private:
    std::vector<CMetaObject> m_slots;
    std::vector<size_t> m_anFree; // a min-heap of the free slots
};
