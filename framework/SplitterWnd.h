#pragma once

// A static splitter: a fixed grid of panes, one row or one column of them,
// each a view. The first rows (or columns) keep their ideal size when the
// window grows; the last takes the rest.

#include <QSplitter>

#include <functional>
#include <vector>

struct CCreateContext;
class CView;

class CSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // nRows x 1 or 1 x nCols panes; the splitter gets the window id nID.
    bool CreateStatic(QWidget* pParent, int nRows, int nCols, int nID);
    // Puts a view made by makeView into the pane; the view joins the
    // context's document.
    bool CreateView(int nRow, int nCol, const std::function<CView*()>& makeView,
                    const QSize& sizeIdeal, CCreateContext* pContext);
    template <class TView>
    bool CreateView(int nRow, int nCol, const QSize& sizeIdeal, CCreateContext* pContext)
    {
        return CreateView(
            nRow, nCol, [] { return new TView; }, sizeIdeal, pContext);
    }

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    QWidget* GetPane(int nRow, int nCol) const;
    // The window id of a pane: the splitter's id + row * 16 + column.
    int IdFromRowCol(int nRow, int nCol) const { return m_nID + nRow * 16 + nCol; }
    int GetID() const { return m_nID; }
    int GetViewCount() const;
    // Makes the next (or previous) pane's view the active view of the frame.
    void ActivateNext(bool bPrev);

protected:
    QSplitterHandle* createHandle() override;

private:
    int IndexOf(int nRow, int nCol) const;
    void ApplyIdealSizes();

    int m_nRows = 0;
    int m_nCols = 0;
    int m_nID = 0;
    std::vector<int> m_idealSizes;
};
