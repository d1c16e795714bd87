/*
 * Paints the document's stocks as a list and turns moves, copies, file drops, hotspot changes and
 * deletions into document edits. Those that work on the selection take it first and leave when it
 * is empty. Changes run inside a CDocEdit, whose Commit says whether there is anything to keep; an
 * edit opened within another joins it, which makes a drop of many files one step. External editing
 * is handed to CExternalStockEdit.
 */
#include "editor/StockListBox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "dialogs/ChoiceDialog.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/HotspotDialog.h"
#include "document/StockDraw.h"
#include "editor/EditorHost.h"
#include "editor/ExternalStockEdit.h"
#include "editor/NewStock.h"
#include "editor/VornakView.h"
#include "framework/DocumentUi.h"
#include "framework/Help.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "resources/Resource.h"
#include "xcursor/XCursorReading.h"

QStringList DroppedFiles(const QMimeData* pData)
{
    QStringList paths;
    if (!pData)
        return paths;
    // Links that are not local files are skipped. An empty list is what makes the drag and drop
    // handlers refuse the data.
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

CStockListBox::CStockListBox(CVornakView& view) : CEditListBox(view)
{
    setObjectName(QStringLiteral("stockList"));
    SetHelpContext(this, HelpCtx::StockList);
    setAcceptDrops(true);
}

CStockListBox::~CStockListBox() = default;

int CStockListBox::ElementCount() const
{
    return GetDocument()->GetStockCount();
}

int CStockListBox::DeleteCommand() const
{
    return Cmd::DeleteStock;
}

void CStockListBox::PaintElement(QPainter& dc, int nIndex, const QRect& rcItem, int y, int x1)
{
    const CVornakDoc& doc = *GetDocument();
    const CStock* pStock = doc.GetStock(nIndex);
    DrawStock(*pStock, dc, x1 + 1, rcItem.top() + 1);
    const int x2 = x1 + doc.GetImageWidth();
    // A hotspot at x 5, y 12 reads "05x12". nIndex must be a valid position, as the stock is used
    // without a check.
    TextOut(dc, x2 + 4, y,
            QString::asprintf("%02dx%02d", pStock->GetHotspotX(), pStock->GetHotspotY()));
}

void CStockListBox::MoveSelectedTo(int b)
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return;
    // A move onto the selection's own place changes nothing: no step.
    CDocEdit edit(*GetDocument());
    MoveStocksTo(*GetDocument(), selection, b);
    // The marked rows may now hold other stocks, so the selection is dropped rather than left on
    // the old positions.
    SetSel(-1, false);
    edit.Commit();
}

void CStockListBox::CopySelectedTo(int b)
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return;
    CVornakDoc& doc = *GetDocument();
    CDocEdit edit(doc);
    edit.Commit(CopyStocksTo(doc, selection, b) > 0);
}

CFileStatus CStockListBox::ReadStockFile(int nPos, const QString& strPath)
{
    CVornakDoc& doc = *GetDocument();
    // Named ".cur", a cursor file; anything else, an icon file.
    const bool bCursor = FileKindFromName(strPath.toStdString()) == EFileKind::Cursor;
    std::unique_ptr<CStock> pStock;
    const CFileStatus status =
        ReadNewStock(strPath, bCursor, doc.GetImageWidth(), doc.GetImageHeight(), pStock);
    // The edit is opened only after the file has been read, so an unreadable file leaves the
    // document untouched.
    if (!status)
        return status;
    CDocEdit edit(doc);
    const bool bInserted = doc.InsertStock(nPos, std::move(pStock));
    edit.Commit(bInserted);
    // The document can refuse a stock that was read without trouble; the caller gets that as a
    // failure too.
    return bInserted ? status : CFileStatus::Fail(EFileCause::Other);
}

QStringList CStockListBox::ReadDroppedFiles(const QStringList& paths, std::vector<int>& places)
{
    QStringList notRead;
    // The first selected row is where the files go, and -1 means the end.
    int p = GetFirstSel();
    for (const QString& strPath : paths) {
        // Reading happens inside the condition, so at kMaxStocks a file is neither tried nor
        // listed as unread.
        if (GetDocument()->GetStockCount() < CVornakDoc::kMaxStocks && !ReadStockFile(p, strPath)) {
            notRead << strPath;
            places.push_back(p != -1 ? p : GetDocument()->GetStockCount());
        }
        // The place advances after a failure too. With row 3 selected and files A, B and C, A goes
        // to 3, an unreadable B is noted for 4 and C goes to 5, so a converted B put in at 4
        // stands between them.
        if (p != -1)
            ++p;
    }
    return notRead;
}

void CStockListBox::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CStockListBox::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

// The whole drop is one step, converted files included; any name is tried.
void CStockListBox::dropEvent(QDropEvent* pEvent)
{
    const QStringList paths = DroppedFiles(pEvent->mimeData());
    if (paths.isEmpty()) {
        pEvent->ignore();
        return;
    }
    pEvent->acceptProposedAction();
    // An X cursor file holds a whole animation: it opens as a document.
    QStringList stockFiles;
    for (const QString& strPath : paths) {
        IEditorHost* pHost = IEditorHost::Get();
        // These are imported before the edit below is opened, so they are no part of this
        // document's step. Without a host they are tried like the other files.
        if (pHost && IsXCursorFile(EncodePath(strPath)))
            pHost->ImportXCursorFile(strPath);
        else
            stockFiles << strPath;
    }
    if (stockFiles.isEmpty())
        return;
    QStringList notTaken;
    {
        CDocEdit edit(*GetDocument());
        std::vector<int> places;
        const QStringList notRead = ReadDroppedFiles(stockFiles, places);
        notTaken = GetView().OfferConversion(notRead, places);
        edit.Commit(false); // each file's own edit joined this one
    }
    // Outside the block, so the edit is closed before the user is told.
    ReportUnreadStockFiles(this, notTaken);
}

bool CStockListBox::EditSelectedHotspots()
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return false;
    CVornakDoc& doc = *GetDocument();
    CHotspotDialog dialog(CStock::kSide, this);
    // The dialog starts from the first selected stock, but its answer is set on the whole
    // selection. The edit is opened after OK, so that Cancel leaves no step.
    const CStock* pFirst = doc.GetStock(selection.front());
    dialog.m_nX = pFirst->GetHotspotX();
    dialog.m_nY = pFirst->GetHotspotY();
    if (dialog.DoModal() != IDOK)
        return false;
    CDocEdit edit(doc);
    SetHotspots(doc, selection, dialog.m_nX, dialog.m_nY);
    edit.Commit();
    return true;
}

void CStockListBox::DeleteSelectedStocks()
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return;
    CVornakDoc& doc = *GetDocument();
    // Stocks that no chart step uses are deleted without a question.
    EStockDeletion how = EStockDeletion::All;
    if (AnyStockInChart(doc, selection)) {
        CChoiceDialog question(IDD_STOCK_DELETE, this);
        int nAnswer = question.DoModal();
        if (nAnswer != IDC_DELETE_ALL && nAnswer != IDC_DELETE_UNUSED)
            return;
        // The cast needs EStockDeletion's values to equal the two button ids; the check above
        // keeps out other answers, such as closing the dialog.
        how = static_cast<EStockDeletion>(nAnswer);
    }
    CDocEdit edit(doc);
    const bool bDeleted = DeleteStocks(doc, selection, how) > 0;
    SetSel(-1, false);
    edit.Commit(bDeleted);
}

void CStockListBox::OnDoubleClick(Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ShiftModifier)) {
        EditSelectedHotspots();
        return;
    }
    IEditorHost* pHost = IEditorHost::Get();
    // A missing host falls through to EditStockExternally, which then does nothing.
    if (pHost && pHost->IsStockEditUnavailable()) {
        CPlatform::Get().MessageBox(this, LoadString(Str::NoStockEditOnThisSystem), AppTitle(),
                                    EMessageIcon::Stop, EMessageButtons::Ok);
        return;
    }
    EditStockExternally();
}

void CStockListBox::EditStockExternally()
{
    IEditorHost* pHost = IEditorHost::Get();
    if (!pHost)
        return;
    // The flag is passed on rather than tested, so a call that does not come from a double click
    // still starts the edit.
    CExternalStockEdit(pHost->GetSettings(), this)
        .EditSelection(*GetDocument(), GetSelection(), pHost->IsStockEditUnavailable());
}
