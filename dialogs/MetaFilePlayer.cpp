#include "dialogs/MetaFilePlayer.h"

#include <QPainterPath>
#include <QPolygon>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

#include "dialogs/MetaFileRecords.h"

using namespace MetaFile;

// One record's parameters, read only within the record.
struct CMetaFilePlayer::CRecord {
    uint16_t m_nFunction = 0;
    const uchar* m_pParams = nullptr;
    size_t m_nParamBytes = 0;

    size_t Count() const { return m_nParamBytes / 2; }
    // The i-th 16-bit parameter, signed; 0 beyond the record.
    int Param(size_t i) const
    {
        if (i >= Count())
            return 0;
        return qFromLittleEndian<qint16>(m_pParams + 2 * i);
    }
    int Unsigned(size_t i) const { return static_cast<uint16_t>(Param(i)); }
    QColor Colour(size_t i) const
    {
        const int nLow = Unsigned(i);
        const int nHigh = Unsigned(i + 1);
        return QColor(nLow & 0xFF, nLow >> 8, nHigh & 0xFF);
    }
};

namespace {

const QPainter::CompositionMode s_aRop2Modes[] = {
    QPainter::RasterOp_ClearDestination,           // black
    QPainter::RasterOp_NotSourceAndNotDestination, // not (pen or destination)
    QPainter::RasterOp_NotSourceAndDestination,
    QPainter::RasterOp_NotSource,
    QPainter::RasterOp_SourceAndNotDestination,
    QPainter::RasterOp_NotDestination,
    QPainter::RasterOp_SourceXorDestination,
    QPainter::RasterOp_NotSourceOrNotDestination, // not (pen and destination)
    QPainter::RasterOp_SourceAndDestination,
    QPainter::RasterOp_NotSourceXorDestination,
    QPainter::CompositionMode_Destination, // no operation
    QPainter::RasterOp_NotSourceOrDestination,
    QPainter::CompositionMode_SourceOver, // copy the pen
    QPainter::RasterOp_SourceOrNotDestination,
    QPainter::RasterOp_SourceOrDestination,
    QPainter::RasterOp_SetDestination, // white
};

Qt::PenStyle QtPenStyle(int nStyle, int nPixels)
{
    switch (nStyle) {
    case kPsNull:
        return Qt::NoPen;
    // Only thin pens are broken into dashes.
    case kPsDash:
        return nPixels > 1 ? Qt::SolidLine : Qt::DashLine;
    case kPsDot:
        return nPixels > 1 ? Qt::SolidLine : Qt::DotLine;
    case kPsDashDot:
        return nPixels > 1 ? Qt::SolidLine : Qt::DashDotLine;
    case kPsDashDotDot:
        return nPixels > 1 ? Qt::SolidLine : Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle QtHatch(int nHatch)
{
    switch (nHatch) {
    case kHsHorizontal:
        return Qt::HorPattern;
    case kHsVertical:
        return Qt::VerPattern;
    case kHsFDiagonal:
        return Qt::FDiagPattern;
    case kHsBDiagonal:
        return Qt::BDiagPattern;
    case kHsCross:
        return Qt::CrossPattern;
    case kHsDiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

} // namespace

CMetaFilePlayer::CMetaFilePlayer(QPainter& painter, const CMetaFileMapping& mapping)
    : m_painter(painter),
      m_mapping(mapping), m_pen{kPsSolid, 0, QColor(Qt::black)}, m_brush{kBsSolid,
                                                                         QColor(Qt::white), 0}
{
}

bool CMetaFilePlayer::Play(const QByteArray& metaFile)
{
    const auto* pData = reinterpret_cast<const uchar*>(metaFile.constData());
    const size_t nSize = static_cast<size_t>(metaFile.size());
    if (nSize < static_cast<size_t>(kHeaderSize))
        return false;
    // Every object needs a record of its own.
    const size_t nObjects = qFromLittleEndian<quint16>(pData + kObjectCountOffset);
    m_slots.assign(std::min(nObjects, (nSize - kHeaderSize) / kRecordHeaderSize), CSlot{});

    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    bool bComplete = true;
    size_t nPos = kHeaderSize;
    while (nPos < nSize) {
        const size_t nLeft = nSize - nPos;
        if (nLeft < static_cast<size_t>(kRecordHeaderSize)) {
            bComplete = false;
            break;
        }
        const size_t nWords = qFromLittleEndian<quint32>(pData + nPos);
        if (nWords * 2 < static_cast<size_t>(kRecordHeaderSize) || nWords > nLeft / 2) {
            bComplete = false;
            break;
        }
        CRecord rec{qFromLittleEndian<quint16>(pData + nPos + 4), pData + nPos + kRecordHeaderSize,
                    nWords * 2 - kRecordHeaderSize};
        if (rec.m_nFunction == kEof)
            break;
        PlayRecord(rec);
        nPos += nWords * 2;
    }
    m_painter.restore();
    return bComplete;
}

void CMetaFilePlayer::PlayRecord(const CRecord& rec)
{
    switch (rec.m_nFunction) {
    case kSetWindowOrg:
        m_mapping.SetWindowOrg(rec.Param(1), rec.Param(0));
        break;
    case kSetWindowExt:
        m_mapping.SetWindowExt(rec.Param(1), rec.Param(0));
        break;
    case kSetPolyFillMode:
        if (rec.Param(0) == kAlternate || rec.Param(0) == kWinding)
            m_fillRule = rec.Param(0) == kWinding ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case kSetRop2:
        SetRop2(rec.Param(0));
        break;
    case kSetBkMode:
        if (rec.Param(0) == kTransparent || rec.Param(0) == kOpaque)
            m_bOpaqueBack = rec.Param(0) == kOpaque;
        break;
    case kSetBkColor:
        m_clrBack = rec.Colour(0);
        break;
    case kCreatePenIndirect:
        CreateObject({EKind::Pen, {rec.Unsigned(0) & 0x0F, rec.Param(1), rec.Colour(3)}, {}});
        break;
    case kCreateBrushIndirect:
        CreateObject({EKind::Brush, {}, {rec.Unsigned(0), rec.Colour(1), rec.Param(3)}});
        break;
    case kCreatePalette:
    case kDibCreatePatternBrush:
    case kCreatePatternBrush:
    case kCreateFontIndirect:
    case kCreateRegion:
        CreateObject({EKind::Other, {}, {}});
        break;
    case kSelectObject:
        SelectObject(rec.Unsigned(0));
        break;
    case kDeleteObject:
        DeleteObject(rec.Unsigned(0));
        break;
    case kPolygon:
        DrawPolygon(rec);
        break;
    case kPolyPolygon:
        DrawPolyPolygon(rec);
        break;
    default:
        break;
    }
}

void CMetaFilePlayer::SetRop2(int nRop2)
{
    if (nRop2 >= kR2Black && nRop2 <= kR2White)
        m_mode = s_aRop2Modes[nRop2 - kR2Black];
}

void CMetaFilePlayer::CreateObject(const CSlot& object)
{
    // The lowest free slot; with the table full the object is lost.
    auto it = std::find_if(m_slots.begin(), m_slots.end(),
                           [](const CSlot& slot) { return slot.m_kind == EKind::Free; });
    if (it != m_slots.end())
        *it = object;
}

void CMetaFilePlayer::SelectObject(int nSlot)
{
    if (nSlot >= static_cast<int>(m_slots.size()))
        return;
    const CSlot& slot = m_slots[nSlot];
    if (slot.m_kind == EKind::Pen)
        m_pen = slot.m_pen;
    else if (slot.m_kind == EKind::Brush)
        m_brush = slot.m_brush;
}

void CMetaFilePlayer::DeleteObject(int nSlot)
{
    if (nSlot < static_cast<int>(m_slots.size()))
        m_slots[nSlot] = CSlot{};
}

void CMetaFilePlayer::DrawPolygon(const CRecord& rec)
{
    const int nPoints = rec.Param(0);
    if (nPoints < 2 || 1 + 2 * static_cast<size_t>(nPoints) > rec.Count())
        return;
    QPolygon polygon(nPoints);
    for (int i = 0; i < nPoints; ++i)
        polygon[i] = m_mapping.ToDevice(rec.Param(1 + 2 * i), rec.Param(2 + 2 * i));
    PreparePainter();
    m_painter.drawPolygon(polygon, m_fillRule);
}

void CMetaFilePlayer::DrawPolyPolygon(const CRecord& rec)
{
    const size_t nPolygons = rec.Unsigned(0);
    if (nPolygons == 0 || 1 + nPolygons > rec.Count())
        return;
    size_t nPoints = 0;
    for (size_t i = 0; i < nPolygons; ++i)
        nPoints += rec.Unsigned(1 + i);
    if (1 + nPolygons + 2 * nPoints > rec.Count())
        return;
    QPainterPath path;
    path.setFillRule(m_fillRule);
    size_t nParam = 1 + nPolygons;
    for (size_t i = 0; i < nPolygons; ++i) {
        const int nCount = rec.Unsigned(1 + i);
        QPolygon polygon(nCount);
        for (int j = 0; j < nCount; ++j, nParam += 2)
            polygon[j] = m_mapping.ToDevice(rec.Param(nParam), rec.Param(nParam + 1));
        if (nCount >= 2) {
            path.addPolygon(QPolygonF(polygon));
            path.closeSubpath();
        }
    }
    PreparePainter();
    m_painter.drawPath(path);
}

void CMetaFilePlayer::PreparePainter()
{
    const int nPixels = m_mapping.WidthToDevice(m_pen.m_nWidth);
    QPen pen(m_pen.m_clr, nPixels, QtPenStyle(m_pen.m_nStyle, nPixels), Qt::RoundCap,
             Qt::RoundJoin);
    pen.setCosmetic(true);
    m_painter.setPen(pen);

    if (m_brush.m_nStyle == kBsSolid)
        m_painter.setBrush(m_brush.m_clr);
    else if (m_brush.m_nStyle == kBsHatched)
        m_painter.setBrush(QBrush(m_brush.m_clr, QtHatch(m_brush.m_nHatch)));
    else
        m_painter.setBrush(Qt::NoBrush);

    m_painter.setBackgroundMode(m_bOpaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_clrBack);
    m_painter.setCompositionMode(m_mode);
}
