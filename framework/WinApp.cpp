/*
 * Holds the program together around one application object that owns the main window, the document
 * templates and the recent-file list, and answers the commands for them. File paths from the Open
 * dialog, the recent list and a later start all meet in OpenDocumentFile, while New goes straight
 * to the first template. A filter on the QApplication sees events before their targets do: it
 * activates the clicked view, turns clicks into help in help mode, and asks for idle refreshes.
 * The QApplication must exist before this object, and the recent list does nothing until
 * LoadStdProfileSettings has run.
 */
#include "framework/WinApp.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/Help.h"
#include "framework/Platform.h"
#include "framework/RecentFileList.h"
#include "framework/Resources.h"
#include "framework/ShellOpen.h"
#include "framework/Style.h"
#include "framework/View.h"

CWinApp* CWinApp::s_pApp = nullptr;

namespace {

// A menu or a tool button runs its command, which help mode turns into help.
bool IsCommandSource(QObject* pObject)
{
    if (qobject_cast<QMenuBar*>(pObject) || qobject_cast<QMenu*>(pObject))
        return true;
    // The command sits in the data of the button's default action. A tool button without one
    // counts as an ordinary widget, so clicking it in help mode shows help on the button itself.
    auto* pButton = qobject_cast<QToolButton*>(pObject);
    return pButton && pButton->defaultAction() && pButton->defaultAction()->data().isValid();
}

} // namespace

CWinApp::CWinApp()
{
    s_pApp = this;
    // Without a QApplication there is nothing to filter or style, so the object can still be made,
    // but clicks, help mode and idle requests from events do not work.
    if (qApp) {
        qApp->installEventFilter(this);
        CFrameworkStyle::Install();
    }
}

CWinApp::~CWinApp()
{
    // The order of the teardown matters. Documents close while the main window and the templates
    // still exist, and the open-request service goes before the main window it was given and
    // before the object its callback captures. The help window may already have died with its
    // parent; its QPointer is then null and the delete does nothing. s_pApp is cleared last, so
    // code run by these steps can still call Get().
    if (m_pToolkitTranslator)
        QCoreApplication::removeTranslator(m_pToolkitTranslator.get());
    if (qApp)
        qApp->removeEventFilter(this);
    CloseAllDocuments();
    m_pShellOpen.reset();
    delete m_pHelpWindow.data();
    m_pMainWnd.reset();
    m_templates.clear();
    if (s_pApp == this)
        s_pApp = nullptr;
}

const CCommandMap& CWinApp::GetCommandMap() const
{
    // Built on the first call and shared afterwards. It is chained to the base class's map; the
    // range entries give one handler a whole run of IDs, and the handler works out the entry from
    // the ID.
    static const auto s_map =
        CCommandMapOf<CWinApp>(&CCmdTarget::GetCommandMap())
            .On(Cmd::FileNew, &CWinApp::OnFileNew)
            .On(Cmd::FileOpen, &CWinApp::OnFileOpen)
            .OnRange(Cmd::FileMruFirst, Cmd::FileMruLast, &CWinApp::OnOpenRecentFile)
            .OnUpdateRange(Cmd::FileMruFirst, Cmd::FileMruLast, &CWinApp::OnUpdateRecentFileMenu)
            .On(Cmd::AppExit, &CWinApp::OnAppExit);
    return s_map;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    // The event loop's own result is dropped: the exit code is what ExitInstance returns, and the
    // recent list is written there, after the last event.
    QApplication::exec();
    return ExitInstance();
}

void CWinApp::SetMainWnd(std::unique_ptr<CFrameWnd> pMainWnd)
{
    m_pMainWnd = std::move(pMainWnd);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate)
{
    m_templates.push_back(std::move(pTemplate));
}

CDocumentUi* CWinApp::OpenDocumentFile(const QString& strPath)
{
    // Every template is asked whether the file is open, so a file is not opened twice, but a file
    // that is not open goes to the first template alone. With no templates the result is nullptr.
    for (const auto& pTemplate : m_templates)
        if (CDocumentUi* pOpen = pTemplate->FindOpenDocument(strPath)) {
            pOpen->ActivateFrame();
            return pOpen;
        }
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(strPath);
}

std::vector<CDocumentUi*> CWinApp::GetDocuments() const
{
    std::vector<CDocumentUi*> documents;
    for (const auto& pTemplate : m_templates)
        for (CDocumentUi* pDocUi : pTemplate->GetDocuments())
            documents.push_back(pDocUi);
    return documents;
}

bool CWinApp::SaveAllModified()
{
    // Stops at the first template that reports false; what earlier templates have saved by then
    // stays saved.
    for (const auto& pTemplate : m_templates)
        if (!pTemplate->SaveAllModified())
            return false;
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto& pTemplate : m_templates)
        pTemplate->CloseAllDocuments();
}

void CWinApp::LoadStdProfileSettings(int nMaxMru)
{
    m_pRecentFileList = std::make_unique<CRecentFileList>(
        Cmd::FileMruFirst, QStringLiteral("Recent File List"), nMaxMru);
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(const QString& strPath)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(strPath);
}

void CWinApp::UpdateRecentFileMenu(CFrameWnd* pFrame)
{
    if (m_pRecentFileList && pFrame)
        m_pRecentFileList->UpdateMenu(*pFrame);
}

bool CWinApp::InstallToolkitTranslation(const QString& strLanguage)
{
    // Dates, sizes and the desktop's names of file types follow the same language.
    QLocale::setDefault(QLocale(strLanguage));
    // The new translator is loaded before the old one is touched, so when loading fails the old
    // texts stay in use, although the default locale has already changed. For "ja" the file looked
    // for is qtbase_ja.
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(QStringLiteral("qtbase_") + strLanguage,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (m_pToolkitTranslator)
        QCoreApplication::removeTranslator(m_pToolkitTranslator.get());
    m_pToolkitTranslator = std::move(pTranslator);
    // Qt does not take ownership of an installed translator; the member keeps it alive until it is
    // replaced or the application ends.
    QCoreApplication::installTranslator(m_pToolkitTranslator.get());
    return true;
}

void CWinApp::SetDialogBkColor(const QColor& clrBack, const QColor& clrText)
{
    // Starts from the application's palette so that the roles not set here keep their colours. The
    // class name limits the change to QDialog and classes derived from it.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, clrBack);
    palette.setColor(QPalette::WindowText, clrText);
    palette.setColor(QPalette::Button, clrBack);
    palette.setColor(QPalette::ButtonText, clrText);
    QApplication::setPalette(palette, "QDialog");
}

CShellOpen& CWinApp::GetShellOpen()
{
    if (!m_pShellOpen)
        m_pShellOpen = std::make_unique<CShellOpen>();
    return *m_pShellOpen;
}

void CWinApp::EnableShellOpen()
{
    // Only a start that asked for the name serves: tests and tools that
    // make the application in their own process stay off the bus.
    if (m_pShellOpen && m_pShellOpen->GetState() == CShellOpen::EState::Primary)
        m_pShellOpen->Serve(m_pMainWnd.get(),
                            [this](const QStringList& paths) { OnShellOpen(paths); });
}

void CWinApp::RegisterShellFileTypes()
{
}

void CWinApp::OnShellOpen(const QStringList& paths)
{
    // A path that fails to open does not stop the ones after it. An empty list just brings the
    // window forward.
    for (const QString& strPath : paths)
        OpenDocumentFile(strPath);
    if (!m_pMainWnd || m_pMainWnd->IsDestroyed())
        return;
    // Clears the minimized bit alone, so a maximized window comes back maximized.
    m_pMainWnd->setWindowState(m_pMainWnd->windowState() & ~Qt::WindowMinimized);
    m_pMainWnd->show();
    m_pMainWnd->raise();
    m_pMainWnd->activateWindow();
}

void CWinApp::OnFileNew()
{
    // Calls the template directly, because an empty path means a new document and must not be
    // looked up among the open ones.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

bool CWinApp::DoPromptOpenFileName(QString& strPath)
{
    CFileDialogOptions options;
    options.m_strTitle = LoadString(Str::OpenFileTitle);
    options.m_bMustExist = true;
    // The filters come from the first template, the same one OpenDocumentFile uses for a file that
    // is not yet open.
    if (!m_templates.empty())
        options.m_filters = m_templates.front()->GetFilters();
    return CPlatform::Get().GetOpenFileName(m_pMainWnd.get(), options, strPath);
}

void CWinApp::OnFileOpen()
{
    QString strPath;
    if (DoPromptOpenFileName(strPath))
        OpenDocumentFile(strPath);
}

void CWinApp::OnOpenRecentFile(int nID)
{
    if (!m_pRecentFileList)
        return;
    // The ID counts from FileMruFirst: FileMruFirst + 2 is index 2, the third entry.
    int nIndex = nID - Cmd::FileMruFirst;
    QString strPath = m_pRecentFileList->GetPath(nIndex);
    if (strPath.isEmpty())
        return;
    // An entry that no longer opens leaves the list.
    if (!OpenDocumentFile(strPath))
        m_pRecentFileList->Remove(nIndex);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI& ui)
{
    ui.Enable(m_pRecentFileList && ui.GetID() - Cmd::FileMruFirst < m_pRecentFileList->GetCount());
}

void CWinApp::OnAppExit()
{
    // Closing the window, rather than quitting the loop, sends a close event that the window can
    // refuse.
    if (m_pMainWnd)
        m_pMainWnd->close();
}

CHelpWindow* CWinApp::GetHelpWindow() const
{
    // The pointer becomes null by itself when the window is deleted, and qobject_cast passes null
    // through, so callers get nullptr when there is no help window.
    return qobject_cast<CHelpWindow*>(m_pHelpWindow.data());
}

void CWinApp::WinHelp(int nContext)
{
    CHelpWindow* pHelp = GetHelpWindow();
    if (!pHelp) {
        pHelp = new CHelpWindow(m_pMainWnd.get());
        m_pHelpWindow = pHelp;
    }
    pHelp->ShowTopic(nContext);
    pHelp->show();
    pHelp->raise();
    pHelp->activateWindow();
}

void CWinApp::CloseHelp()
{
    if (CHelpWindow* pHelp = GetHelpWindow())
        pHelp->close();
}

void CWinApp::EnterHelpMode()
{
    // Qt stacks override cursors, so each set needs exactly one restore. This test and the one in
    // ExitHelpMode keep them paired when either is called twice.
    if (m_bHelpMode)
        return;
    m_bHelpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void CWinApp::ExitHelpMode()
{
    if (!m_bHelpMode)
        return;
    m_bHelpMode = false;
    QApplication::restoreOverrideCursor();
}

void CWinApp::RequestIdle()
{
    // Many events in a row share one refresh: the first starts a zero timer, and the rest return
    // here until it fires.
    if (m_bIdlePending)
        return;
    m_bIdlePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before OnIdle, so a request made during the refresh starts another round instead
        // of being lost.
        m_bIdlePending = false;
        OnIdle();
    });
}

void CWinApp::OnIdle()
{
    if (m_pMainWnd && !m_pMainWnd->IsDestroyed())
        m_pMainWnd->OnIdleUpdate();
    emit IdleUpdate();
}

void CWinApp::ActivateClickedView(QObject* pObject)
{
    // Climbs from the clicked widget to the nearest enclosing view. The climb ends at a window, so
    // a click in a dialog does not activate a view that happens to be the dialog's parent. Objects
    // that are not widgets end the loop at once.
    for (auto* pWidget = qobject_cast<QWidget*>(pObject); pWidget;
         pWidget = pWidget->parentWidget()) {
        if (auto* pView = qobject_cast<CView*>(pWidget)) {
            if (CFrameBase* pFrame = pView->GetParentFrame(); pFrame && !pView->IsActiveView())
                pFrame->SetActiveView(pView);
            return;
        }
        if (pWidget->isWindow())
            return;
    }
}

bool CWinApp::FilterHelpMode(QObject* pObject, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Help mode stays on here, so it is still set when the command runs.
        if (IsCommandSource(pObject))
            return false;
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        // Qt delivers a click to the native window object first and then to the widget. Letting
        // the first one pass is what brings the widget's own event here.
        if (!pWidget)
            return false;
        ExitHelpMode();
        // The widget never saw the press, so eventFilter must also drop the release that follows.
        m_bSwallowRelease = true;
        WinHelp(HelpContextOf(pWidget));
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
            ExitHelpMode();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool CWinApp::eventFilter(QObject* pObject, QEvent* pEvent)
{
    QEvent::Type type = pEvent->type();
    // Help mode comes first: a click it consumes must not activate a view as well.
    if (m_bHelpMode && FilterHelpMode(pObject, pEvent))
        return true;
    switch (type) {
    case QEvent::MouseButtonPress:
        ActivateClickedView(pObject);
        RequestIdle();
        break;
    case QEvent::MouseButtonRelease:
        if (m_bSwallowRelease) {
            m_bSwallowRelease = false;
            return true;
        }
        RequestIdle();
        break;
    // Refreshed directly, since the timer of RequestIdle would fire only after the shortcut had
    // been matched against old states.
    case QEvent::ShortcutOverride:
        // Shortcuts are matched right after this: their states must be fresh.
        if (m_pMainWnd && !m_pMainWnd->IsDestroyed())
            m_pMainWnd->UpdateCommandUi();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        RequestIdle();
        break;
    default:
        break;
    }
    return QObject::eventFilter(pObject, pEvent);
}
