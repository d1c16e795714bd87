// Menus 2 and 3 as the user sees them, the enabled state of their items,
// the tool bar and the status bar, and the help.

#include <QSet>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBrowser>

#include "KanaJoin.h"
#include "ShellTestUtil.h"
#include "framework/DocTemplate.h"
#include "framework/Help.h"
#include "framework/Resources.h"
#include "stockeditor/StockEditorIds.h"

namespace {

const char* const kAskToSave = "%1 への変更を保存しますか？";

// The texts of a menu-bar popup: "title|item|item|-|item".
QString PopupTexts(QMenu* pMenu)
{
    QStringList texts{pMenu->title()};
    for (QAction* pAction : pMenu->actions())
        texts << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    return texts.join(QLatin1Char('|'));
}

QStringList MenuBarTexts(CMainFrame* pFrame)
{
    QStringList popups;
    for (QAction* pTop : pFrame->menuBar()->actions())
        popups << PopupTexts(pTop->menu());
    return popups;
}

const char* const kMenu2[] = {
    "ﾌｧｲﾙ(&F)|新規作成(&N)\tCtrl+N|開く(&O)...\tCtrl+O|-|ANIﾌｧｲﾙの入力(&I)...|"
    "ANIﾌｧｲﾙに出力(&E)...|Xｶｰｿﾙﾌｧｲﾙに出力(&U)...|-|最新のファイル|-|ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
    "表示(&V)|ﾂｰﾙﾊﾞｰ(&T)|ｽﾃｰﾀｽﾊﾞｰ(&S)",
    "ｵﾌﾟｼｮﾝ(&O)|ﾃﾞﾌｫﾙﾄ値設定(&D)...|ｴﾃﾞｨﾀ設定(&E)...",
    "ﾍﾙﾌﾟ(&H)|索引(&I)|ﾍﾙﾌﾟの使い方(&U)|-|ﾊﾞｰｼﾞｮﾝ情報(&A)...",
};

const char* const kMenu3[] = {
    "ﾌｧｲﾙ(&F)|新規作成(&N)\tCtrl+N|開く(&O)...\tCtrl+O|閉じる(&C)|上書き保存(&S)\tCtrl+S|"
    "名前を付けて保存(&A)...|-|ANIﾌｧｲﾙの入力(&I)...|ANIﾌｧｲﾙに出力(&E)...|"
    "Xｶｰｿﾙﾌｧｲﾙに出力(&U)...|-|最新のファイル|-|"
    "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
    "編集(&E)|ｱﾝﾄﾞｩ(&U)\tCtrl+Z, "
    "ALT+BS|ﾘﾄﾞｩ(&R)\tCtrl+Y|-|ｶｰｿﾙﾌｧｲﾙに出力(&C)...|ｱｲｺﾝﾌｧｲﾙに出力(&I)...|"
    "ｽﾄｯｸ新規作成(&N)|ｽﾄｯｸ追加(&A)...|ｽﾄｯｸ削除(&E)\tCtrl+E|ｽﾄｯｸ編集(&T)...|"
    "ｽﾄｯｸをﾁｬｰﾄにｺﾋﾟｰ(&C)\tCtrl+C|-|ﾁｬｰﾄ削除(&D)\tCtrl+X|ﾁｬｰﾄ編集...|ﾁｬｰﾄ番号入力...|-|"
    "制作情報(&P)...",
    "ｱﾆﾒ(&A)|S&top|&Play|Pa&use|ChartN&o.|&Next|&Center|P&rev|-|&White|&Gray|&DarkGray|&Black",
    "表示(&V)|ﾂｰﾙﾊﾞｰ(&T)|ｽﾃｰﾀｽﾊﾞｰ(&S)",
    "ｳｨﾝﾄﾞｳ(&W)|重ねて表示(&C)|並べて表示(&T)|ｱｲｺﾝの整列(&A)",
    "ｵﾌﾟｼｮﾝ(&O)|ﾃﾞﾌｫﾙﾄ値設定(&D)...|ｴﾃﾞｨﾀ設定(&E)...",
    "ﾍﾙﾌﾟ(&H)|索引(&I)\tF1|ﾍﾙﾌﾟの使い方(&U)|-|ﾊﾞｰｼﾞｮﾝ情報(&A)...",
};

QStringList Texts(const char* const* ppsz, size_t nCount)
{
    QStringList texts;
    for (size_t i = 0; i < nCount; ++i)
        texts << Q(ppsz[i]);
    return texts;
}

} // namespace

class CMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void menusAsShown();
    void resourceTables();
    void enabledStates_data();
    void enabledStates();
    void nextPaneSwitchesTheActiveView();
    void windowMenuListsTheDocuments();
    void windowKeys();
    void closingActivatesTheWindowActiveBefore();
    void maximisedWindowIsNamedOnce();
    void f10OpensTheMenuBar();
    void mnemonicsAreUniqueInEachMenu();
    void altFThenXQuits_data();
    void altFThenXQuits();
    void escapeClosesTheHelp();
    void toolBar();
    void barsToggleFromTheViewMenu();
    void statusBarPrompts();
    void lockKeyPanes();
    void scrollLockByItsPresses();
    void lockPanesReadTheKeyboardWhenDrawn();
    void voicedMarksJoinTheirKana();
    void helpCommands();
    void helpLeadsToTheStockEditor();
    void contextHelpShowsWhatIsClicked();
};

void CMenuTest::menusAsShown()
{
    CShell shell;
    QVERIFY(shell.Start());
    QCOMPARE(MenuBarTexts(shell.Frame()), Texts(kMenu2, std::size(kMenu2)));
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(MenuBarTexts(shell.Frame()), Texts(kMenu3, std::size(kMenu3)));
    // The shortcut of the accelerator table stands behind the item's own text.
    QCOMPARE(shell.Frame()->FindCommandAction(Cmd::EditUndo)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z),
                                  QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    QCOMPARE(shell.Frame()->FindCommandAction(Cmd::EditRedo)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));
    QCOMPARE(MenuBarTexts(shell.Frame()), Texts(kMenu2, std::size(kMenu2)));
}

void CMenuTest::resourceTables()
{
    CShell shell;
    QVERIFY(shell.Start());
    const CMenuTable& menu = *CResources::Menu(Res::MainFrame);
    QCOMPARE(menu[0].m_strText, Q("ﾌｧｲﾙ(\x1E"
                                  "F\x1Fﾌ)"));
    QCOMPARE(menu[0].m_items[1].m_strText, Q("開く(\x1E"
                                             "O\x1Fﾋ)...\tCtrl+O"));
    QCOMPARE(MenuDisplayText(menu[0].m_items[1].m_strText), Q("開く(&O)...\tCtrl+O"));
    QCOMPARE(MenuPlainText(menu[0].m_items[1].m_strText), Q("開く"));
    QCOMPARE(MenuPlainText(Q("ｽﾄｯｸ削除(&E)\tCtrl+E")), Q("ｽﾄｯｸ削除"));

    const CDocTemplate& docTemplate = *shell.m_pApp->GetDocTemplates().front();
    const QStringList fields = {QString(),
                                QStringLiteral("VXfile"),
                                QStringLiteral("VXfile"),
                                Q("Pomrelﾌｧｲﾙ (*.vx)"),
                                QStringLiteral(".vx"),
                                QStringLiteral("VXFile"),
                                Q("Pomrelﾌｧｲﾙ")};
    for (int i = 0; i < int(fields.size()); ++i)
        QCOMPARE(docTemplate.GetDocString(CDocTemplate::EDocString(i)), fields[i]);
}

// Enabled with no document, with a new document (preview active), and after
// a click into the editing view.
void CMenuTest::enabledStates_data()
{
    QTest::addColumn<int>("nID");
    QTest::addColumn<bool>("bNoDocument");
    QTest::addColumn<bool>("bPreview");
    QTest::addColumn<bool>("bEditing");
    QTest::newRow("new") << Cmd::FileNew << true << true << true;
    QTest::newRow("open") << Cmd::FileOpen << true << true << true;
    QTest::newRow("close") << Cmd::FileClose << false << true << true;
    QTest::newRow("save") << Cmd::FileSave << false << true << true;
    QTest::newRow("save as") << Cmd::FileSaveAs << false << true << true;
    QTest::newRow("export ani, no chart") << Cmd::ExportAni << false << false << false;
    QTest::newRow("export x cursor, no chart") << Cmd::ExportXCursor << false << false << false;
    QTest::newRow("recent files, none") << Cmd::FileMruFirst << false << false << false;
    QTest::newRow("exit") << Cmd::AppExit << true << true << true;
    QTest::newRow("undo") << Cmd::EditUndo << false << false << false;
    QTest::newRow("redo") << Cmd::EditRedo << false << false << false;
    QTest::newRow("delete stocks") << Cmd::DeleteStock << false << false << false;
    QTest::newRow("play") << Cmd::AniPlay << false << true << false;
    QTest::newRow("tool bar") << Cmd::ViewToolBar << true << true << true;
    QTest::newRow("cascade") << Cmd::WindowCascade << false << true << true;
    QTest::newRow("defaults") << Cmd::OptionDefaults << true << true << true;
    QTest::newRow("editor settings") << Cmd::OptionEditor << true << true << true;
    QTest::newRow("help index") << Cmd::HelpIndex << true << true << true;
    QTest::newRow("context help") << Cmd::ContextHelp << true << true << true;
    QTest::newRow("about") << Cmd::AppAbout << true << true << true;
    QTest::newRow("next pane") << Cmd::NextPane << false << true << true;
}

void CMenuTest::enabledStates()
{
    QFETCH(int, nID);
    QFETCH(bool, bNoDocument);
    QFETCH(bool, bPreview);
    QFETCH(bool, bEditing);
    CShell shell;
    QVERIFY(shell.Start());
    QCOMPARE(shell.IsEnabled(nID), bNoDocument);

    shell.Key(Qt::Key_N, Qt::ControlModifier);
    C2SplitterView* pChild = shell.ActiveChild();
    QCOMPARE(pChild->GetActiveView(), static_cast<CView*>(pChild->GetAniboxView()));
    QCOMPARE(shell.IsEnabled(nID), bPreview);

    shell.ClickInto(pChild->GetVornakView());
    QCOMPARE(pChild->GetActiveView(), static_cast<CView*>(pChild->GetVornakView()));
    QCOMPARE(shell.IsEnabled(nID), bEditing);
}

void CMenuTest::nextPaneSwitchesTheActiveView()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    C2SplitterView* pChild = shell.ActiveChild();
    shell.Key(Qt::Key_F6);
    QCOMPARE(pChild->GetActiveView(), static_cast<CView*>(pChild->GetVornakView()));
    QVERIFY(pChild->GetVornakView()->hasFocus());
    shell.Key(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(pChild->GetActiveView(), static_cast<CView*>(pChild->GetAniboxView()));
}

void CMenuTest::windowMenuListsTheDocuments()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QMenu* pWindow = shell.PopupOf(Cmd::WindowCascade);
    pWindow->popup(QPoint(0, 0)); // the list is made as the menu opens
    QStringList texts = PopupTexts(pWindow).split(QLatin1Char('|'));
    QCOMPARE(texts.mid(4), (QStringList{QStringLiteral("-"), QStringLiteral("&1 VXfile1"),
                                        QStringLiteral("&2 VXfile2")}));
    QVERIFY(shell.IsChecked(Cmd::WindowFirstChild + 1));
    pWindow->hide();
    QVERIFY(shell.ChooseMenuItem(Cmd::WindowFirstChild));
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("VXfile1"));
    QVERIFY(shell.IsChecked(Cmd::WindowFirstChild));
}

void CMenuTest::windowKeys()
{
    CShell shell;
    QVERIFY(shell.Start());
    for (int i = 0; i < 3; ++i)
        shell.Key(Qt::Key_N, Qt::ControlModifier);
    const auto active = [&shell] { return shell.ActiveDoc()->GetTitle(); };
    QCOMPARE(active(), QStringLiteral("VXfile3"));
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct {
        Qt::KeyboardModifiers m_modifiers;
        const char* m_pszActive;
    } steps[] = {
        {Qt::ControlModifier, "VXfile1"}, // from the last round to the first
        {Qt::ControlModifier, "VXfile2"},
        {ctrlShift, "VXfile1"},
        {ctrlShift, "VXfile3"}, // and back
    };
    for (const auto& step : steps) {
        shell.Key(Qt::Key_F6, step.m_modifiers);
        QCOMPARE(active(), QString::fromLatin1(step.m_pszActive));
    }

    // Ctrl+F4 closes as the close box does: a changed document asks first.
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    shell.Answer(IDCANCEL);
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(shell.MessageTexts(), QStringList{Q(kAskToSave).arg(QStringLiteral("VXfile3"))});
    QCOMPARE(int(shell.Children().size()), 3);
    shell.Answer(IDNO);
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(int(shell.Children().size()), 2);
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(int(shell.Children().size()), 0);
    QCOMPARE(shell.m_platform.m_messages.size(), size_t(2));
    shell.Key(Qt::Key_F4, Qt::ControlModifier); // nothing left to close
    shell.Key(Qt::Key_F6, Qt::ControlModifier);
    QCOMPARE(shell.Frame()->GetShownMenu(), int(Res::MainFrame));
}

// Ctrl+F4 goes back to the window that was active before the one closed,
// not to the oldest.
void CMenuTest::closingActivatesTheWindowActiveBefore()
{
    CShell shell;
    QVERIFY(shell.Start(shell.WriteDocument("c.vx")));
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("VXfile1"));
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(shell.m_platform.m_messages.empty());
    QCOMPARE(int(shell.Children().size()), 1);
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("c.vx"));

    // Chosen from the Window menu, then closed: back to the one before.
    shell.Key(Qt::Key_N, Qt::ControlModifier);                    // VXfile2
    shell.Key(Qt::Key_N, Qt::ControlModifier);                    // VXfile3
    QVERIFY(shell.Frame()->OnCommand(Cmd::WindowFirstChild));     // c.vx
    QVERIFY(shell.Frame()->OnCommand(Cmd::WindowFirstChild + 1)); // VXfile2
    shell.Key(Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("c.vx"));
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag(false);
}

void CMenuTest::maximisedWindowIsNamedOnce()
{
    CShell shell;
    QVERIFY(shell.Start(shell.WriteDocument("c.vx")));
    QCOMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - c.vx"));
    shell.ActiveChild()->showMaximized();
    QTRY_COMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - [c.vx]"));
    shell.Key(Qt::Key_N, Qt::ControlModifier); // opens maximised too
    QTRY_COMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - [VXfile1]"));
    shell.Key(Qt::Key_F6, Qt::ControlModifier);
    QTRY_COMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - [c.vx]"));
    shell.ActiveChild()->showNormal();
    QTRY_COMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - c.vx"));
}

void CMenuTest::f10OpensTheMenuBar()
{
    CShell shell;
    QVERIFY(shell.Start());
    QMenu* pFile = shell.PopupOf(Cmd::FileNew);
    QVERIFY(pFile);
    shell.Key(Qt::Key_F10);
    QTRY_VERIFY(pFile->isVisible());
    QTest::keyClick(pFile, Qt::Key_Escape);
    QTRY_VERIFY(!pFile->isVisible());
}

namespace {

// The texts of the items that share a mnemonic with an item before them,
// in this menu and in every menu below it.
QStringList MnemonicClashes(const QString& strMenu, const QList<QAction*>& actions)
{
    QStringList clashes;
    QMap<QKeySequence, QString> taken;
    for (QAction* pAction : actions) {
        if (pAction->isSeparator() || !pAction->isVisible())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(pAction->text());
        if (!mnemonic.isEmpty()) {
            if (taken.contains(mnemonic))
                clashes << strMenu + QStringLiteral(": ") + taken[mnemonic] +
                               QStringLiteral(" / ") + pAction->text();
            else
                taken.insert(mnemonic, pAction->text());
        }
        if (QMenu* pSub = pAction->menu())
            clashes << MnemonicClashes(pAction->text(), pSub->actions());
    }
    return clashes;
}

} // namespace

// In the menu bar and in every popup of both menus, with the recent files
// listed, no two items answer the same letter; the one pair the Edit menu
// has kept from the start is known, and a key there moves between the two.
void CMenuTest::mnemonicsAreUniqueInEachMenu()
{
    CShell shell;
    QVERIFY(shell.Start());
    for (int i = 0; i < 4; ++i) {
        const std::string strName = "recent" + std::to_string(i) + ".vx";
        shell.m_pApp->AddToRecentFileList(shell.WriteDocument(strName.c_str()));
    }
    for (int nMenu : {int(Res::MainFrame), int(Res::DocTemplate)}) {
        QVERIFY(shell.Frame()->ShowMenu(nMenu));
        QList<QAction*> bar = shell.Frame()->menuBar()->actions();
        for (QAction* pTop : bar)
            pTop->menu()->popup(QPoint(0, 0)); // the recent files join as a menu opens
        QStringList clashes = MnemonicClashes(QStringLiteral("menu bar"), bar);
        clashes.removeAll(Q("編集(&E): ｶｰｿﾙﾌｧｲﾙに出力(&C)... / ｽﾄｯｸをﾁｬｰﾄにｺﾋﾟｰ(&C)\tCtrl+C"));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
        for (QAction* pTop : bar)
            pTop->menu()->hide();
    }
}

void CMenuTest::altFThenXQuits_data()
{
    QTest::addColumn<bool>("bDocument");
    QTest::newRow("no document") << false;
    QTest::newRow("a document") << true;
}

void CMenuTest::altFThenXQuits()
{
    QFETCH(bool, bDocument);
    CShell shell;
    QVERIFY(shell.Start());
    if (bDocument)
        shell.Key(Qt::Key_N, Qt::ControlModifier);
    QMenu* pFile = shell.PopupOf(Cmd::AppExit);
    QVERIFY(pFile);
    shell.Key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(pFile->isVisible());
    QTest::keyClick(pFile, Qt::Key_X);
    QTRY_VERIFY(shell.Frame()->IsDestroyed());
}

void CMenuTest::escapeClosesTheHelp()
{
    CShell shell;
    QVERIFY(shell.Start());
    QVERIFY(shell.ChooseMenuItem(Cmd::HelpIndex));
    CHelpWindow* pHelp = shell.m_pApp->GetHelpWindow();
    QVERIFY(pHelp && pHelp->isVisible());
    pHelp->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pHelp));
    QWidget* pFocus = pHelp->focusWidget();
    QTest::keyClick(pFocus ? pFocus : pHelp, Qt::Key_Escape);
    QTRY_VERIFY(!pHelp->isVisible());
}

void CMenuTest::toolBar()
{
    CShell shell;
    QVERIFY(shell.Start());
    CToolBar* pBar = shell.Frame()->GetToolBar();
    const std::vector<int> expected = {
        Cmd::FileNew,   Cmd::FileOpen,   Cmd::FileSave, 0, Cmd::ImportAni, Cmd::ExportAni, 0,
        Cmd::HelpIndex, Cmd::ContextHelp};
    QCOMPARE(pBar->GetCount(), int(expected.size()));
    for (int i = 0; i < pBar->GetCount(); ++i)
        QCOMPARE(pBar->GetItemID(i), expected[size_t(i)]);
    QCOMPARE(pBar->GetImageCount(), 7);
    QImage bitmap = CResources::Bitmap(Res::MainFrame);
    QCOMPARE(bitmap.size(), QSize(112, 15));
    QVERIFY(bitmap.colorCount() <= 16);
    // Each image is drawn: no two alike, none empty.
    for (int i = 0; i < 7; ++i) {
        QImage one = bitmap.copy(i * 16, 0, 16, 15);
        QSet<QRgb> colours;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                colours.insert(one.pixel(x, y));
        QVERIFY(colours.size() >= 3);
        for (int j = 0; j < i; ++j)
            QVERIFY(one != bitmap.copy(j * 16, 0, 16, 15));
    }

    // A click on New makes a document; Save is disabled until there is one.
    QVERIFY(!pBar->GetItemWidget(2)->isEnabled());
    QTest::mouseClick(pBar->GetItemWidget(0), Qt::LeftButton);
    QCOMPARE(int(shell.Children().size()), 1);
    QVERIFY(shell.IsEnabled(Cmd::FileSave));
    QVERIFY(pBar->GetItemWidget(2)->isEnabled());
}

void CMenuTest::barsToggleFromTheViewMenu()
{
    CShell shell;
    QVERIFY(shell.Start());
    QVERIFY(shell.IsChecked(Cmd::ViewToolBar));
    QVERIFY(shell.ChooseMenuItem(Cmd::ViewToolBar));
    QVERIFY(shell.Frame()->GetToolBar()->isHidden());
    QVERIFY(!shell.IsChecked(Cmd::ViewToolBar));
    QVERIFY(shell.ChooseMenuItem(Cmd::ViewStatusBar));
    QVERIFY(shell.Frame()->GetStatusBarCtrl()->isHidden());
    QVERIFY(shell.ChooseMenuItem(Cmd::ViewToolBar));
    QVERIFY(!shell.Frame()->GetToolBar()->isHidden());
}

void CMenuTest::statusBarPrompts()
{
    CShell shell;
    QVERIFY(shell.Start());
    CStatusBar* pBar = shell.Frame()->GetStatusBarCtrl();
    QCOMPARE(pBar->GetCount(), 4);
    QCOMPARE(pBar->GetItemID(1), Str::IndicatorCaps);
    QCOMPARE(pBar->GetItemID(3), Str::IndicatorScrl);
    const QString strIdle = Q("ﾍﾙﾌﾟを表示するには [F1] を押してください");
    QCOMPARE(pBar->GetPaneText(0), strIdle);

    // The item under the pointer in an open menu.
    QMenu* pFile = shell.PopupOf(Cmd::FileOpen);
    pFile->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(pFile));
    QTest::mouseMove(
        pFile, pFile->actionGeometry(shell.Frame()->FindCommandAction(Cmd::FileOpen)).center());
    QTRY_COMPARE(pBar->GetPaneText(0), Q("既存のﾌｧｲﾙを開く"));
    pFile->hide();
    QTRY_COMPARE(pBar->GetPaneText(0), strIdle);

    // A tool button's prompt travels the same way.
    QStatusTipEvent tip(shell.Frame()->FindCommandAction(Cmd::ContextHelp)->statusTip());
    QApplication::sendEvent(shell.Frame()->GetToolBar()->GetItemWidget(8), &tip);
    QCOMPARE(pBar->GetPaneText(0), Q("ｸﾘｯｸされたﾎﾞﾀﾝ、ﾒﾆｭｰまたはｳｨﾝﾄﾞｳのﾍﾙﾌﾟを表示"));

    pBar->SetKeyState(true, false, true);
    QCOMPARE(pBar->GetPaneText(1), QStringLiteral("CAP"));
    QCOMPARE(pBar->GetPaneText(2), QString());
    QCOMPARE(pBar->GetPaneText(3), QStringLiteral("SCRL"));
}

namespace {

QStringList LockPanes(const CShell& shell)
{
    CStatusBar* pBar = shell.Frame()->GetStatusBarCtrl();
    return {pBar->GetPaneText(1), pBar->GetPaneText(2), pBar->GetPaneText(3)};
}

// As the window system asks when the window shows again.
void RepaintLockPanes(const CShell& shell)
{
    for (QLabel* pPane : shell.Frame()->GetStatusBarCtrl()->findChildren<QLabel*>())
        pPane->repaint();
}

const QString kCap = QStringLiteral("CAP");
const QString kNum = QStringLiteral("NUM");
const QString kScrl = QStringLiteral("SCRL");

} // namespace

// The panes show the keyboard as it is: from the start, after a lock key
// and when the program gets the focus back.
void CMenuTest::lockKeyPanes()
{
    CShell shell;
    shell.m_platform.m_keyLocks = {true, true, false, true};
    QVERIFY(shell.Start());
    QCOMPARE(LockPanes(shell), (QStringList{kCap, kNum, QString()}));

    QWindow* pWindow = shell.Frame()->windowHandle();
    shell.m_platform.m_keyLocks.m_bCaps = false;
    QTest::keyClick(pWindow, Qt::Key_A); // not a lock key: nothing is read
    QCOMPARE(LockPanes(shell), (QStringList{kCap, kNum, QString()}));
    QTest::keyClick(pWindow, Qt::Key_CapsLock);
    QCOMPARE(LockPanes(shell), (QStringList{QString(), kNum, QString()}));
    shell.m_platform.m_keyLocks.m_bScroll = true;
    QTest::keyClick(pWindow, Qt::Key_ScrollLock);
    QCOMPARE(LockPanes(shell), (QStringList{QString(), kNum, kScrl}));

    // Changed while another window had the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    shell.m_platform.m_keyLocks = {true, false, false, true};
    shell.Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shell.Frame()));
    QCOMPARE(LockPanes(shell), (QStringList{kCap, QString(), QString()}));
}

// A keyboard map that binds no modifier to Scroll Lock keeps no state for
// it: each press turns the keyboard's light on or off, so that another
// editor reads the same; where the light cannot be set, the presses count.
void CMenuTest::scrollLockByItsPresses()
{
    for (bool bCanLight : {true, false}) {
        CShell shell;
        shell.m_platform.m_bCanLightScroll = bCanLight;
        QVERIFY(shell.Start());
        QCOMPARE(LockPanes(shell), (QStringList{QString(), QString(), QString()}));
        QWindow* pWindow = shell.Frame()->windowHandle();
        QTest::keyClick(pWindow, Qt::Key_ScrollLock);
        QCOMPARE(LockPanes(shell)[2], kScrl);
        QCOMPARE(shell.m_platform.m_keyLocks.m_bScroll, bCanLight);
        QTest::keyPress(pWindow, Qt::Key_ScrollLock);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(pWindow, &repeat); // held down: no new press
        QTest::keyRelease(pWindow, Qt::Key_ScrollLock);
        QCOMPARE(LockPanes(shell)[2], QString());
        QTest::keyClick(pWindow, Qt::Key_ScrollLock);
        QCOMPARE(LockPanes(shell)[2], kScrl);
        if (!bCanLight)
            continue;
        // Another editor darkened the light while this one was in the background.
        shell.m_platform.m_keyLocks.m_bScroll = false;
        RepaintLockPanes(shell);
        QCOMPARE(LockPanes(shell)[2], QString());
    }
}

// A window in the background shows the keys as they are whenever its panes
// are drawn, without waiting to be activated.
void CMenuTest::lockPanesReadTheKeyboardWhenDrawn()
{
    CShell shell;
    QVERIFY(shell.Start());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    shell.m_platform.m_keyLocks = {true, true, true, true};
    RepaintLockPanes(shell);
    QCOMPARE(LockPanes(shell), (QStringList{kCap, kNum, kScrl}));
    QVERIFY(!shell.Frame()->isActiveWindow());
}

// The program's own font from the start: "ﾍﾙﾌﾟ" in the message pane reads
// as one word, with no blank column between ﾌ and its mark.
void CMenuTest::voicedMarksJoinTheirKana()
{
    CShell shell;
    QVERIFY(shell.Start());
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Pomrel Marks"));
    // The pane may show a prompt for whatever the pointer was left over.
    CStatusBar* pBar = shell.Frame()->GetStatusBarCtrl();
    pBar->SetPaneText(0, Q("ﾍﾙﾌﾟを表示するには [F1] を押してください"));
    QLabel* pPane = nullptr;
    for (QLabel* pLabel : pBar->findChildren<QLabel*>())
        if (pLabel->text() == pBar->GetPaneText(0))
            pPane = pLabel;
    QVERIFY(pPane);
    QCOMPARE(BlankColumnsBeforeMark(*pPane, Q("ﾍﾙﾌ")), 0);
    // The mark takes no more room than a letter's own bearing: what follows
    // stands no further off than after the kana without the mark, and does
    // not touch the mark.
    QFont font = QApplication::font();
    for (int nPixels : {QFontInfo(font).pixelSize(), 24}) {
        font.setPixelSize(nPixels);
        const char* const pairs[][2] = {{"ﾌﾟｼ", "ﾌｼ"}, {"ﾃﾞﾌ", "ﾃﾌ"}, {"ﾌﾟ(", "ﾌ("}};
        for (const auto& pair : pairs) {
            const int nMarked = GapAfterFirstLetter(Q(pair[0]), font);
            const int nPlain = GapAfterFirstLetter(Q(pair[1]), font);
            QVERIFY2(nMarked >= 1 && nMarked <= nPlain + 1,
                     qPrintable(QStringLiteral("%1 at %2 px: %3 blank columns against %4")
                                    .arg(Q(pair[0]))
                                    .arg(nPixels)
                                    .arg(nMarked)
                                    .arg(nPlain)));
        }
    }
    QMenu* pHelp = shell.PopupOf(Cmd::HelpIndex);
    QVERIFY(pHelp);
    QCOMPARE(QFontInfo(pHelp->font()).family(), QStringLiteral("Pomrel Marks"));
}

void CMenuTest::helpCommands()
{
    CShell shell;
    QVERIFY(shell.Start());
    QVERIFY(shell.ChooseMenuItem(Cmd::HelpIndex));
    CHelpWindow* pHelp = shell.m_pApp->GetHelpWindow();
    QVERIFY(pHelp && pHelp->isVisible());
    QCOMPARE(pHelp->GetTopic(), int(HelpCtx::Index));
    QVERIFY(pHelp->GetTopicHtml().contains(Q("ｽﾄｯｸ削除")));
    QVERIFY(shell.ChooseMenuItem(Cmd::HelpUsing));
    QCOMPARE(pHelp->GetTopic(), int(HelpCtx::UsingHelp));

    // F1 tells about the window with the focus.
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(shell.ActiveChild());
    shell.ClickInto(shell.ActiveChild()->GetVornakView());
    shell.Key(Qt::Key_F1);
    QCOMPARE(pHelp->GetTopic(), int(HelpCtx::DocumentWindow));
    QVERIFY(pHelp->GetTopicHtml().contains(Q("ﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳ")));
}

// The index names the windows, the stock editor last, each part of the
// program having added its own; the editor settings topic leads to the
// stock editor's.
void CMenuTest::helpLeadsToTheStockEditor()
{
    CShell shell;
    QVERIFY(shell.Start());
    QVERIFY(shell.ChooseMenuItem(Cmd::HelpIndex));
    CHelpWindow* pHelp = shell.m_pApp->GetHelpWindow();
    QVERIFY(pHelp);
    const QString strIndex = CResources::HelpTopic(HelpCtx::Index)->m_strHtml;
    qsizetype nAt = 0;
    for (const char* pszWindow : {"Pomrelエディタ", "ﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳ", "ｽﾄｯｸ ﾘｽﾄ", "ﾁｬｰﾄ ﾘｽﾄ",
                                  "ｱﾆﾒ ｽｸﾘｰﾝ", "ﾍﾙﾌﾟの使い方", "ｽﾄｯｸｴﾃﾞｨﾀ"}) {
        const qsizetype nNext = strIndex.indexOf(Q(pszWindow) + QStringLiteral("</a></li>"), nAt);
        QVERIFY2(nNext >= nAt, pszWindow);
        nAt = nNext;
    }
    QCOMPARE(strIndex.indexOf(QStringLiteral("</ul>")),
             strIndex.indexOf(Q("ｽﾄｯｸｴﾃﾞｨﾀ</a></li>")) + Q("ｽﾄｯｸｴﾃﾞｨﾀ</a></li>").size());

    // Shift+F1 on the menu item, then the link to the stock editor.
    shell.Key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(shell.ChooseMenuItem(Cmd::OptionEditor));
    QCOMPARE(pHelp->GetTopic(), int(Cmd::OptionEditor));
    QVERIFY(pHelp->GetTopicHtml().contains(Q("ｺﾏﾝﾄﾞﾗｲﾝが空欄のときは")));
    auto* pBrowser = pHelp->findChild<QTextBrowser*>();
    QVERIFY(pBrowser);
    pHelp->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pHelp));
    pBrowser->setFocus();
    QTest::keyClick(pBrowser, Qt::Key_Tab);
    QTest::keyClick(pBrowser, Qt::Key_Return);
    QCOMPARE(pHelp->GetTopic(), HelpCtx::StockEditor);
    QVERIFY(pHelp->GetTopicHtml().contains(Q("ﾎｯﾄｽﾎﾟｯﾄは元のまま")));
}

void CMenuTest::contextHelpShowsWhatIsClicked()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    C2SplitterView* pChild = shell.ActiveChild();

    // Shift+F1, then a click on the preview pane: its topic, and the click
    // does nothing else (the preview stays the active pane's neighbour).
    shell.ClickInto(pChild->GetVornakView());
    shell.Key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(shell.m_pApp->IsHelpMode());
    shell.ClickInto(pChild->GetAniboxView());
    QVERIFY(!shell.m_pApp->IsHelpMode());
    QCOMPARE(shell.m_pApp->GetHelpWindow()->GetTopic(), int(HelpCtx::AniScreen));
    QCOMPARE(pChild->GetActiveView(), static_cast<CView*>(pChild->GetVornakView()));

    // The tool button, then a menu item: their commands' topics, not the commands.
    shell.Frame()->activateWindow();
    QTest::mouseClick(shell.Frame()->GetToolBar()->GetItemWidget(8), Qt::LeftButton);
    QVERIFY(shell.m_pApp->IsHelpMode());
    QVERIFY(shell.ChooseMenuItem(Cmd::FileNew));
    QCOMPARE(int(shell.Children().size()), 1);
    QCOMPARE(shell.m_pApp->GetHelpWindow()->GetTopic(), int(Cmd::FileNew));

    // Escape leaves help mode without help.
    shell.Frame()->activateWindow();
    shell.Key(Qt::Key_F1, Qt::ShiftModifier);
    shell.Key(Qt::Key_Escape);
    QVERIFY(!shell.m_pApp->IsHelpMode());
}

QTEST_MAIN(CMenuTest)
#include "MenuTest.moc"
