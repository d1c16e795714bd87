#pragma once

// A vertical scroll bar so small that only its two arrows show: the spin
// bar beside a numeric field. It keeps a range and a position and reports
// what a click asks for (SB_LINEUP from the upper arrow, SB_LINEDOWN from
// the lower one, SB_ENDSCROLL when the button is released); its dialog
// works out the new position and sets it.

#include <QBasicTimer>
#include <QWidget>

#include "core/framework/Numeric.h"

class CScrollBar : public QWidget {
    Q_OBJECT
public:
    explicit CScrollBar(QWidget* pParent = nullptr);

    // The position is kept within the range.
    void SetScrollRange(int nMin, int nMax);
    // Returns the previous position.
    int SetScrollPos(int nPos);
    int GetScrollPos() const;
    const CSpinBar& State() const { return m_bar; }

    // Reports a request as a click on the bar would.
    void Request(ESpinRequest request, int nThumbPos = 0);

signals:
    void Scrolled(int nRequest, int nThumbPos);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;

private:
    enum class EArrow { None, Up, Down };

    EArrow ArrowAt(const QPoint& pt) const;
    QRect ArrowRect(EArrow arrow) const;
    void DrawArrow(QPainter& painter, EArrow arrow) const;
    void StepArrow();

    CSpinBar m_bar;
    EArrow m_ePressed = EArrow::None;
    bool m_bInside = false; // the pointer is over the pressed arrow
    QBasicTimer m_repeat;
};
