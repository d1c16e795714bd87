#pragma once

// The drawing surface of a preview: it holds the playback, paints the
// current step's stock with its hotspot on the position over the
// background, and steps on at every tick of the application's clock, for
// which it registers itself while it exists. While it plays and the
// pointer is over it, the pointer itself takes the current stock's shape.

#include <QWidget>

#include <array>
#include <cstdint>

#include "core/document/Stock.h"
#include "core/playback/AniPlayback.h"

class CVornakDoc;

class CAniScreenWnd : public QWidget, public IAniPlaybackView {
    Q_OBJECT
public:
    // pDoc may be null: the screen then shows its background only.
    explicit CAniScreenWnd(const CVornakDoc* pDoc);
    ~CAniScreenWnd() override;

    // A visible child of pParent with the window id nID and an empty
    // rectangle; the position is centred.
    bool Create(QWidget* pParent, int nID);

    void SetPlayState(int nRequest);
    EPlayState GetPlayState() const { return m_playback.GetPlayState(); }
    void GoToStep(int nStep) { m_playback.GoToStep(nStep); }
    int GetStep() const { return m_playback.GetStep(); }
    void StepBy(int nDirection) { m_playback.StepBy(nDirection); }
    void CenterPosition() { m_playback.CenterPosition(); }
    void WrapPosition() { m_playback.WrapPosition(); }
    void SetBackground(int nIndex) { m_playback.SetBackground(nIndex); }
    int GetBackground() const { return m_playback.GetBackground(); }
    // One tick of the clock.
    virtual void Tick();

    const CAniPlayback& GetPlayback() const { return m_playback; }
    CAniPlayback& GetPlayback() { return m_playback; }
    // Whether the pointer shows the current stock now.
    bool IsPointerShowingStock() const { return m_bPointerIsStock; }

    // IAniPlaybackView
    void RepaintAll() override;
    void ShowStepNumber(int nStep) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    void UpdatePointer();

    CAniPlayback m_playback;
    bool m_bPointerInside = false;
    bool m_bPointerIsStock = false;
    // What the pointer was made from, so that it is made again only when that changes.
    std::array<uint8_t, CStock::kImageBlockSize> m_abPointerBlock{};
    CPoint m_ptPointerHotspot{};
    int m_nPointerBackground = -1;
};
