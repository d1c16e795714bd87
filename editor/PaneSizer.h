#pragma once

// The bar between the lists and the drawing pane: dragging it gives the
// pane more or less room, and the bar says by how many pixels.

#include <QWidget>

#include <functional>

class CPaneSizer : public QWidget {
    Q_OBJECT
public:
    static constexpr int s_nWidth = 6;

    explicit CPaneSizer(QWidget* pParent = nullptr);

    // Called when the bar is taken hold of, then while it is dragged with how
    // far it moved since (to the left is negative), and with bDone once the
    // button is let go.
    std::function<void()> m_onPress;
    std::function<void(int nDelta, bool bDone)> m_onDrag;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    int m_nPressX = 0;
    bool m_bDragging = false;
};
