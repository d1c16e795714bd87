#pragma once

// The editing view: the lower pane of a document window. A tool bar along
// its top and under it the stock list on the left and the chart list on the
// right. It serves every command of the Edit menu.

#include <QPointer>
#include <QStringList>

#include "framework/View.h"

class CChartListBox;
class CChartNoPad;
class CStockListBox;
class CToolBar;
class CVornakDoc;
class CVornakDocUi;

class CVornakView : public CView {
    Q_OBJECT
public:
    CVornakView();
    ~CVornakView() override;

    CVornakDoc* GetDocument() const;
    CVornakDocUi* GetVornakDocUi() const;

    // Adds one stock read from a cursor or icon file, before the selected
    // stock (which stays selected) or at the end. False when the pool is
    // full; true otherwise, with bRead telling whether the file could be
    // read. A file not read changes neither the pool nor the selection.
    bool AddStockFile(const QString& strPath, bool* pbRead = nullptr);
    // For files the readers refused: asks whether to convert those that can
    // be, showing the stocks, and on Yes adds each at its place (places[i]
    // for refused[i], a position in the pool as it is now, before any of
    // them is added), with the default hotspot, as one step of the history; so the
    // files of one drop stand in the drop's order. The selected stock stays
    // selected. Returns the files still not taken (all of them on No).
    QStringList OfferConversion(const QStringList& refused, const std::vector<int>& places);
    // Where a stock added now goes: before the first selected one, or at the end.
    int InsertionPlace() const;
    // "ｽﾄｯｸ追加" for the files chosen: cursor and icon files as they are,
    // the others (other images, and any picture Qt's image readers decode)
    // through the conversion's question, all as one undo step, in order at
    // the insertion place. The selected stock stays selected. Returns the
    // files not taken.
    QStringList AddStockFiles(const QStringList& paths);

    CStockListBox* m_pStockList = nullptr;
    CChartListBox* m_pChartList = nullptr;
    QPointer<CChartNoPad> m_pChartNoPad;

    CToolBar* GetToolBar() const { return m_pToolBar; }

    static constexpr int s_nToolBarId = 1;
    static constexpr int s_nStockListId = 2;
    static constexpr int s_nChartListId = 3;

protected:
    int OnCreate() override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, long lHint) override;
    void resizeEvent(QResizeEvent* pEvent) override;

    const CCommandMap& GetCommandMap() const override;

private:
    void Layout(int cx, int cy);
    void SyncLists();

    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI& ui);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI& ui);
    void OnExportCursor();
    void OnExportIcon();
    void OnUpdateOneStock(CCmdUI& ui);
    void OnNewStock();
    void OnAddStock();
    void OnDeleteStock();
    void OnEditStock();
    void OnCopyStockToChart();
    void OnUpdateAnyStock(CCmdUI& ui);
    void OnDeleteChartStep();
    void OnEditChartStep();
    void OnUpdateAnyChartStep(CCmdUI& ui);
    void OnChartNumberPad();
    void OnUpdateChartNumberPad(CCmdUI& ui);
    void OnProductionInfo();
    void ExportStock(bool bCursor);

    CToolBar* m_pToolBar = nullptr;
};

// Says which files were not added as stocks: one file by itself, several in
// one message. Nothing for an empty list.
void ReportUnreadStockFiles(QWidget* pOwner, const QStringList& paths);
