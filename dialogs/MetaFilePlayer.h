#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainter>

#include <vector>

#include "core/picture/MetaFileRecordReader.h"
#include "dialogs/MetaFileMapping.h"

// Plays a standard metafile over a painter, starting from the mapping the
// caller set up: window origin and extent, polygon fill mode, raster
// operation, background mode and colour, pens, brushes, object selection and
// deletion, Polygon and PolyPolygon. Other records are skipped by their
// size.
//
// The bytes are read by CMetaFileRecordReader, which does not trust them.
class CMetaFilePlayer {
public:
    CMetaFilePlayer(QPainter& painter, const CMetaFileMapping& mapping);

    // metaFile: the 18-byte metafile header, then the records. False when
    // playing stopped at a record that did not fit.
    bool Play(const QByteArray& metaFile);

    const CMetaFileMapping& Mapping() const { return m_mapping; }

private:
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

    void PlayRecord(const CMetaRecord& rec);
    void SetRop2(int nRop2);
    void SelectObject(size_t nSlot);
    void DrawPolygon(const CMetaRecord& rec);
    void DrawPolyPolygon(const CMetaRecord& rec);
    void PreparePainter();

    QPainter& m_painter;
    CMetaFileMapping m_mapping;
    CMetaObjectTable m_objects;
    // What is selected is kept by value: deleting the object it came from
    // does not change the drawing.
    CPenData m_pen;
    CBrushData m_brush;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
    QPainter::CompositionMode m_mode = QPainter::CompositionMode_SourceOver;
    bool m_bOpaqueBack = true;
    QColor m_clrBack{Qt::white};
};
