// Start-up to the main window shown: the editor against a bare Qt window.
// Both are started as child processes on the offscreen platform, in turns,
// and the mean wall-clock times and their ratio are printed. A bare window
// with a menu bar and a status text runs in the same turns, for the share
// of the fonts that any window with text pays.
//
//   pomrel-startup-bench [runs]     (default 20 runs of each)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Milliseconds from start to exit, or a negative value when the run failed.
double TimeRun(const QString& strProgram, const QStringList& args, const QString& strHome)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The editor's recent files go to a scratch folder, not the user's.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), strHome);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), strHome);
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(strProgram, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s ended with %d\n", qPrintable(strProgram), process.exitCode());
        return -1;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int nRuns = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    if (nRuns < 1)
        nRuns = 20;
    QTemporaryDir home;
    const QString strEditor = QStringLiteral(POMREL_EDITOR_PATH);
    const QString strBare = QStringLiteral(POMREL_BARE_WINDOW_PATH);
    const QStringList editorArgs = {QStringLiteral("--bench-startup")};
    const QStringList textArgs = {QStringLiteral("--with-text")};

    // One of each first, so that all run from a warm file cache.
    if (TimeRun(strEditor, editorArgs, home.path()) < 0 || TimeRun(strBare, {}, home.path()) < 0 ||
        TimeRun(strBare, textArgs, home.path()) < 0) {
        std::fprintf(stderr, "a program of the benchmark did not run\n");
        return 1;
    }
    double dEditor = 0;
    double dBare = 0;
    double dText = 0;
    for (int i = 0; i < nRuns; ++i) {
        double dOne = TimeRun(strEditor, editorArgs, home.path());
        double dTwo = TimeRun(strBare, {}, home.path());
        double dThree = TimeRun(strBare, textArgs, home.path());
        if (dOne < 0 || dTwo < 0 || dThree < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        dEditor += dOne;
        dBare += dTwo;
        dText += dThree;
    }
    dEditor /= nRuns;
    dBare /= nRuns;
    dText /= nRuns;
    std::printf("runs %d each\n", nRuns);
    std::printf("editor start-up   %8.2f ms\n", dEditor);
    std::printf("bare Qt window    %8.2f ms\n", dBare);
    std::printf("ratio             %8.2f\n", dEditor / dBare);
    std::printf("bare window with a menu bar and a status text %8.2f ms, ratio %.2f;\n", dText,
                dText / dBare);
    std::printf("editor against it %8.2f\n", dEditor / dText);
    return 0;
}
