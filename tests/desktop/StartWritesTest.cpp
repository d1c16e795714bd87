// Start-up writes nothing: no type registration, no desktop entry, no
// configuration or cache; the settings file and the recent files are
// written when the editor ends.

#include <QDirIterator>
#include <QTest>

#include "ShellTestUtil.h"

namespace {

QStringList FilesUnder(const QString& strFolder)
{
    QStringList files;
    QDirIterator it(strFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(strFolder.size() + 1);
    files.sort();
    return files;
}

} // namespace

class CStartWritesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingIsWrittenAtStartUp();
    void anInstalledProgramIsKnownByItsMenuEntry();
};

void CStartWritesTest::initTestCase()
{
    // The names the program runs under, which name its folders.
    QApplication::setOrganizationName(QStringLiteral("Pomrel"));
    QApplication::setApplicationName(QStringLiteral("pomrel"));
}

void CStartWritesTest::nothingIsWrittenAtStartUp()
{
    CShell shell;
    const QString strRoot = QString::fromStdString(shell.m_dir.Root().string());
    // Every place the desktop keeps per-user files, inside the scratch folder.
    const QString strHome = strRoot + QStringLiteral("/home");
    QDir().mkpath(strHome);
    qputenv("HOME", strHome.toLocal8Bit());
    for (const char* pszVar :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(pszVar, (strHome + QLatin1Char('/') + QLatin1String(pszVar)).toLocal8Bit());
    const QString strDoc = shell.WriteDocument("start.vx", 1, 1);
    const QStringList before = FilesUnder(strRoot);

    QVERIFY(shell.Start(strDoc));
    QCOMPARE(int(shell.Children().size()), 1);
    QCOMPARE(FilesUnder(strRoot), before);

    // At the end: the settings file and the recent files, nothing else.
    shell.Stop();
    QStringList added = FilesUnder(strRoot);
    for (const QString& strFile : before)
        added.removeOne(strFile);
    QCOMPARE(added, (QStringList{QStringLiteral("config"), QStringLiteral("config/Pomrel"),
                                 QStringLiteral("config/Pomrel/pomrel.conf"),
                                 QStringLiteral("pomrel.ini")}));
}

// An installed program keeps its settings in the user's folder even when it
// could write beside itself: run as root it would otherwise leave a file in
// the system's program folder.
void CStartWritesTest::anInstalledProgramIsKnownByItsMenuEntry()
{
    CScratchDir dir;
    const QString strRoot = QString::fromStdString(dir.Root().string());
    QDir().mkpath(strRoot + QStringLiteral("/bin"));
    QDir().mkpath(strRoot + QStringLiteral("/share/applications"));
    const QString strExe = strRoot + QStringLiteral("/bin/pomrel");
    QVERIFY(!CVornakApp::IsInstalledProgram(strExe));
    QFile entry(strRoot + QStringLiteral("/share/applications/pomrel.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    QVERIFY(CVornakApp::IsInstalledProgram(strExe));
    QVERIFY(!CVornakApp::IsInstalledProgram(strRoot + QStringLiteral("/bin/other")));
}

QTEST_MAIN(CStartWritesTest)
#include "StartWritesTest.moc"
