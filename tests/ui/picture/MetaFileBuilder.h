/*
 * Assembles Windows metafiles in memory for tests. The chained calls append encoded records to one
 * shared byte buffer in call order, and nearly all of them funnel through the vector form of
 * Record. MetaFileBits and Build then put headers in front of a copy of that buffer, so a builder
 * can be extended and built again. No end record is added automatically; a caller that wants one
 * calls Eof last.
 */
#pragma once

// Placeable metafiles built record by record, good or hostile.

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QtEndian>

#include <initializer_list>
#include <vector>

#include "core/framework/Types.h"
#include "core/picture/MetaFileRecords.h"

class CMetaFileBuilder {
public:
    CMetaFileBuilder& Record(uint16_t nFunction, std::initializer_list<int> params)
    {
        // The explicit vector selects the other overload; passing the list straight on would call
        // this one forever.
        return Record(nFunction, std::vector<int>(params));
    }
    CMetaFileBuilder& Record(uint16_t nFunction, const std::vector<int>& params)
    {
        // Sizes count 16-bit words: two for the size itself, one for the function, then the
        // parameters. A four-point polygon has 9 parameters, so it stores 12 and takes 24 bytes.
        Put32(static_cast<uint32_t>(3 + params.size()));
        Put16(nFunction);
        for (int n : params)
            Put16(n);
        return *this;
    }
    // Bytes as they are, for records that lie about their size.
    CMetaFileBuilder& Raw(const QByteArray& bytes)
    {
        m_records += bytes;
        return *this;
    }
    CMetaFileBuilder& Window(int nOrgX, int nOrgY, int nExtX, int nExtY)
    {
        // The format stores y before x, hence the swap here and for the extent.
        Record(MetaFile::kSetWindowOrg, {nOrgY, nOrgX});
        return Record(MetaFile::kSetWindowExt, {nExtY, nExtX});
    }
    CMetaFileBuilder& Pen(int nStyle, int nWidth, QColor clr)
    {
        // The colour travels as two words, low first: red 255, green 128, blue 64 gives
        // 0x004080FF, stored as 0x80FF then 0x0040.
        const uint32_t n = Ref(clr);
        return Record(MetaFile::kCreatePenIndirect,
                      {nStyle, nWidth, 0, int(n & 0xFFFF), int(n >> 16)});
    }
    CMetaFileBuilder& Brush(QColor clr, int nStyle = MetaFile::kBsSolid, int nHatch = 0)
    {
        const uint32_t n = Ref(clr);
        return Record(MetaFile::kCreateBrushIndirect,
                      {nStyle, int(n & 0xFFFF), int(n >> 16), nHatch});
    }
    CMetaFileBuilder& Select(int nSlot) { return Record(MetaFile::kSelectObject, {nSlot}); }
    CMetaFileBuilder& Delete(int nSlot) { return Record(MetaFile::kDeleteObject, {nSlot}); }
    CMetaFileBuilder& Polygon(std::initializer_list<QPoint> points)
    {
        std::vector<int> params{int(points.size())};
        for (QPoint pt : points) {
            params.push_back(pt.x());
            params.push_back(pt.y());
        }
        return Record(MetaFile::kPolygon, params);
    }
    CMetaFileBuilder& Rect(int nLeft, int nTop, int nRight, int nBottom)
    {
        return Polygon({{nLeft, nTop}, {nRight, nTop}, {nRight, nBottom}, {nLeft, nBottom}});
    }
    CMetaFileBuilder& Eof() { return Record(MetaFile::kEof, {}); }
    CMetaFileBuilder& Objects(int nObjects)
    {
        // Only sets the count declared in the header; creating pens or brushes does not change it.
        m_nObjects = nObjects;
        return *this;
    }

    // The metafile header and the records, sized to what was built.
    QByteArray MetaFileBits() const
    {
        QByteArray header(MetaFile::kHeaderSize, '\0');
        auto* p = reinterpret_cast<uchar*>(header.data());
        qToLittleEndian<quint16>(1, p);
        qToLittleEndian<quint16>(9, p + 2);
        qToLittleEndian<quint16>(0x0300, p + 4);
        qToLittleEndian<quint32>(quint32((header.size() + m_records.size()) / 2), p + 6);
        qToLittleEndian<quint16>(quint16(m_nObjects), p + 10);
        return header + m_records;
    }
    // With the placeable header in front.
    QByteArray Build(const CRect& rcBounds = {0, 0, 200, 100}) const
    {
        QByteArray placeable(22, '\0');
        auto* p = reinterpret_cast<uchar*>(placeable.data());
        qToLittleEndian<quint32>(0x9AC6CDD7, p);
        qToLittleEndian<qint16>(qint16(rcBounds.left), p + 6);
        qToLittleEndian<qint16>(qint16(rcBounds.top), p + 8);
        qToLittleEndian<qint16>(qint16(rcBounds.right), p + 10);
        qToLittleEndian<qint16>(qint16(rcBounds.bottom), p + 12);
        qToLittleEndian<quint16>(1440, p + 14);
        // The checksum is the XOR of the ten words before it, so it must be computed after every
        // other field is filled in.
        quint16 nSum = 0;
        for (int i = 0; i < 10; ++i)
            nSum ^= qFromLittleEndian<quint16>(p + 2 * i);
        qToLittleEndian<quint16>(nSum, p + 20);
        return placeable + MetaFileBits();
    }

private:
    static uint32_t Ref(QColor clr)
    {
        return uint32_t(clr.red()) | uint32_t(clr.green()) << 8 | uint32_t(clr.blue()) << 16;
    }
    void Put16(int n)
    {
        // Keeps the low 16 bits, so negative coordinates become two's complement: -1 is stored as
        // FF FF.
        char ab[2];
        qToLittleEndian<quint16>(quint16(n), ab);
        m_records.append(ab, 2);
    }
    void Put32(uint32_t n)
    {
        char ab[4];
        qToLittleEndian<quint32>(n, ab);
        m_records.append(ab, 4);
    }

    QByteArray m_records;
    int m_nObjects = 8;
};
