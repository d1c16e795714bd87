#pragma once

// The editor started in-process with a document open and its editing view
// active, and helpers that click, type and drop on its lists as a user does.

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include "../shell/ShellTestUtil.h"
#include "document/VornakDocUi.h"
#include "editor/ChartListBox.h"
#include "editor/StockListBox.h"

// Stocks are told apart by their hotspot x: stock "P" of PQRST has x 0.
class CEditorShell : public CShell {
public:
    // A document of nStocks stocks and nSteps steps (step i shows stock i
    // modulo the pool), with the editing view clicked into.
    bool Open(int nStocks, int nSteps)
    {
        CVornakDoc doc;
        for (int i = 0; i < nStocks; ++i) {
            auto pStock = std::make_unique<CStock>();
            pStock->SetHotspot(static_cast<int16_t>(i), 0);
            for (int y = 0; y <= i % 32; ++y)
                pStock->SetPixel(i % 32, y, {false, false});
            doc.InsertStock(-1, std::move(pStock));
        }
        for (int i = 0; i < nSteps; ++i) {
            auto pStep = std::make_unique<CChartStep>();
            pStep->SetStock(doc.GetStock(nStocks ? i % nStocks : 0));
            pStep->SetWait(static_cast<uint8_t>(i + 1));
            doc.InsertChartStep(-1, std::move(pStep));
        }
        const QString strPath = PathOf("document.vx");
        if (!doc.OnSaveDocument(EncodePath(strPath)) || !Start(strPath))
            return false;
        ClickInto(View()->GetToolBar());
        return ActiveChild()->GetActiveView() == View();
    }

    CVornakView* View() const { return ActiveChild()->GetVornakView(); }
    CVornakDoc& Doc() const { return *ActiveVornakDoc(); }
    CStockListBox& Stocks() const { return *View()->m_pStockList; }
    CChartListBox& Chart() const { return *View()->m_pChartList; }

    // The stocks by hotspot x, in pool order: "0,1,2".
    QString StockOrder() const
    {
        QStringList ids;
        for (int i = 0; i < Doc().GetStockCount(); ++i)
            ids << QString::number(Doc().GetStock(i)->GetHotspotX());
        return ids.join(QLatin1Char(','));
    }
    // The steps by wait.
    QString StepOrder() const
    {
        QStringList ids;
        for (int i = 0; i < Doc().GetChartCount(); ++i)
            ids << QString::number(Doc().GetChartStep(i)->GetWait());
        return ids.join(QLatin1Char(','));
    }
    static std::vector<int> Selection(const CListBox& list) { return list.GetSelItems(256); }

    // A point inside item nItem, or nRow rows from its top.
    static QPoint ItemPoint(const CListBox& list, int nItem, int nRow = 17)
    {
        return QPoint(40, (nItem - list.GetTopIndex()) * list.GetItemHeight() + nRow);
    }
    static void Click(CListBox& list, int nItem, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, ItemPoint(list, nItem));
        QCoreApplication::processEvents();
    }
    static void MoveTo(CListBox& list, const QPoint& pt, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, pt, list.viewport()->mapToGlobal(pt), Qt::NoButton,
                         Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(list.viewport(), &move);
    }
    // Points at the boundary and clicks there.
    static void ClickBoundary(CListBox& list, int y, Qt::KeyboardModifiers modifiers = {})
    {
        MoveTo(list, QPoint(40, y), modifiers);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, QPoint(40, y));
        QCoreApplication::processEvents();
    }
    // Drops local files on a widget, as a file manager does.
    static void Drop(QWidget* pTarget, const QStringList& paths, QPoint pt = QPoint(20, 20))
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& strPath : paths)
            urls << QUrl::fromLocalFile(strPath);
        data.setUrls(urls);
        QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pTarget, &enter);
        QDropEvent drop(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pTarget, &drop);
        QCoreApplication::processEvents();
    }

    // A cursor file of one 32 x 32 image, hotspot (5, 9), written by a stock.
    QString WriteCursorFile(const char* pszName)
    {
        CStock stock;
        stock.SetHotspot(5, 9);
        stock.SetPixel(3, 3, {false, false});
        const QString strPath = PathOf(pszName);
        QTEST_ASSERT(stock.WriteCursorFile(EncodePath(strPath), 0));
        return strPath;
    }
    QString WriteIconFile(const char* pszName)
    {
        CStock stock;
        const QString strPath = PathOf(pszName);
        QTEST_ASSERT(stock.WriteIconFile(EncodePath(strPath), 0));
        return strPath;
    }
    QString WriteJunk(const char* pszName)
    {
        const QString strPath = PathOf(pszName);
        QFile file(strPath);
        QTEST_ASSERT(file.open(QIODevice::WriteOnly));
        file.write("not a cursor");
        return strPath;
    }
    // Answers the next modal dialog with a handler.
    void OnDialog(std::function<int(QDialog&)> handler)
    {
        m_platform.m_modalHandlers.push_back(std::move(handler));
    }
    bool Run(int nID) { return Frame()->OnCommand(nID); }
};
