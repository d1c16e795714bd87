// Command routing of the framework on its own: the chain from the active
// view to the application, update handlers, and commands that are not run
// while disabled.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "FakePlatform.h"
#include "framework/CreateContext.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/MDIChildWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Resources.h"
#include "framework/SplitterWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

namespace {

// Commands served by more or fewer of the chain's targets.
enum : int {
    // Each of the first four commands drops the front-most target that served the one before, so
    // the name in the log shows how far along the chain a command had to go.
    kAll = 40001, // view, child frame, main frame, application
    kFrames,      // child frame, main frame, application
    kMain,        // main frame, application
    kApp,         // application
    kNobody,      // no handler anywhere
    kGated,       // the view serves it; the main frame's update handler decides
    kChecked,     // checked by the view's update handler
};

// Shared by the handlers of the four target classes: each appends its own name, so the list shows
// who ran and in what order. init() empties it before each test.
QStringList g_log;

// Two of these sit in one child window and share a command map; only the name tells in the log
// which of them was active.
class CLogView : public CView {
public:
    explicit CLogView(const QString& strName) : m_strName(strName) {}
    QString m_strName;

protected:
    const CCommandMap& GetCommandMap() const override
    {
        // Built once per class and linked to the base class's map, so commands not listed here can
        // still be found there. kChecked has an update handler but no command handler, which
        // leaves it disabled even when checked.
        static const auto s_map = CCommandMapOf<CLogView>(&CView::GetCommandMap())
                                      .On(kAll, &CLogView::OnAll)
                                      .On(kGated, &CLogView::OnAll)
                                      .OnUpdate(kChecked, &CLogView::OnUpdateChecked);
        return s_map;
    }

private:
    void OnAll() { g_log << m_strName; }
    // The answer depends on the view asked: the same command is checked with the lower view active
    // and unchecked with the upper.
    void OnUpdateChecked(CCmdUI& ui) { ui.SetCheck(m_strName == QLatin1String("lower")); }
};

class CLogChild : public CMDIChildWnd {
protected:
    // Puts two views, one above the other, into a splitter. The context is passed on to both, and
    // the first step that fails returns false before the splitter becomes the window's widget.
    bool OnCreateClient(CCreateContext& context) override
    {
        if (!m_splitter.CreateStatic(this, 2, 1, 59648) ||
            !m_splitter.CreateView(
                0, 0, [] { return new CLogView(QStringLiteral("upper")); }, QSize(100, 50),
                &context) ||
            !m_splitter.CreateView(
                1, 0, [] { return new CLogView(QStringLiteral("lower")); }, QSize(100, 50),
                &context))
            return false;
        setWidget(&m_splitter);
        return true;
    }
    const CCommandMap& GetCommandMap() const override
    {
        static const auto s_map = CCommandMapOf<CLogChild>(&CMDIChildWnd::GetCommandMap())
                                      .On(kAll, &CLogChild::OnAny)
                                      .On(kFrames, &CLogChild::OnAny);
        return s_map;
    }

public:
    // The splitter is a member, not a heap object. Taking it out first keeps the window from still
    // holding it as its widget while the member is destroyed.
    ~CLogChild() override { setWidget(nullptr); }
    CSplitterWnd m_splitter;

private:
    void OnAny() { g_log << QStringLiteral("child"); }
};

class CLogMainFrame : public CMDIFrameWnd {
public:
    // Answers the update request for kGated. A test flips it to change the command's state without
    // any notice to the frame.
    bool m_bGateOpen = false;

protected:
    const CCommandMap& GetCommandMap() const override
    {
        // kGated has only an update handler here and its command handler in the view, so whether
        // it is enabled and who runs it are settled by different targets.
        static const auto s_map = CCommandMapOf<CLogMainFrame>(&CMDIFrameWnd::GetCommandMap())
                                      .On(kAll, &CLogMainFrame::OnAny)
                                      .On(kFrames, &CLogMainFrame::OnAny)
                                      .On(kMain, &CLogMainFrame::OnAny)
                                      .OnUpdate(kGated, &CLogMainFrame::OnUpdateGated);
        return s_map;
    }

private:
    void OnAny() { g_log << QStringLiteral("main"); }
    void OnUpdateGated(CCmdUI& ui) { ui.Enable(m_bGateOpen); }
};

class CLogApp : public CWinApp {
protected:
    const CCommandMap& GetCommandMap() const override
    {
        static const auto s_map = CCommandMapOf<CLogApp>(&CWinApp::GetCommandMap())
                                      .On(kAll, &CLogApp::OnAny)
                                      .On(kFrames, &CLogApp::OnAny)
                                      .On(kMain, &CLogApp::OnAny)
                                      .On(kApp, &CLogApp::OnAny);
        return s_map;
    }

private:
    void OnAny() { g_log << QStringLiteral("app"); }
};

// A document without content or commands of its own: it only takes its place in the chain.
class CPlainDoc : public CDocument {
public:
    void Serialize(CArchive&) override {}
};

constexpr int kFrameRes = 9001;
constexpr int kChildRes = 9002;

// Sets up what the frame and the child load by resource number, so it must run before LoadFrame
// and before a document is opened.
void RegisterTestResources()
{
    auto items = [](std::initializer_list<int> ids) {
        std::vector<CMenuItem> list;
        for (int nID : ids)
            list.push_back(CMenuItem{nID, QStringLiteral("item %1").arg(nID), {}, false});
        return list;
    };
    CResources::SetString(kFrameRes, QStringLiteral("Test"));
    // Seven fields parted by line breaks, as in an MFC document template string. The leading break
    // makes the first field empty.
    CResources::SetString(kChildRes, QStringLiteral("\nDoc\nDoc\nTest (*.t)\n.t\nT\nT"));
    // kGated and kChecked are only in the child's menu below, so their tests open a child before
    // looking up the action.
    CResources::SetMenu(kFrameRes,
                        {CMenuItem{0, QStringLiteral("&Main"),
                                   items({kAll, kFrames, kMain, kApp, kNobody}), false}});
    CResources::SetMenu(
        kChildRes,
        {CMenuItem{0, QStringLiteral("&Doc"),
                   items({kAll, kFrames, kMain, kApp, kNobody, kGated, kChecked}), false}});
    CResources::SetAccelerators(kFrameRes, {{QKeySequence(Qt::CTRL | Qt::Key_G), kGated}});
}

} // namespace

// init() builds a fresh application, frame and template for each test, and cleanup() takes them
// down. The tests trigger a menu action, a shortcut or OnCommand and compare g_log with the names
// expected, or look at the action's state.
class CCommandRoutingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // cleanup() closes the last window after each test; without this Qt could take that as the
        // end of the program and quit.
        QApplication::setQuitOnLastWindowClosed(false);
        RegisterTestResources();
    }
    void init();
    void cleanup();

    void chainOrder();
    void firstTargetWithAHandlerRuns_data();
    void firstTargetWithAHandlerRuns();
    void withoutDocumentTheFramesServe();
    void disabledCommandsDoNotRun();
    void checksReachTheActions();

private:
    CLogChild* OpenChild();
    // A disabled QAction ignores trigger(), so the caller refreshes the state first where it may
    // be out of date. The id must be in a menu now in use, as the result is not checked for null.
    void Trigger(int nID) { m_pFrame->FindCommandAction(nID)->trigger(); }

    std::unique_ptr<CFakePlatform> m_pPlatform;
    std::unique_ptr<CLogApp> m_pApp;
    // Not owned: the application holds the frame, so this is valid only from init() until
    // cleanup() destroys the application.
    CLogMainFrame* m_pFrame = nullptr;
};

// The platform is made before the application and outlives it in cleanup(). The raw frame pointer
// is taken before ownership moves to the application.
void CCommandRoutingTest::init()
{
    g_log.clear();
    m_pPlatform = std::make_unique<CFakePlatform>();
    m_pApp = std::make_unique<CLogApp>();
    m_pApp->AddDocTemplate(std::make_unique<CDocTemplate>(
        kChildRes, [] { return std::make_unique<CPlainDoc>(); }, [] { return new CLogChild; },
        nullptr));
    auto pFrame = std::make_unique<CLogMainFrame>();
    m_pFrame = pFrame.get();
    m_pApp->SetMainWnd(std::move(pFrame));
    QVERIFY(m_pFrame->LoadFrame(kFrameRes));
    m_pFrame->show();
    // Shortcuts reach only the active window, so the key presses in the tests need this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_pFrame));
}

void CCommandRoutingTest::cleanup()
{
    m_pApp.reset();
    m_pPlatform.reset();
    // Windows waiting for deferred deletion go now and do not live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends the New command straight to the application. Gives null when no CLogChild is active
// afterwards.
CLogChild* CCommandRoutingTest::OpenChild()
{
    m_pApp->OnCmdMsg(57600, nullptr); // New
    return dynamic_cast<CLogChild*>(m_pFrame->MDIGetActive());
}

void CCommandRoutingTest::chainOrder()
{
    CLogChild* pChild = OpenChild();
    QVERIFY(pChild);
    auto* pUpper = static_cast<CView*>(pChild->m_splitter.GetPane(0, 0));
    CDocumentUi* pDoc = pUpper->GetDocumentUi();
    // From the innermost target to the outermost. The document and its template take part although
    // they have no handlers for these commands.
    std::vector<CCmdTarget*> expected = {pUpper, pDoc,     &pDoc->GetDocTemplate(),
                                         pChild, m_pFrame, m_pApp.get()};
    QVERIFY(m_pFrame->GetCommandChain() == expected);
    QCOMPARE(pChild->GetActiveView(), pUpper);
}

void CCommandRoutingTest::firstTargetWithAHandlerRuns_data()
{
    QTest::addColumn<int>("nID");
    QTest::addColumn<QString>("strUpper");   // upper view active
    QTest::addColumn<QString>("strLower");   // after a click into the lower view
    QTest::addColumn<QString>("strNoChild"); // with no document window
    // The cast is needed because the column holds an int and QTest does not accept the enum's own
    // type for it.
    QTest::newRow("all") << int(kAll) << "upper"
                         << "lower"
                         << "main";
    QTest::newRow("frames") << int(kFrames) << "child"
                            << "child"
                            << "main";
    QTest::newRow("main") << int(kMain) << "main"
                          << "main"
                          << "main";
    QTest::newRow("app") << int(kApp) << "app"
                         << "app"
                         << "app";
}

void CCommandRoutingTest::firstTargetWithAHandlerRuns()
{
    QFETCH(int, nID);
    QFETCH(QString, strUpper);
    QFETCH(QString, strLower);
    QFETCH(QString, strNoChild);
    // One command goes out three times: without a child, with the upper view active, and after a
    // click into the lower. For kAll the log reads main, upper, lower. A refresh precedes the
    // first two, as a disabled action would not trigger. The third has none: the target is looked
    // up when the command runs, not when the menu was last updated.
    m_pFrame->UpdateCommandUi();
    Trigger(nID);
    CLogChild* pChild = OpenChild();
    m_pFrame->UpdateCommandUi();
    Trigger(nID);
    QWidget* pLower = pChild->m_splitter.GetPane(1, 0);
    QTest::mouseClick(pLower, Qt::LeftButton, {}, pLower->rect().center());
    Trigger(nID);
    QCOMPARE(g_log, (QStringList{strNoChild, strUpper, strLower}));
}

void CCommandRoutingTest::withoutDocumentTheFramesServe()
{
    m_pFrame->UpdateCommandUi();
    // A command that no target handles is disabled by the refresh, and OnCommand reports it with
    // false; kApp has no update handler and is enabled because a handler exists.
    QVERIFY(!m_pFrame->FindCommandAction(kNobody)->isEnabled());
    QVERIFY(m_pFrame->FindCommandAction(kApp)->isEnabled());
    QVERIFY(!m_pFrame->OnCommand(kNobody));
    QVERIFY(g_log.isEmpty());
}

void CCommandRoutingTest::disabledCommandsDoNotRun()
{
    OpenChild();
    m_pFrame->UpdateCommandUi();
    QAction* pGated = m_pFrame->FindCommandAction(kGated);
    QVERIFY(!pGated->isEnabled());
    // The closed gate stops the command on each way in: the action is disabled, OnCommand gives
    // false and the shortcut adds nothing to the log.
    QVERIFY(!m_pFrame->OnCommand(kGated));
    QTest::keyClick(m_pFrame, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(g_log.isEmpty());

    // The state changes with nothing refreshed by hand: the shortcut still sees it.
    m_pFrame->m_bGateOpen = true;
    QTest::keyClick(m_pFrame, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(g_log, QStringList{QStringLiteral("upper")});
    // And the other way: an action left enabled does not run a disabled command.
    m_pFrame->m_bGateOpen = false;
    // The action still shows the open gate, as no refresh has run since. The state is asked again
    // when the command is sent, so the log keeps its single entry.
    QVERIFY(pGated->isEnabled());
    pGated->trigger();
    QCOMPARE(g_log, QStringList{QStringLiteral("upper")});
}

void CCommandRoutingTest::checksReachTheActions()
{
    CLogChild* pChild = OpenChild();
    m_pFrame->UpdateCommandUi();
    QAction* pChecked = m_pFrame->FindCommandAction(kChecked);
    QVERIFY(pChecked->isCheckable());
    QVERIFY(!pChecked->isChecked());
    QVERIFY(!pChecked->isEnabled()); // an update handler alone serves no command
    // Only the active view changes here, with no refresh by hand. QTRY_VERIFY below runs the event
    // loop, which gives the idle refresh its chance to ask the lower view.
    pChild->SetActiveView(static_cast<CView*>(pChild->m_splitter.GetPane(1, 0)));
    QTRY_VERIFY(pChecked->isChecked()); // by the idle refresh
}

QTEST_MAIN(CCommandRoutingTest)
#include "CommandRoutingTest.moc"
