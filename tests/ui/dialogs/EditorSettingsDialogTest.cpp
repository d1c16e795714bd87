// The editor settings dialog: the command line with its limit and the
// file dialog, and the file type buttons.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "DialogTestUtil.h"
#include "FakePlatform.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/EditorSettingsDialog.h"
#include "framework/Text.h"
#include "resources/Resource.h"

// Each test opens the real dialog through DoModal and plays the user from a handler queued in the
// fake platform beforehand, because DoModal does not return until the dialog is closed. The
// handler works the controls, checks what they show while the dialog is still up, closes it and
// returns its result. After DoModal the test checks the two members that carry the settings in and
// out, m_strCommandLine and m_nCursorFlag. The _data slots feed the table-driven tests, one dialog
// for each row.
class CEditorSettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterResources(); }
    void construction();
    void fileType_data();
    void fileType();
    void mnemonics();
    void commandLineLimit_data();
    void commandLineLimit();
    void browse_data();
    void browse();
};

void CEditorSettingsDialogTest::construction()
{
    // The defaults come from the constructor alone: no command line, and 1, the value that marks
    // the cursor button.
    CEditorSettingsDialog dialog;
    QVERIFY(dialog.m_strCommandLine.empty());
    QCOMPARE(dialog.m_nCursorFlag, 1);
}

void CEditorSettingsDialogTest::fileType_data()
{
    QTest::addColumn<int>("flag");
    // The handler tests this as a condition, so 0 can stand for no click and leaves the button
    // that the flag marked.
    QTest::addColumn<int>("click"); // 0: none
    QTest::addColumn<bool>("cursorMarked");
    QTest::addColumn<int>("result");
    QTest::newRow("flag 0 marks the icon button") << 0 << 0 << false << 0;
    QTest::newRow("flag 1 marks the cursor button") << 1 << 0 << true << 1;
    // The flag is not handed back as it came: 5 goes in, the cursor button is marked, and OK
    // stores 1.
    QTest::newRow("any other flag is the cursor") << 5 << 0 << true << 1;
    QTest::newRow("click cursor") << 0 << int(IDC_EDIT_BY_CURSOR) << true << 1;
    QTest::newRow("click icon") << 1 << int(IDC_EDIT_BY_ICON) << false << 0;
    QTest::newRow("click the marked one") << 1 << int(IDC_EDIT_BY_CURSOR) << true << 1;
}

// A click only marks the button; the flag is read at OK.
void CEditorSettingsDialogTest::fileType()
{
    QFETCH(int, flag);
    QFETCH(int, click);
    QFETCH(bool, cursorMarked);
    QFETCH(int, result);
    CFakePlatform platform;
    CEditorSettingsDialog dialog;
    dialog.m_nCursorFlag = flag;
    // Has to be queued before DoModal, which runs it.
    platform.m_modalHandlers.push_back([&](QDialog&) {
        if (click)
            Click(dialog, click);
        // QCOMPARE and QVERIFY leave the enclosing function with a bare return, which a handler
        // returning int cannot contain. The inner lambda takes that return, so after a failed
        // check the handler still goes on to close the dialog.
        [&] {
            QCOMPARE(dialog.m_nCursorFlag, flag);
            QCOMPARE(dialog.IsDlgButtonChecked(IDC_EDIT_BY_CURSOR), int(cursorMarked));
            QCOMPARE(dialog.IsDlgButtonChecked(IDC_EDIT_BY_ICON), int(!cursorMarked));
        }();
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.m_nCursorFlag, result);
}

// The label's mnemonic moves to the button after it without clicking it;
// the button's own mnemonic clicks it.
void CEditorSettingsDialogTest::mnemonics()
{
    CFakePlatform platform;
    CEditorSettingsDialog dialog;
    // Starts away from the default of 1, so that the 1 at the end can only come from the mnemonic.
    dialog.m_nCursorFlag = 0;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // Mnemonics are shortcuts and only work in the active window, so the keys must wait until
        // the activation has happened.
        dialog.activateWindow();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDC_EDIT_BY_CURSOR));
            // A mnemonic clicks a button with a short animation, so a wrong click would not show
            // at once. The wait gives it time to land before the icon button is found still
            // marked.
            QTest::qWait(200);
            QCOMPARE(dialog.IsDlgButtonChecked(IDC_EDIT_BY_ICON), 1);
            QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
            // The click arrives late for the same reason, so this polls instead of comparing once.
            QTRY_COMPARE(dialog.IsDlgButtonChecked(IDC_EDIT_BY_CURSOR), 1);
            QCOMPARE(dialog.IsDlgButtonChecked(IDC_EDIT_BY_ICON), 0);
        }();
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.m_nCursorFlag, 1);
}

// How the text gets into the field. The table carries it as an int, which needs no metatype
// declaration, and the test casts it back.
enum class EEntry { Typed, Pasted, Chosen };

void CEditorSettingsDialogTest::commandLineLimit_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept"); // what the field holds at OK
    QTest::addColumn<bool>("accepted");
    const QString str255(255, QLatin1Char('c'));
    const QString str256(256, QLatin1Char('c'));
    const QString strKanji127(127, QChar(0x6F22));
    const int nTyped = int(EEntry::Typed);
    QTest::newRow("empty") << nTyped << QString() << QString() << true;
    QTest::newRow("255 characters") << nTyped << str255 << str255 << true;
    QTest::newRow("typing stops at 255") << nTyped << str256 << str255 << true;
    // The settings file keeps 255 bytes; a double-byte character counts two.
    QTest::newRow("127 double-byte characters") << nTyped << strKanji127 << strKanji127 << true;
    // 127 characters take 254 bytes; one more would make 256, so it is dropped whole although a
    // byte is still free.
    QTest::newRow("the 128th double-byte character is refused")
        << nTyped << strKanji127 + QChar(0x6F22) << strKanji127 << true;
    // The same edge with mixed text: 254 single bytes leave room for one byte, and the last
    // character needs two.
    QTest::newRow("a double-byte character into the last byte")
        << nTyped << QString(254, QLatin1Char('c')) + QChar(0x6F22)
        << QString(254, QLatin1Char('c')) << true;
    // A paste that is too long is cut, not refused: the first 255 of the 300 characters stay.
    QTest::newRow("pasting stops at 255") << int(EEntry::Pasted) << QString(300, QLatin1Char('p'))
                                          << QString(255, QLatin1Char('p')) << true;
    // A chosen file's path is shown whole, so OK refuses it.
    QTest::newRow("a chosen path of 256") << int(EEntry::Chosen) << str256 << str256 << false;
}

void CEditorSettingsDialogTest::commandLineLimit()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(bool, accepted);
    CFakePlatform platform;
    CEditorSettingsDialog dialog;
    dialog.m_strCommandLine = "iconedit.exe";
    // Differs from what the click on the cursor button would store, so the end of the test can
    // tell whether OK read the buttons.
    dialog.m_nCursorFlag = 0;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        QLineEdit* pField = Field(dialog, IDC_COMMAND_LINE);
        // The dialog opens with the old command line selected, which is why a single Delete
        // empties the field before the paste below.
        [&] { QVERIFY(FocusedAndSelected(dialog, IDC_COMMAND_LINE)); }();
        if (EEntry(entry) == EEntry::Typed) {
            ReplaceText(pField, text);
        } else if (EEntry(entry) == EEntry::Pasted) {
            QTest::keyClick(pField, Qt::Key_Delete);
            PasteText(pField, text);
        } else {
            // The answer must be waiting before the click, since the file dialog is asked for
            // inside it.
            platform.m_fileAnswers.push_back(text);
            Click(dialog, IDC_BROWSE);
        }
        [&] { QCOMPARE(pField->text(), kept); }();
        Click(dialog, IDC_EDIT_BY_CURSOR);
        Click(dialog, IDOK);
        // An accepted OK has closed the dialog; the checks below are for one that is still open.
        if (accepted)
            return dialog.result();
        [&] {
            // A chosen file that cannot be run has been warned about first.
            QCOMPARE(platform.m_messages.size(), size_t(EEntry(entry) == EEntry::Chosen ? 2 : 1));
            // The last message is the one from OK; the warning about the chosen file stands before
            // it.
            QCOMPARE(platform.m_messages.back().m_strText,
                     QStringLiteral("255 文字以内で入力してください。"));
            QCOMPARE(platform.m_messages.back().m_strCaption, AppTitle());
            QCOMPARE(platform.m_messages.back().m_icon, EMessageIcon::Exclamation);
            QVERIFY(dialog.isVisible());
            QVERIFY(FocusedAndSelected(dialog, IDC_COMMAND_LINE));
        }();
        // OK was refused, so Cancel has to end the dialog or DoModal would not return.
        Click(dialog, IDCANCEL);
        return dialog.result();
    });
    const int nResult = dialog.DoModal();
    if (accepted) {
        QCOMPARE(nResult, int(IDOK));
        QVERIFY(platform.m_messages.empty());
        // The member holds CP932 bytes, not UTF-16: 127 double-byte characters come out as 254
        // bytes.
        QCOMPARE(dialog.m_strCommandLine, ToCp932(kept));
        QCOMPARE(dialog.m_nCursorFlag, 1);
    } else {
        QCOMPARE(nResult, int(IDCANCEL));
        QCOMPARE(dialog.m_nCursorFlag, 0); // not read after the failure
    }
}

void CEditorSettingsDialogTest::browse_data()
{
    QTest::addColumn<QString>("chosen"); // empty: the file dialog is cancelled
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("closeWith");
    QTest::addColumn<QString>("field"); // what the field shows; %1 the scratch folder
    const QString strOld = QStringLiteral("old.exe -x");
    QTest::newRow("program, then OK") << "ｴﾃﾞｨﾀ" << true << int(IDOK) << "%1/ｴﾃﾞｨﾀ";
    // The field shows the new path, but the member keeps the old command line after Cancel.
    QTest::newRow("program, then Cancel") << "ｴﾃﾞｨﾀ" << true << int(IDCANCEL) << "%1/ｴﾃﾞｨﾀ";
    // The field is one command line: a path with a blank or a quote stays one word.
    QTest::newRow("blank in the name") << "My Editor" << true << int(IDOK) << "'%1/My Editor'";
    // Inside single quotes a shell cannot escape a quote, so the quoting is closed, an escaped
    // quote is added and the quoting is opened again: it's becomes 'it'\''s'.
    QTest::newRow("quote in the name") << "it's" << true << int(IDOK) << "'%1/it'\\''s'";
    // The warning does not block the choice: the path still goes into the field and OK takes it.
    QTest::newRow("not executable") << "icons.txt" << false << int(IDOK) << "%1/icons.txt";
    QTest::newRow("file dialog cancelled") << QString() << true << int(IDOK) << strOld;
}

// Every file is listed and nothing is added to the chosen name, since
// programs here carry no extension; a file that cannot be run is warned about.
void CEditorSettingsDialogTest::browse()
{
    QFETCH(QString, chosen);
    QFETCH(bool, executable);
    QFETCH(int, closeWith);
    QFETCH(QString, field);
    QTemporaryDir dir;
    QString strChosen;
    if (!chosen.isEmpty()) {
        strChosen = dir.path() + QLatin1Char('/') + chosen;
        // Local to this block, so the file is closed again before the dialog looks at it.
        QFile file(strChosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The second case sets the permissions outright instead of removing one, so no execute bit
        // is left from the way the file was created.
        file.setPermissions(executable ? file.permissions() | QFileDevice::ExeOwner
                                       : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // QString::arg warns when the text has no place marker, as in the row that keeps the old
    // command line.
    if (field.contains(QStringLiteral("%1")))
        field = field.arg(dir.path());
    CFakePlatform platform;
    platform.m_fileAnswers.push_back(strChosen);
    CEditorSettingsDialog dialog;
    dialog.m_strCommandLine = "old.exe -x";
    platform.m_modalHandlers.push_back([&](QDialog&) {
        Click(dialog, IDC_BROWSE);
        [&] {
            // Checked first, because the next line takes the first entry.
            QCOMPARE(platform.m_fileDialogs.size(), size_t(1));
            const CFileDialogOptions& options = platform.m_fileDialogs[0];
            QCOMPARE(options.m_filters, QStringList{QStringLiteral("ICO/CURｴﾃﾞｨﾀ (*)")});
            QVERIFY(options.m_strDefaultExt.isEmpty());
            // The old command line in the field is not offered as the place to start.
            QVERIFY(options.m_strInitialPath.isEmpty());
            QCOMPARE(dialog.GetDlgItemText(IDC_COMMAND_LINE), field);
            if (executable) {
                QVERIFY(platform.m_messages.empty());
            } else {
                QCOMPARE(platform.m_messages.size(), size_t(1));
                QCOMPARE(platform.m_messages[0].m_strText,
                         strChosen + QStringLiteral("\nこのﾌｧｲﾙは実行できません。"
                                                    "ﾌﾟﾛｸﾞﾗﾑを選んでください。"));
                QCOMPARE(platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
            }
        }();
        Click(dialog, closeWith);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), closeWith);
    // Only OK carries the field into the member. The comparison goes through FromCp932 because the
    // member holds CP932 bytes.
    QCOMPARE(FromCp932(dialog.m_strCommandLine),
             closeWith == IDOK ? field : QStringLiteral("old.exe -x"));
}

QTEST_MAIN(CEditorSettingsDialogTest)
#include "EditorSettingsDialogTest.moc"
