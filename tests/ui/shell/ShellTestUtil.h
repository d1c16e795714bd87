#pragma once

// The whole editor started in-process on the offscreen platform, with the
// platform double answering for the user, and helpers that drive menus,
// keys and clicks the way a user does.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include <memory>

#include "FakePlatform.h"
#include "TestUtil.h"
#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "core/document/VornakDoc.h"
#include "editor/2SplitterView.h"
#include "editor/VornakView.h"
#include "framework/DocumentUi.h"
#include "framework/RecentFileList.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"

inline QString Q(const char* psz)
{
    return QString::fromUtf8(psz);
}

class CShell {
public:
    CFakePlatform m_platform;
    CScratchDir m_dir;
    std::unique_ptr<CVornakApp> m_pApp;

    CShell()
    {
        // The recent files of this run stay in the scratch folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path("config")));
    }
    ~CShell() { Stop(); }

    // Starts the editor as it starts from a command line.
    // The arguments, when given, are the line as the system split it.
    bool Start(const QString& strCmdLine = QString(), const QStringList& arguments = {})
    {
        m_pApp = std::make_unique<CVornakApp>();
        m_pApp->SetSettingsPath(IniPath());
        m_pApp->SetCommandLine(strCmdLine);
        m_pApp->SetArguments(arguments);
        bool bOk = m_pApp->InitInstance();
        if (bOk) {
            Frame()->activateWindow();
            if (!QTest::qWaitForWindowExposed(Frame()))
                return false;
            QCoreApplication::processEvents();
        }
        return bOk;
    }
    // The end of the run: the window closes without questions when nothing is modified.
    void Stop()
    {
        if (!m_pApp)
            return;
        if (CFrameWnd* pFrame = m_pApp->GetMainWnd(); pFrame && !pFrame->IsDestroyed()) {
            m_pApp->CloseAllDocuments();
            pFrame->close();
        }
        m_pApp->ExitInstance();
        m_pApp.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string IniPath() const { return m_dir.Path("pomrel.ini"); }
    QString PathOf(const char* pszName) const
    {
        return QString::fromStdString(m_dir.Path(pszName));
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_pApp->GetMainWnd()); }
    std::vector<CMDIChildWnd*> Children() const
    {
        // Windows that are closing are gone for the user already.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Frame()->GetChildren();
    }
    C2SplitterView* ActiveChild() const
    {
        return dynamic_cast<C2SplitterView*>(Frame()->MDIGetActive());
    }
    CDocumentUi* ActiveDoc() const
    {
        C2SplitterView* pChild = ActiveChild();
        return pChild ? pChild->GetDocumentUi() : nullptr;
    }
    CVornakDoc* ActiveVornakDoc() const
    {
        CDocumentUi* pDocUi = ActiveDoc();
        return pDocUi ? static_cast<CVornakDoc*>(pDocUi->GetDocument()) : nullptr;
    }

    // The enabled state as the user sees it: after the idle refresh.
    bool IsEnabled(int nID) const
    {
        Frame()->UpdateCommandUi();
        QAction* pAction = Frame()->FindCommandAction(nID);
        return pAction && pAction->isEnabled();
    }
    bool IsChecked(int nID) const
    {
        Frame()->UpdateCommandUi();
        QAction* pAction = Frame()->FindCommandAction(nID);
        return pAction && pAction->isChecked();
    }

    // The menu-bar popup that holds nID, in the menu shown now.
    QMenu* PopupOf(int nID) const
    {
        QAction* pAction = Frame()->FindCommandAction(nID);
        for (QAction* pTop : Frame()->menuBar()->actions())
            if (pTop->menu() && pAction && pTop->menu()->actions().contains(pAction))
                return pTop->menu();
        return nullptr;
    }
    // Opens the popup from the menu bar and clicks the item. False when the
    // item is not in the menu shown or is disabled (the menu is then closed).
    bool ChooseMenuItem(int nID)
    {
        QMenu* pMenu = PopupOf(nID);
        if (!pMenu)
            return false;
        QMenuBar* pBar = Frame()->menuBar();
        QTest::mouseClick(pBar, Qt::LeftButton, {},
                          pBar->actionGeometry(pMenu->menuAction()).center());
        if (!QTest::qWaitFor([pMenu] { return pMenu->isVisible(); }, 2000))
            return false;
        QAction* pAction = Frame()->FindCommandAction(nID);
        bool bEnabled = pAction->isEnabled();
        QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAction).center());
        if (pMenu->isVisible())
            pMenu->hide();
        QCoreApplication::processEvents();
        return bEnabled;
    }
    // A key on the focus widget of the main window, as a user types it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Shortcuts go to the window with the focus: the main frame's own, not a child window's.
        if (QGuiApplication::focusWindow() != Frame()->windowHandle()) {
            Frame()->activateWindow();
            bool bActive = QTest::qWaitFor(
                [this] { return QGuiApplication::focusWindow() == Frame()->windowHandle(); });
            QTEST_ASSERT(bActive);
        }
        QWidget* pTarget = Frame()->focusWidget();
        QTest::keyClick(pTarget ? pTarget : Frame(), key, modifiers);
        QCoreApplication::processEvents();
    }
    void ClickInto(QWidget* pWidget)
    {
        QTest::mouseClick(pWidget, Qt::LeftButton, {}, pWidget->rect().center());
        QCoreApplication::processEvents();
    }

    // A real document file, written by the document itself.
    QString WriteDocument(const char* pszName, int nStocks = 0, int nSteps = 0)
    {
        CVornakDoc doc;
        for (int i = 0; i < nStocks; ++i)
            doc.InsertStock(-1, std::make_unique<CStock>());
        for (int i = 0; i < nSteps; ++i) {
            auto pStep = std::make_unique<CChartStep>();
            pStep->SetStock(doc.GetStock(0));
            doc.InsertChartStep(-1, std::move(pStep));
        }
        QString strPath = PathOf(pszName);
        CFileStatus status = doc.OnSaveDocument(EncodePath(strPath));
        QTEST_ASSERT(status);
        return strPath;
    }
    // Says how the user answers the next message box.
    void Answer(int nAnswer) { m_platform.m_messageAnswers.push_back(nAnswer); }
    void AnswerFile(const QString& strPath) { m_platform.m_fileAnswers.push_back(strPath); }
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const CShownMessage& message : m_platform.m_messages)
            texts << message.m_strText;
        return texts;
    }
};
