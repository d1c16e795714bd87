#pragma once

#include <QColor>
#include <QPushButton>

#include "dialogs/ResourceMetaFile.h"

// A button that shows a picture resource instead of a face: it takes the
// place of a dialog's button, loads the picture its text names and draws it
// scaled and centred over a plain fill.
class CZarnMetaFileStatic : public QPushButton {
    Q_OBJECT
public:
    explicit CZarnMetaFileStatic(QWidget* pParent = nullptr);

    // Takes over the control of pDialog whose "ctrlId" is nId: its place,
    // text, properties and what a click on it does; the control itself is
    // hidden. Then loads the picture the text names; returns whether it loaded.
    bool AttachPicture(int nId, QWidget* pDialog);

    // Fills rcItem and plays the picture fitted into it.
    void DrawItem(QPainter& painter, const QRect& rcItem) const;

    CResourceMetaFile& Picture() { return m_picture; }
    const CResourceMetaFile& Picture() const { return m_picture; }

    QColor m_clrBack{192, 192, 192};

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void TakeOver(QWidget* pControl);

    CResourceMetaFile m_picture;
};
