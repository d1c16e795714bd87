#pragma once

// The playback state of one animation preview: which chart step shows, for
// how many more ticks, where the cursor's hotspot is, on which background,
// and whether it plays. It reads the document at every step and keeps no
// copy of it. The window that shows it is told when to repaint and which
// step number to show.

#include <cstdint>

class CChartStep;
class CStock;
class CVornakDoc;

enum class EPlayState : int16_t {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
};

struct CBackgroundColour {
    uint8_t m_nRed;
    uint8_t m_nGreen;
    uint8_t m_nBlue;
};

// White, gray, dark gray, black, by the background index.
inline constexpr int kBackgroundCount = 4;
inline constexpr CBackgroundColour kBackgroundColours[kBackgroundCount] = {
    {255, 255, 255},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 0},
};

// What the playback asks of the window that shows it.
class IAniPlaybackView {
public:
    virtual ~IAniPlaybackView() = default;
    // The whole area is to be erased and drawn again.
    virtual void RepaintAll() = 0;
    // A step was made current by stepping: its number is to be shown.
    virtual void ShowStepNumber(int nStep) = 0;
};

class CAniPlayback {
public:
    // pDoc may be null: it then plays like an empty chart.
    explicit CAniPlayback(const CVornakDoc* pDoc, IAniPlaybackView* pView = nullptr);

    void SetView(IAniPlaybackView* pView) { m_pView = pView; }
    const CVornakDoc* GetDocument() const { return m_pDoc; }

    // 0 stops; 1 plays when the chart has a step, else stops; 2 pauses only while playing.
    void SetPlayState(int nRequest);
    EPlayState GetPlayState() const { return static_cast<EPlayState>(m_nPlayState); }

    // Clamped into the chart; no move, the remaining wait stays. Nothing with an empty chart.
    void GoToStep(int nStep);
    int GetStep() const { return m_nStep; }
    // +1 next, -1 previous (taking back the move of the step arrived at), 0 only shows.
    void StepBy(int nDirection);
    // One 100 ms tick of the clock.
    void Tick();

    // The size of the area the position lives in.
    void SetClientSize(int nWidth, int nHeight);
    int GetClientWidth() const { return m_nClientWidth; }
    int GetClientHeight() const { return m_nClientHeight; }
    void CenterPosition();
    // A position off one side comes back on the first column or row of the other side.
    void WrapPosition();
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    void SetPosition(int nX, int nY);

    // Indexes outside the table are ignored.
    void SetBackground(int nIndex);
    int GetBackground() const { return m_nBackground; }
    CBackgroundColour GetBackgroundColour() const { return kBackgroundColours[m_nBackground]; }

    int GetRemainingWait() const { return m_nWait; }

    // The step to draw now; a current step beyond a shortened chart falls
    // back to 0 here. Null when the chart is empty.
    const CChartStep* TakeStepToPaint();
    // The stock of that step, null when there is none.
    const CStock* TakeStockToPaint();

private:
    int ChartCount() const;
    void Repaint();

    const CVornakDoc* m_pDoc;
    IAniPlaybackView* m_pView;
    int16_t m_nStep = 0;
    int16_t m_nWait = 0;
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    int16_t m_nBackground = 1;
    int16_t m_nPlayState = static_cast<int16_t>(EPlayState::Stopped);
    int16_t m_nClientWidth = 0;
    int16_t m_nClientHeight = 0;
};
