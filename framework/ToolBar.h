#pragma once

// A tool bar whose buttons send command ids. The button images come from
// one bitmap strip of images side by side; their colour at the top left
// pixel of the strip is the background and shows through.

#include <QImage>
#include <QToolBar>

#include <functional>
#include <vector>

class CCmdTarget;
class CFrameWnd;
class CView;

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    CToolBar();
    ~CToolBar() override;

    using CCommandChainFn = std::function<std::vector<CCmdTarget*>()>;

    // A bar along the top of pFrame, with the window id nID; its buttons
    // share the frame's actions.
    bool Create(CFrameWnd* pFrame, int nID);
    // A bar inside a view, which places it. Its buttons have actions of their
    // own: enabled by pCommandFrame's chain while pView is the active view
    // of the active window, disabled otherwise; a click makes the view
    // active and sends the command through pCommandFrame.
    bool Create(CView* pView, CFrameWnd* pCommandFrame, int nID);
    CView* GetOwnerView() const { return m_pOwnerView; }
    // The buttons' states from the chain; an empty chain disables them all.
    void UpdateCommandUi(const std::vector<CCmdTarget*>& chain);
    // A bar inside another window: its buttons have actions of their own,
    // which send their commands along the chain and take their states from
    // it, when the application goes idle or UpdateButtons asks.
    bool CreateInWindow(QWidget* pParent, int nID, CCommandChainFn chain);
    void UpdateButtons();
    // The strip of bitmap resource nIDBitmap, in images of imageSize.
    bool LoadBitmap(int nIDBitmap, const QSize& imageSize = QSize(16, 15));
    bool SetBitmap(const QImage& strip, const QSize& imageSize);
    // One slot per id: a button for a command, Cmd::Separator for a gap.
    // Buttons take the images in order. False when images run out.
    bool SetButtons(const std::vector<int>& ids);

    int GetCount() const { return static_cast<int>(m_ids.size()); }
    int GetItemID(int nIndex) const;
    QWidget* GetItemWidget(int nIndex) const;
    QAction* GetItemAction(int nIndex) const;
    // Puts pWidget in the place of separator slot nIndex, nWidth pixels wide.
    bool SetSlotWidget(int nIndex, QWidget* pWidget, int nWidth);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }

private:
    void InitBar(QWidget* pParent, int nID);
    void MakeCompact();
    QAction* ActionFor(int nID);
    void SendCommand(int nID);

    CFrameWnd* m_pFrame = nullptr;
    bool m_bSharedBorders = false;
    CView* m_pOwnerView = nullptr;
    CCommandChainFn m_chain;
    std::vector<QImage> m_images;
    std::vector<int> m_ids;
    std::vector<QAction*> m_slots;
};
