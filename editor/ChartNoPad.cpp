#include "editor/ChartNoPad.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/editing/SelectionEdits.h"
#include "core/settings/Settings.h"
#include "dialogs/DialogTemplates.h"
#include "editor/ChartListBox.h"
#include "editor/EditorHost.h"
#include "editor/VornakView.h"
#include "framework/DataExchange.h"
#include "framework/Edit.h"
#include "framework/Platform.h"

CChartNoPad::CChartNoPad(CVornakView& view) : CBaseDialog(IDD_CHART_NO_PAD, &view), m_view(view)
{
    setModal(false);
}

CChartNoPad::~CChartNoPad() = default;

void CChartNoPad::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STOCK_NO, m_nStockNo);
}

bool CChartNoPad::OnInitDialog()
{
    FitTitle();
    CBaseDialog::OnInitDialog();
    show();
    GotoDlgCtrl(GetDlgItem(IDC_STOCK_NO));
    return false;
}

int CChartNoPad::TitleWidth(const QString& strTitle)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(strTitle);
}

// Besides the title, a title bar holds an icon and up to three buttons,
// each about as wide as the bar is high, and the room a window manager
// leaves round them and the title: six bar heights in all.
void CChartNoPad::FitTitle()
{
    constexpr int kButtons = 6;
    const QMargins margins = CPlatform::Get().FrameMargins(this);
    const int nBarHeight = margins.top() > 0 ? margins.top() : fontMetrics().height() * 3 / 2;
    const int nWidth =
        TitleWidth(windowTitle()) + kButtons * nBarHeight - margins.left() - margins.right();
    if (width() < nWidth)
        setFixedWidth(nWidth);
}

void CChartNoPad::SelectNumber()
{
    GotoDlgCtrl(GetDlgItem(IDC_STOCK_NO));
}

// Each activation selects the number, so that the next one replaces it.
void CChartNoPad::changeEvent(QEvent* pEvent)
{
    CBaseDialog::changeEvent(pEvent);
    if (pEvent->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized())
        SelectNumber();
}

void CChartNoPad::OnOK()
{
    if (!UpdateData(true))
        return;
    if (CEdit* pEdit = GetEdit(IDC_STOCK_NO))
        pEdit->selectAll();
    // The window of the document may be closing, its view gone from it.
    if (!m_view.GetDocument() || !m_view.m_pChartList)
        return;
    CVornakDoc& doc = *m_view.GetDocument();
    if (doc.GetChartCount() >= CVornakDoc::kMaxChartSteps || m_nStockNo < 0 ||
        m_nStockNo >= doc.GetStockCount()) {
        CPlatform::Get().Beep(EBeep::Asterisk);
        return;
    }
    CChartListBox& list = *m_view.m_pChartList;
    const int p = list.GetFirstSel();
    const CSettings& settings = CurrentSettings();
    // Each step added from the pad is a step of the history.
    CDocEdit edit(doc);
    if (!InsertStepOfStock(doc, p, m_nStockNo,
                           {settings.m_nDefWait, settings.m_ptDefMove.x, settings.m_ptDefMove.y}))
        return;
    list.SetTopIndex(p != -1 ? p : list.GetCount() - 1);
    edit.Commit();
    // After the update, so that the step that was selected stays selected
    // even when it was the last.
    if (p != -1) {
        list.SetSel(-1, false);
        list.SetSel(p + 1);
    }
}

// A modeless pad is destroyed, not ended; the view's reference clears itself.
void CChartNoPad::OnCancel()
{
    hide();
    deleteLater();
}
