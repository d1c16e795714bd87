#pragma once

// A list of owner-drawn items of one fixed height that carry nothing: item
// i stands for whatever the owner keeps at position i, and DrawItem paints
// it from there. Selection marks belong to item positions: deleting items
// from the front moves the marks of the others up. Extended multiple
// selection: a click selects one item, Shift extends from the anchor, Ctrl
// toggles one item.

#include <QListView>

#include <vector>

class QPainter;

// One request to paint an item.
struct CDrawItemStruct {
    int m_nItemID;
    bool m_bSelected;
    bool m_bFocus;
    QPainter* m_pDC;
    QRect m_rcItem;
};

class CListBox : public QListView {
    Q_OBJECT
public:
    explicit CListBox(QWidget* pParent = nullptr);
    ~CListBox() override;

    // Places the list in pParent with the window id nID and asks
    // MeasureItem for the height of every item.
    bool Create(QWidget* pParent, int nID);

    int GetCount() const;
    void AddItems(int nCount);
    // Deletes nCount items from nFirst on; the marks of later items move up.
    void DeleteItems(int nFirst, int nCount);

    int GetItemHeight() const { return m_nItemHeight; }
    int GetTopIndex() const;
    // Scrolls so that nIndex is the top item, as far as the list can scroll;
    // an index beyond the items does nothing.
    void SetTopIndex(int nIndex);

    int GetSelCount() const;
    // The selected items, ascending, at most nMax of them.
    std::vector<int> GetSelItems(int nMax = 256) const;
    // The lowest selected item, or -1.
    int GetFirstSel() const;
    // nIndex -1 stands for every item.
    void SetSel(int nIndex, bool bSelect = true);

protected:
    virtual void DrawItem(const CDrawItemStruct& item) = 0;
    virtual int MeasureItem() = 0;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    std::vector<int> SelectedRows() const;

    class CModel;
    class CDelegate;

    CModel* m_pModel;
    int m_nItemHeight = 16;
};
