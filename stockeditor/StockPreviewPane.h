#pragma once

// The stock at its actual size on each of the animation preview's four
// backgrounds, drawn as the preview draws it.

#include <QWidget>

class CStockDrawing;

class CStockPreviewPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int s_nTile = 48;
    static constexpr int s_nGap = 4;

    explicit CStockPreviewPane(const CStockDrawing& drawing, QWidget* pParent = nullptr);

    // The tile of background 0 (white) to 3 (black).
    static QRect TileRect(int nBackground);
    static QColor BackgroundColour(int nBackground);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    const CStockDrawing& m_drawing;
};
