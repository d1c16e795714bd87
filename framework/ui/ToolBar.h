#pragma once

// A tool bar whose buttons send command ids. The button images come from
// one bitmap strip of images side by side; their colour at the top left
// pixel of the strip is the background and shows through.

#include <QImage>
#include <QToolBar>

#include <vector>

class CFrameWnd;

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    CToolBar();
    ~CToolBar() override;

    // A bar along the top of pFrame, with the window id nID.
    bool Create(CFrameWnd* pFrame, int nID);
    // A bar inside pParent, which places it; its buttons are the commands
    // of pCommandFrame, enabled as its menu items are.
    bool Create(QWidget* pParent, CFrameWnd* pCommandFrame, int nID);
    // The strip of bitmap resource nIDBitmap, in images of imageSize.
    bool LoadBitmap(int nIDBitmap, const QSize& imageSize = QSize(16, 15));
    bool SetBitmap(const QImage& strip, const QSize& imageSize);
    // One slot per id: a button for a command, Cmd::Separator for a gap.
    // Buttons take the images in order. False when images run out.
    bool SetButtons(const std::vector<int>& ids);

    int GetCount() const { return static_cast<int>(m_ids.size()); }
    int GetItemID(int nIndex) const;
    QWidget* GetItemWidget(int nIndex) const;
    int GetImageCount() const { return static_cast<int>(m_images.size()); }

private:
    CFrameWnd* m_pFrame = nullptr;
    std::vector<QImage> m_images;
    std::vector<int> m_ids;
    std::vector<QAction*> m_slots;
};
