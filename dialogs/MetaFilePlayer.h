#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainter>

#include <vector>

#include "dialogs/MetaFileMapping.h"

// Plays a standard metafile over a painter, starting from the mapping the
// caller set up: window origin and extent, polygon fill mode, raster
// operation, background mode and colour, pens, brushes, object selection and
// deletion, Polygon and PolyPolygon. Other records are skipped by their
// size.
//
// The bytes are not trusted. A record whose size does not fit the bytes left
// stops playing; a shape whose points do not fit its record is not drawn;
// the object table never holds more slots than the records could fill.
class CMetaFilePlayer {
public:
    CMetaFilePlayer(QPainter& painter, const CMetaFileMapping& mapping);

    // metaFile: the 18-byte metafile header, then the records. False when
    // playing stopped at a record that did not fit.
    bool Play(const QByteArray& metaFile);

    const CMetaFileMapping& Mapping() const { return m_mapping; }

private:
    struct CRecord;
    enum class EKind { Free, Pen, Brush, Other };
    struct CPenData {
        int m_nStyle;
        int m_nWidth;
        QColor m_clr;
    };
    struct CBrushData {
        int m_nStyle;
        QColor m_clr;
        int m_nHatch;
    };
    struct CSlot {
        EKind m_kind = EKind::Free;
        CPenData m_pen{};
        CBrushData m_brush{};
    };

    void PlayRecord(const CRecord& rec);
    void SetRop2(int nRop2);
    void CreateObject(const CSlot& object);
    void SelectObject(int nSlot);
    void DeleteObject(int nSlot);
    void DrawPolygon(const CRecord& rec);
    void DrawPolyPolygon(const CRecord& rec);
    void PreparePainter();

    QPainter& m_painter;
    CMetaFileMapping m_mapping;
    std::vector<CSlot> m_slots;
    // What is selected is kept by value: deleting the object it came from
    // does not change the drawing.
    CPenData m_pen;
    CBrushData m_brush;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
    QPainter::CompositionMode m_mode = QPainter::CompositionMode_SourceOver;
    bool m_bOpaqueBack = true;
    QColor m_clrBack{Qt::white};
};
