// One stock's round trip through an outside editor: with the platform double
// standing in for the editor (it sees the file and changes it as each case
// needs), and with a real program for what only a real process shows.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/ExternalStockEdit.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "preview/AniClock.h"
#include "shell/ShellTestUtil.h"

namespace {

using EResult = CExternalStockEdit::EResult;

// The document's file name gives the temporary file's prefix; unusual, so
// that nothing else in the temporary folder carries it.
const char* const kDocName = "qzx7k.vx";
const char* const kPrefix = "qzx7k1-"; // first five characters, position 1

QStringList LeftInTemp()
{
    // Any stock's, and the writer's own new file should one stay beside it.
    const QString strPrefix = QString::fromLatin1(kDocName).left(5);
    return QDir(QDir::tempPath())
        .entryList({strPrefix + QLatin1Char('*'), QLatin1Char('.') + strPrefix + QLatin1Char('*')},
                   QDir::AllEntries | QDir::Hidden | QDir::System);
}

bool Gone(const QString& strPath)
{
    struct stat st;
    return ::lstat(EncodePath(strPath).c_str(), &st) != 0;
}

int ModeOf(const QString& strPath)
{
    struct stat st;
    return ::lstat(EncodePath(strPath).c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A pool of three stocks with hotspots (i, 30 - i) and one black pixel at (i, i).
class CEditShell : public CShell {
public:
    bool StartWithDocument()
    {
        CVornakDoc doc;
        for (int i = 0; i < 3; ++i) {
            auto pStock = std::make_unique<CStock>();
            pStock->SetHotspot(static_cast<int16_t>(i), static_cast<int16_t>(30 - i));
            pStock->SetPixel(i, i, {false, false});
            doc.InsertStock(-1, std::move(pStock));
        }
        QString strPath = PathOf(kDocName);
        if (!doc.OnSaveDocument(EncodePath(strPath)))
            return false;
        return Start(strPath) && ActiveVornakDoc();
    }
    void SetEditor(const char* pszCommand, int nByCursor = 0)
    {
        m_pApp->m_strCursorEditor = ToCp932(QString::fromUtf8(pszCommand));
        m_pApp->m_bEditByCursor = static_cast<int16_t>(nByCursor);
    }
    EResult Edit(int nPos = 1)
    {
        return CExternalStockEdit(*m_pApp, ActiveChild()).Edit(*ActiveVornakDoc(), nPos);
    }
    CStock& Stock(int nPos = 1) { return *ActiveVornakDoc()->GetStock(nPos); }

    // The platform double plays the editor; its file is the last argument.
    QString m_strSeen;
    void PlayEditor(std::function<void(const QString&)> edit)
    {
        m_platform.m_runProgram = [this, edit](const QString&, const QStringList& args) {
            m_strSeen = args.last();
            edit(m_strSeen);
            return CProgramRun{true, QString()};
        };
    }
};

Bytes StockFileBytes(const CStock& stock, bool bCursor, uint16_t nVariant, CScratchDir& dir)
{
    std::string strPath = dir.Path(bCursor ? "made.cur" : "made.ico");
    const CFileStatus status =
        bCursor ? stock.WriteCursorFile(strPath, nVariant) : stock.WriteIconFile(strPath, nVariant);
    QTEST_ASSERT(status);
    return ReadBytes(strPath);
}

// Writes into the file that is there, as an editor that saves in place does.
void OverwriteInPlace(const QString& strPath, const Bytes& bytes)
{
    QFile file(strPath);
    QTEST_ASSERT(file.open(QIODevice::ReadWrite));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    file.resize(qint64(bytes.size()));
}

} // namespace

class CExternalStockEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { QVERIFY2(LeftInTemp().isEmpty(), qPrintable(LeftInTemp().join(' '))); }

    void filePrefix_data();
    void filePrefix();
    void oneSelectedStockOnly_data();
    void oneSelectedStockOnly();
    void savedImageComesBackWithTheOldHotspot_data();
    void savedImageComesBackWithTheOldHotspot();
    void endingWithoutSavingChangesNothing();
    void documentClosedMeanwhile();
    void whatTheEditorLeavesIsRefused_data();
    void whatTheEditorLeavesIsRefused();
    void editorThatCannotStart_data();
    void editorThatCannotStart();
    void noTemporaryFileNoEditor();
    void realEditorRunsWhileTheWindowsWaitAndTick();
    void realEditorThatHandsTheFileOn();
    void realEditorThatDoesNotExist();
};

void CExternalStockEditTest::filePrefix_data()
{
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<int>("nPos");
    QTest::addColumn<QString>("strPrefix");
    QTest::newRow("new document") << "VXfile1" << 3 << "VXfil3";
    QTest::newRow("saved document") << "a.vx" << 12 << "a_vx12";
    QTest::newRow("short title") << "ab" << 0 << "ab0";
    QTest::newRow("no title") << "" << 255 << "255";
    QTest::newRow("Japanese") << "ｱﾆﾒ漢字ｶｰｿﾙ" << 7 << "ｱﾆﾒ漢字7";
    // Nothing in the title can lead out of the temporary folder or into a pattern.
    QTest::newRow("separators") << "../x/" << 1 << "___x_1";
    QTest::newRow("pattern") << "XXXXXXXX" << 1 << "XXXXX1";
}

void CExternalStockEditTest::filePrefix()
{
    QFETCH(QString, strTitle);
    QFETCH(int, nPos);
    QFETCH(QString, strPrefix);
    QCOMPARE(CExternalStockEdit::FilePrefix(strTitle, nPos), strPrefix);
}

void CExternalStockEditTest::oneSelectedStockOnly_data()
{
    QTest::addColumn<bool>("bUnavailable");
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<QString>("strText"); // empty: the editor starts
    QTest::addColumn<QString>("strCaption");
    const QString strSelect = Q("編集するときは１つだけ選んでください。");
    const QString strUnavailable = Q("このWindowsではｽﾄｯｸ編集を行う事ができません.\n"
                                     "Windows3.1またはWindowsNTでご利用ください.");
    QTest::newRow("one") << false << std::vector<int>{2} << QString() << QString();
    QTest::newRow("none") << false << std::vector<int>{} << strSelect << "Select error";
    QTest::newRow("two") << false << std::vector<int>{0, 2} << strSelect << "Select error";
    QTest::newRow("unavailable") << true << std::vector<int>{2} << strUnavailable << "";
}

void CExternalStockEditTest::oneSelectedStockOnly()
{
    QFETCH(bool, bUnavailable);
    QFETCH(std::vector<int>, selected);
    QFETCH(QString, strText);
    QFETCH(QString, strCaption);
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    shell.SetEditor("iconedit");
    shell.PlayEditor([](const QString&) {});
    EResult result = CExternalStockEdit(*shell.m_pApp, shell.ActiveChild())
                         .EditSelection(*shell.ActiveVornakDoc(), selected, bUnavailable);
    if (strText.isEmpty()) {
        QCOMPARE(result, EResult::Unchanged);
        QCOMPARE(shell.m_platform.m_programs.size(), size_t(1));
        QCOMPARE(QFileInfo(shell.m_strSeen).fileName(), QStringLiteral("qzx7k2.ico"));
        QVERIFY(shell.m_platform.m_messages.empty());
        return;
    }
    QCOMPARE(result, EResult::Refused);
    QVERIFY(shell.m_platform.m_programs.empty());
    QCOMPARE(shell.MessageTexts(), QStringList{strText});
    const CShownMessage& message = shell.m_platform.m_messages[0];
    QCOMPARE(message.m_strCaption, strCaption.isEmpty() ? AppTitle() : strCaption);
    QCOMPARE(message.m_icon, bUnavailable ? EMessageIcon::Stop : EMessageIcon::None);
    QCOMPARE(message.m_buttons, EMessageButtons::Ok);
}

void CExternalStockEditTest::savedImageComesBackWithTheOldHotspot_data()
{
    QTest::addColumn<int>("nByCursor");
    QTest::addColumn<int>("nVariant");
    QTest::addColumn<bool>(
        "bInPlace"); // saved into the same file, or as a new file put in its place
    QTest::addColumn<int>("nColourCount");
    QTest::addColumn<int>("nImageSize");
    QTest::newRow("icon AppStudio/WorkShop") << 0 << 0 << true << 2 << 128;
    QTest::newRow("icon IconEdit/ImageEdit") << 0 << 1 << false << 2 << 256;
    QTest::newRow("cursor AppStudio") << 1 << 0 << false << 0 << 128;
    QTest::newRow("cursor ImageEdit") << 1 << 1 << true << 0 << 256;
    QTest::newRow("cursor WorkShop") << 1 << 2 << true << 2 << 512;
}

void CExternalStockEditTest::savedImageComesBackWithTheOldHotspot()
{
    QFETCH(int, nByCursor);
    QFETCH(int, nVariant);
    QFETCH(bool, bInPlace);
    QFETCH(int, nColourCount);
    QFETCH(int, nImageSize);
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    // Set after start: what is in force when the edit starts counts.
    shell.SetEditor("iconedit --new", nByCursor);
    shell.m_pApp->m_nCursorFileFormat = static_cast<int16_t>(nByCursor ? nVariant : 0);
    shell.m_pApp->m_nIconFileFormat = static_cast<int16_t>(nByCursor ? 0 : nVariant);
    const CStock before = shell.Stock();

    CStock edited;
    edited.SetPixel(20, 5, {false, true});
    edited.SetHotspot(9, 9);
    CScratchDir dir;
    const Bytes newBytes = StockFileBytes(edited, nByCursor != 0, 0, dir);
    bool bDisabled = false;
    Bytes written;
    int nMode = -1;
    int nFolderMode = -1;
    shell.PlayEditor([&](const QString& strPath) {
        written = ReadBytes(EncodePath(strPath));
        nMode = ModeOf(strPath);
        nFolderMode = ModeOf(QFileInfo(strPath).absolutePath());
        bDisabled = !shell.Frame()->isEnabled() && !shell.ActiveChild()->isEnabled() &&
                    shell.Frame()->GetStatusBarCtrl()->GetPaneText(0) ==
                        Q("ｽﾄｯｸをｴﾃﾞｨﾀで編集中です。ｴﾃﾞｨﾀを終了すると戻ります。");
        // Neither keys nor the window's close button reach the windows meanwhile.
        QTest::keyClick(shell.Frame()->windowHandle(), Qt::Key_N, Qt::ControlModifier);
        bDisabled = bDisabled && !shell.Frame()->close() && shell.Children().size() == 1;
        if (bInPlace) {
            OverwriteInPlace(strPath, newBytes);
        } else {
            QFile::remove(strPath);
            WriteBytes(EncodePath(strPath), newBytes);
        }
    });
    QCOMPARE(shell.Edit(), EResult::Changed);

    // The editor got the command's words and the file as the last one.
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(1));
    QCOMPARE(shell.m_platform.m_programs[0].m_strProgram, QStringLiteral("iconedit"));
    QCOMPARE(shell.m_platform.m_programs[0].m_args,
             (QStringList{QStringLiteral("--new"), shell.m_strSeen}));
    QFileInfo info(shell.m_strSeen);
    // In a folder of its own in the temporary folder, which no one else may enter.
    QCOMPARE(QFileInfo(info.absolutePath()).absolutePath(), QDir::tempPath());
    QVERIFY(QFileInfo(info.absolutePath()).fileName().startsWith(QString::fromLatin1(kPrefix)));
    QCOMPARE(info.fileName(),
             QString::fromLatin1(kPrefix).chopped(1) + (nByCursor ? Q(".cur") : Q(".ico")));
    QCOMPARE(nFolderMode, 0700);
    QCOMPARE(nMode, 0600); // the owner's alone
    QVERIFY(Gone(info.absolutePath()));
    QVERIFY(bDisabled);
    QVERIFY(shell.Frame()->isEnabled());
    QCOMPARE(shell.Frame()->GetStatusBarCtrl()->GetPaneText(0), LoadString(Str::IdleMessage));
    // Written in the variant chosen.
    QCOMPARE(written.size(), size_t(326));
    QCOMPARE(int(GetU16(written, 2)), nByCursor ? 2 : 1);
    QCOMPARE(int(written[8]), nColourCount);
    QCOMPARE(int(GetU32(written, 42)), nImageSize);
    QCOMPARE(int(GetU16(written, 10)), nByCursor ? 1 : 0); // the stock's hotspot in a cursor

    QVERIFY(Gone(shell.m_strSeen));
    QCOMPARE(shell.Stock().GetPixel(20, 5), (CPixelBits{false, true}));
    QCOMPARE(shell.Stock().GetPixel(1, 1), (CPixelBits{true, false}));
    QCOMPARE(shell.Stock().GetHotspot(), (CPoint{1, 29}));
    QCOMPARE(shell.Stock().GetHeaderImageSize(), 128u);
    QVERIFY(shell.ActiveDoc()->IsModified());
    QVERIFY(shell.ActiveVornakDoc()->CanUndo());
    QCOMPARE(shell.ActiveVornakDoc()->GetStock(0)->GetPixel(0, 0), (CPixelBits{false, false}));

    shell.ActiveVornakDoc()->Undo();
    QCOMPARE(shell.Stock().GetPixel(1, 1), before.GetPixel(1, 1));
    QCOMPARE(shell.Stock().GetPixel(20, 5), before.GetPixel(20, 5));
    QCOMPARE(shell.Stock().GetHotspot(), (CPoint{1, 29}));
}

void CExternalStockEditTest::endingWithoutSavingChangesNothing()
{
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    shell.SetEditor("iconedit");
    shell.PlayEditor([](const QString& strPath) {
        // Opened and read, as an editor does, but not saved.
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        file.readAll();
    });
    QCOMPARE(shell.Edit(), EResult::Unchanged);
    QVERIFY(Gone(shell.m_strSeen));
    QVERIFY(!shell.ActiveDoc()->IsModified());
    QVERIFY(!shell.ActiveVornakDoc()->CanUndo());
    QCOMPARE(shell.Stock().GetPixel(1, 1), (CPixelBits{false, false}));
    QVERIFY(shell.m_platform.m_messages.empty());
    QVERIFY(shell.Frame()->isEnabled());
}

// Nothing the user can reach closes it, but should the document go while
// the editor runs, nothing is read into it and the file still goes.
void CExternalStockEditTest::documentClosedMeanwhile()
{
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    shell.SetEditor("iconedit");
    shell.PlayEditor([&](const QString& strPath) {
        WriteBytes(EncodePath(strPath), {1, 2, 3});
        shell.ActiveDoc()->OnCloseDocument();
    });
    QCOMPARE(shell.Edit(), EResult::DocumentGone);
    QVERIFY(Gone(shell.m_strSeen));
    QVERIFY(shell.m_platform.m_messages.empty());
}

void CExternalStockEditTest::whatTheEditorLeavesIsRefused_data()
{
    QTest::addColumn<QString>("strLeft");
    QTest::addColumn<int>("nByCursor");
    for (const char* pszLeft : {"nothing", "an empty file", "a huge file", "a 48 x 48 image",
                                "a colour image", "another format", "a link", "a folder"}) {
        QTest::addRow("%s as icon", pszLeft) << QString::fromLatin1(pszLeft) << 0;
        QTest::addRow("%s as cursor", pszLeft) << QString::fromLatin1(pszLeft) << 1;
    }
}

// Said so, and the stock, the undo snapshot and the modified flag stay as they were.
void CExternalStockEditTest::whatTheEditorLeavesIsRefused()
{
    QFETCH(QString, strLeft);
    QFETCH(int, nByCursor);
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    shell.SetEditor("iconedit", nByCursor);
    const bool bCursor = nByCursor != 0;
    CScratchDir dir;
    CStock other; // what a link points at: a file the stock could take
    other.SetPixel(5, 5, {false, true});
    const Bytes otherBytes = StockFileBytes(other, bCursor, 0, dir);
    const std::string strLinkTarget = dir.Path(bCursor ? "made.cur" : "made.ico");
    shell.PlayEditor([&](const QString& strPath) {
        Bytes bytes = ReadBytes(EncodePath(strPath));
        std::string strFile = EncodePath(strPath);
        QFile::remove(strPath);
        if (strLeft == QLatin1String("an empty file")) {
            WriteBytes(strFile, {});
        } else if (strLeft == QLatin1String("a huge file")) {
            bytes.resize(size_t(CExternalStockEdit::s_nMaxFileSize) + 1); // a good file, padded
            WriteBytes(strFile, bytes);
        } else if (strLeft == QLatin1String("a 48 x 48 image")) {
            // The bitmap itself says so: the readers go by it, not by the
            // directory entry alone.
            bytes[6] = bytes[7] = 48;
            bytes[22 + 4] = 48;
            bytes[22 + 8] = 96;
            WriteBytes(strFile, bytes);
        } else if (strLeft == QLatin1String("a colour image")) {
            bytes[8] = 16;
            bytes[22 + 14] = 4;
            WriteBytes(strFile, bytes);
        } else if (strLeft == QLatin1String("another format")) {
            WriteBytes(strFile, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13});
        } else if (strLeft == QLatin1String("a link")) {
            QVERIFY(::symlink(strLinkTarget.c_str(), strFile.c_str()) == 0);
        } else if (strLeft == QLatin1String("a folder")) {
            QVERIFY(QDir().mkdir(strPath));
        }
    });
    QCOMPARE(shell.Edit(), EResult::Unreadable);

    QCOMPARE(shell.MessageTexts(),
             QStringList{Q("ｴﾃﾞｨﾀが保存したﾌｧｲﾙを読み込めません。\n32×32 の白黒の絵を1つ持つ%1"
                           "ﾌｧｲﾙとして保存してください。\nｽﾄｯｸは変更していません。")
                             .arg(bCursor ? Q("ｶｰｿﾙ") : Q("ｱｲｺﾝ"))});
    QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
    QCOMPARE(shell.Stock().GetPixel(1, 1), (CPixelBits{false, false}));
    QCOMPARE(shell.Stock().GetPixel(5, 5), (CPixelBits{true, false}));
    QCOMPARE(shell.Stock().GetHotspot(), (CPoint{1, 29}));
    QVERIFY(!shell.ActiveDoc()->IsModified());
    QVERIFY(!shell.ActiveVornakDoc()->CanUndo());
    QVERIFY(Gone(shell.m_strSeen));
    // Only the name is removed: what a link pointed at stays.
    QCOMPARE(ReadBytes(strLinkTarget), otherBytes);
}

void CExternalStockEditTest::editorThatCannotStart_data()
{
    QTest::addColumn<QString>("strCommand");
    QTest::addColumn<bool>("bTried"); // whether a program was started
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("buttons");
    const QString strNotSet = Q("ｽﾄｯｸを編集するｴﾃﾞｨﾀが設定されていません。\n"
                                "[ｵﾌﾟｼｮﾝ] - [ｴﾃﾞｨﾀ設定] でｺﾏﾝﾄﾞﾗｲﾝを設定してください。");
    // The user declines the offer of the built-in stock editor.
    const QString strNotStarted = Q("ｴﾃﾞｨﾀを起動できません。\nｺﾏﾝﾄﾞﾗｲﾝ: %1\n%2\n"
                                    "[ｵﾌﾟｼｮﾝ] - [ｴﾃﾞｨﾀ設定] でｺﾏﾝﾄﾞﾗｲﾝを確かめてください。"
                                    "\n\n内蔵のｽﾄｯｸｴﾃﾞｨﾀで編集しますか？");
    QTest::newRow("empty program") << "'' -x" << false << strNotSet << int(EMessageButtons::Ok);
    QTest::newRow("unclosed quote")
        << "'/opt/my editor -x" << false
        << strNotStarted.arg(QStringLiteral("'/opt/my editor -x"), Q("引用符が閉じていません。"))
        << int(EMessageButtons::YesNo);
    QTest::newRow("not started") << "missing-editor -x" << true
                                 << strNotStarted.arg(QStringLiteral("missing-editor -x"),
                                                      QStringLiteral("No such program"))
                                 << int(EMessageButtons::YesNo);
}

// Said so, naming the command and where to set it; nothing changes and no file is left.
void CExternalStockEditTest::editorThatCannotStart()
{
    QFETCH(QString, strCommand);
    QFETCH(bool, bTried);
    QFETCH(QString, strText);
    QFETCH(int, buttons);
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    shell.SetEditor(strCommand.toUtf8().constData());
    shell.m_platform.m_runProgram = [&](const QString&, const QStringList& args) {
        shell.m_strSeen = args.last();
        return CProgramRun{false, QStringLiteral("No such program")};
    };
    shell.m_platform.m_messageAnswers.push_back(IDNO);
    QCOMPARE(shell.Edit(), EResult::NotStarted);
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(bTried ? 1 : 0));
    QCOMPARE(shell.MessageTexts(), QStringList{strText});
    QCOMPARE(shell.m_platform.m_messages[0].m_strCaption, AppTitle());
    QCOMPARE(int(shell.m_platform.m_messages[0].m_buttons), buttons);
    QVERIFY(!shell.ActiveDoc()->IsModified());
    QVERIFY(!shell.ActiveVornakDoc()->CanUndo());
    QVERIFY(shell.Frame()->isEnabled());
    if (bTried)
        QVERIFY(Gone(shell.m_strSeen));
}

// The editor is not started on a file that is not there.
void CExternalStockEditTest::noTemporaryFileNoEditor()
{
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    shell.SetEditor("iconedit");
    CScratchDir dir;
    const bool bHadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QString strMissing = QString::fromStdString(dir.Path("missing"));
    qputenv("TMPDIR", strMissing.toLocal8Bit());
    const EResult result = shell.Edit();
    if (bHadTmp)
        qputenv("TMPDIR", oldTmp);
    else
        qunsetenv("TMPDIR");
    QCOMPARE(result, EResult::NotStarted);
    QVERIFY(shell.m_platform.m_programs.empty());
    QCOMPARE(shell.MessageTexts(),
             QStringList{Q("%1 へ書き込み中に予期しないエラーが発生しました。").arg(strMissing)});
    QVERIFY(!shell.ActiveDoc()->IsModified());
}

// The real platform: no shell (the quoted words arrive as they were), the
// windows take no input while the clock goes on, the saved image comes back.
void CExternalStockEditTest::realEditorRunsWhileTheWindowsWaitAndTick()
{
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    CScratchDir dir;
    const QString strLog = QString::fromStdString(dir.Path("args.txt"));
    shell.SetEditor(QStringLiteral("'%1' edit '%2' \"two words\" $HOME;x")
                        .arg(QStringLiteral(FAKE_STOCK_EDITOR), strLog)
                        .toUtf8()
                        .constData(),
                    1);
    // A preview plays, so the clock runs.
    auto pStep = std::make_unique<CChartStep>();
    pStep->SetStock(shell.ActiveVornakDoc()->GetStock(0));
    shell.ActiveVornakDoc()->InsertChartStep(-1, std::move(pStep));
    QVERIFY(shell.ActiveChild()->GetAniboxView()->SendCommand(Cmd::AniPlay));
    CQtPlatform real;
    int nTicks = 0;
    int nSamples = 0;
    bool bAlwaysDisabled = true;
    QObject::connect(&shell.Frame()->GetClock(), &CAniClock::Ticked, [&] { ++nTicks; });
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        ++nSamples;
        bAlwaysDisabled = bAlwaysDisabled && !shell.Frame()->isEnabled();
    });
    shell.m_platform.m_runProgram = [&](const QString& strProgram, const QStringList& args) {
        nTicks = 0;
        sampler.start(50);
        CProgramRun run = real.RunProgramAndWait(strProgram, args);
        sampler.stop();
        return run;
    };
    QCOMPARE(shell.Edit(), EResult::Changed);
    QVERIFY(nSamples > 0);
    QVERIFY(bAlwaysDisabled);
    QVERIFY(nTicks > 0);
    QVERIFY(shell.Frame()->isEnabled());

    QFile log(strLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QStringList words = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(words.size(), 4); // and the empty rest after the last line
    QCOMPARE(words[0], QStringLiteral("two words"));
    QCOMPARE(words[1], QStringLiteral("$HOME;x"));
    QVERIFY(QFileInfo(words[2]).fileName().startsWith(QString::fromLatin1(kPrefix).chopped(1)));
    QVERIFY(words[2].endsWith(QStringLiteral(".cur")));
    QVERIFY(Gone(words[2]));

    // Inverted by the editor; its hotspot is not taken.
    QCOMPARE(shell.Stock().GetPixel(1, 1), (CPixelBits{false, true}));
    QCOMPARE(shell.Stock().GetPixel(0, 0), (CPixelBits{true, true}));
    QCOMPARE(shell.Stock().GetHotspot(), (CPoint{1, 29}));
    QVERIFY(shell.ActiveDoc()->IsModified());
}

// The wait ends with the program that was started, although another copy
// still has the file; nothing is read and the file goes.
void CExternalStockEditTest::realEditorThatHandsTheFileOn()
{
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    CScratchDir dir;
    const QString strMark = QString::fromStdString(dir.Path("mark.txt"));
    shell.SetEditor(QStringLiteral("'%1' handoff '%2'")
                        .arg(QStringLiteral(FAKE_STOCK_EDITOR), strMark)
                        .toUtf8()
                        .constData());
    CQtPlatform real;
    shell.m_platform.m_runProgram = [&](const QString& strProgram, const QStringList& args) {
        return real.RunProgramAndWait(strProgram, args);
    };
    QCOMPARE(shell.Edit(), EResult::Unchanged);
    QVERIFY(!shell.ActiveDoc()->IsModified());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(strMark), 15000);
    QFile mark(strMark);
    QVERIFY(mark.open(QIODevice::ReadOnly));
    QCOMPARE(mark.readAll(), QByteArray("gone"));
}

void CExternalStockEditTest::realEditorThatDoesNotExist()
{
    CEditShell shell;
    QVERIFY(shell.StartWithDocument());
    CScratchDir dir;
    const QString strMissing = QString::fromStdString(dir.Path("no-such-editor"));
    shell.SetEditor(strMissing.toUtf8().constData());
    CQtPlatform real;
    shell.m_platform.m_runProgram = [&](const QString& strProgram, const QStringList& args) {
        shell.m_strSeen = args.last();
        return real.RunProgramAndWait(strProgram, args);
    };
    QCOMPARE(shell.Edit(), EResult::NotStarted);
    QCOMPARE(shell.MessageTexts().size(), 1);
    QVERIFY(shell.MessageTexts()[0].contains(strMissing));
    QVERIFY(shell.MessageTexts()[0].contains(Q("ｴﾃﾞｨﾀ設定")));
    QVERIFY(Gone(shell.m_strSeen));
    QVERIFY(shell.Frame()->isEnabled());
}

QTEST_MAIN(CExternalStockEditTest)
#include "ExternalStockEditTest.moc"
