/*
 * Repeats the drawing of a metafile on a QPainter. Play checks the header, sizes the object table
 * and hands the records one after another to PlayRecord. Most of the handled records only change
 * members such as the mapping, the selected pen and brush or the raster operation. The painter
 * learns of these in PreparePainter, which must run before each shape is drawn. Points are
 * converted to pixels with the mapping in force when their record is played.
 */
#include "dialogs/MetaFilePlayer.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cstdint>

#include "core/picture/MetaFileRecordReader.h"

using namespace MetaFile;

namespace {

// SetRop2 uses the distance from kR2Black as the index, so the order of the 16 entries is fixed.
// Index 12, copying the pen, is the mode a player starts with.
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

// nPixels is the width after mapping, so the same dashed pen is drawn dashed at 1 pixel and solid
// when a larger item makes it 2.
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

QColor QtColour(const CMetaColour& clr)
{
    return QColor(clr.m_nRed, clr.m_nGreen, clr.m_nBlue);
}

} // namespace

// The initial pen has width 0, which WidthToDevice raises to 1 pixel, so a picture that selects no
// pen still gets a thin black outline and a white fill.
CMetaFilePlayer::CMetaFilePlayer(QPainter& painter, const CMetaFileMapping& mapping)
    : m_painter(painter),
      m_mapping(mapping), m_pen{kPsSolid, 0, QColor(Qt::black)}, m_brush{kBsSolid,
                                                                         QColor(Qt::white), 0}
{
}

// Only the object table starts afresh here. Mapping, pen, brush and modes carry over from an
// earlier call, so a picture that expects the initial state needs a new player.
bool CMetaFilePlayer::Play(const QByteArray& metaFile)
{
    CMetaFileRecordReader reader(reinterpret_cast<const uint8_t*>(metaFile.constData()),
                                 static_cast<size_t>(metaFile.size()));
    if (!reader.HasHeader())
        return false;
    m_objects.Reset(reader.ObjectSlots());

    // Pairs with the restore below, which gives the caller back its pen, brush, background and
    // composition mode.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    CMetaRecord rec;
    while (reader.Next(rec))
        PlayRecord(rec);
    m_painter.restore();
    // Records before the stopping point have been drawn by now and stay on the painter, even when
    // the result is false.
    return reader.IsComplete();
}

void CMetaFilePlayer::PlayRecord(const CMetaRecord& rec)
{
    // The object table sees each record first; one that it takes needs no drawing and goes no
    // further.
    if (m_objects.Apply(rec))
        return;
    switch (rec.m_nFunction) {
    case kSetWindowOrg:
        // A metafile stores the arguments of a call last one first, so y is parameter 0 and x is
        // parameter 1.
        m_mapping.SetWindowOrg(rec.Param(1), rec.Param(0));
        break;
    case kSetWindowExt:
        // The result can be ignored: a zero extent leaves the mapping unchanged and playing goes
        // on.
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
        m_clrBack = QtColour(ColourParam(rec, 0));
        break;
    case kSelectObject:
        SelectObject(static_cast<size_t>(rec.Unsigned(0)));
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
    // Keeps the index inside the table; a number out of range leaves the current mode in force.
    if (nRop2 >= kR2Black && nRop2 <= kR2White)
        m_mode = s_aRop2Modes[nRop2 - kR2Black];
}

void CMetaFilePlayer::SelectObject(size_t nSlot)
{
    // An empty slot, or an object that is neither pen nor brush, leaves the selection as it was.
    const CMetaObject* pObject = m_objects.Get(nSlot);
    if (pObject && pObject->m_kind == CMetaObject::EKind::Pen)
        m_pen = {pObject->m_nStyle, pObject->m_nWidth, QtColour(pObject->m_clr)};
    else if (pObject && pObject->m_kind == CMetaObject::EKind::Brush)
        m_brush = {pObject->m_nStyle, QtColour(pObject->m_clr), pObject->m_nHatch};
}

void CMetaFilePlayer::DrawPolygon(const CMetaRecord& rec)
{
    std::vector<CMetaPoint> points;
    if (!ReadPolygon(rec, points))
        return;
    QPolygon polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygon[static_cast<int>(i)] = m_mapping.ToDevice(points[i].m_nX, points[i].m_nY);
    PreparePainter();
    m_painter.drawPolygon(polygon, m_fillRule);
}

void CMetaFilePlayer::DrawPolyPolygon(const CMetaRecord& rec)
{
    std::vector<std::vector<CMetaPoint>> polygons;
    if (!ReadPolyPolygon(rec, polygons))
        return;
    // All the polygons go into one path so that the fill rule works across them: with the
    // alternate rule, an inner polygon cuts a hole in the outer one. Drawn singly, it would be
    // filled over.
    QPainterPath path;
    path.setFillRule(m_fillRule);
    for (const std::vector<CMetaPoint>& points : polygons) {
        // A polygon of fewer than two points has no edge; it is left out and the others are still
        // drawn.
        if (points.size() < 2)
            continue;
        QPolygon polygon(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            polygon[static_cast<int>(i)] = m_mapping.ToDevice(points[i].m_nX, points[i].m_nY);
        path.addPolygon(QPolygonF(polygon));
        // addPolygon leaves the outline open, so without this the edge from the last point to the
        // first would not be stroked.
        path.closeSubpath();
    }
    PreparePainter();
    m_painter.drawPath(path);
}

void CMetaFilePlayer::PreparePainter()
{
    const int nPixels = m_mapping.WidthToDevice(m_pen.m_nWidth);
    QPen pen(m_pen.m_clr, nPixels, QtPenStyle(m_pen.m_nStyle, nPixels), Qt::RoundCap,
             Qt::RoundJoin);
    // The width is already in pixels; a cosmetic pen keeps a transform on the painter from scaling
    // it again.
    pen.setCosmetic(true);
    m_painter.setPen(pen);

    // A brush style other than solid or hatched fills nothing, and only the outline is drawn.
    if (m_brush.m_nStyle == kBsSolid)
        m_painter.setBrush(m_brush.m_clr);
    else if (m_brush.m_nStyle == kBsHatched)
        m_painter.setBrush(QBrush(m_brush.m_clr, QtHatch(m_brush.m_nHatch)));
    else
        m_painter.setBrush(Qt::NoBrush);

    // In opaque mode the background colour fills the gaps of dashed lines and hatches; in
    // transparent mode they show what lies beneath.
    m_painter.setBackgroundMode(m_bOpaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_clrBack);
    m_painter.setCompositionMode(m_mode);
}
