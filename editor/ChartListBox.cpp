/*
 * Shows the document's chart as a list and applies the user's edits to the selected steps. Items
 * are read from the document by index when painted. Each edit takes the selection, does nothing if
 * it is empty, opens a CDocEdit before changing the chart and commits it afterwards, so that one
 * action on several steps is one undo step.
 */
#include "editor/ChartListBox.h"

#include <QPainter>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "dialogs/ChartEditDialog.h"
#include "document/StockDraw.h"
#include "framework/Help.h"
#include "framework/Platform.h"
#include "resources/Resource.h"

CChartListBox::CChartListBox(CVornakView& view) : CEditListBox(view)
{
    setObjectName(QStringLiteral("chartList"));
    SetHelpContext(this, HelpCtx::ChartList);
}

CChartListBox::~CChartListBox() = default;

int CChartListBox::ElementCount() const
{
    return GetDocument()->GetChartCount();
}

int CChartListBox::DeleteCommand() const
{
    return Cmd::DeleteChartStep;
}

// A step whose stock is missing shows as an empty item.
bool CChartListBox::HasContents(int nIndex) const
{
    const CChartStep* pStep = GetDocument()->GetChartStep(nIndex);
    return pStep && pStep->GetStock();
}

// Needs an item for which HasContents is true, since neither the step nor its stock is checked for
// null.
void CChartListBox::PaintElement(QPainter& dc, int nIndex, const QRect& rcItem, int y, int x1)
{
    const CVornakDoc& doc = *GetDocument();
    const CChartStep* pStep = doc.GetChartStep(nIndex);
    const CStock* pStock = pStep->GetStock();
    DrawStock(*pStock, dc, x1 + 1, rcItem.top() + 1);
    const int x2 = x1 + pStock->GetWidth();
    // Stock 4 with wait 10 and move 0, -3 reads "  4,10, 0x-3"; the padding lines the columns up.
    TextOut(dc, x2 + 2, y,
            QString::asprintf("%3d,%2d,%2dx%2d", doc.FindStock(pStock), pStep->GetWait(),
                              pStep->GetMoveX(), pStep->GetMoveY()));
}

void CChartListBox::MoveSelectedTo(int b)
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return;
    // A move onto the selection's own place changes nothing: no step.
    CDocEdit edit(*GetDocument());
    MoveChartStepsTo(*GetDocument(), selection, b);
    // Marks belong to positions, and after the move those hold other steps.
    SetSel(-1, false);
    edit.Commit();
}

void CChartListBox::CopySelectedTo(int b)
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return;
    CVornakDoc& doc = *GetDocument();
    CDocEdit edit(doc);
    // Counts as a change only if at least one step was copied.
    edit.Commit(CopyChartStepsTo(doc, selection, b) > 0);
}

bool CChartListBox::EditSelectedSteps()
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return false;
    CVornakDoc& doc = *GetDocument();
    // The first selected step supplies the dialog's starting values for the whole selection.
    const CChartStep* pFirst = doc.GetChartStep(selection.front());
    CChartEditDialog dialog(this);
    dialog.m_nWait = pFirst->GetWait();
    dialog.m_nMoveX = pFirst->GetMoveX();
    dialog.m_nMoveY = pFirst->GetMoveY();
    if (dialog.DoModal() != IDOK)
        return false;
    // Opened only after the dialog is confirmed, so cancelling leaves the undo snapshot alone.
    CDocEdit edit(doc);
    // The lock flags are statics of the dialog class and so outlast this dialog object.
    EditChartSteps(doc, selection,
                   {dialog.m_nWait, dialog.m_nMoveX, dialog.m_nMoveY,
                    CChartEditDialog::s_bLockWait != 0, CChartEditDialog::s_bLockMoveX != 0,
                    CChartEditDialog::s_bLockMoveY != 0});
    edit.Commit();
    return true;
}

void CChartListBox::DeleteSelectedSteps()
{
    const CSelection selection = GetSelection();
    if (selection.empty())
        return;
    CDocEdit edit(*GetDocument());
    DeleteChartSteps(*GetDocument(), selection);
    edit.Commit();
}

void CChartListBox::OnDoubleClick(Qt::KeyboardModifiers)
{
    EditSelectedSteps();
}
