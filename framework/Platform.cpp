/*
 * Holds the platform in use and implements the real one with Qt. Calls through CPlatform::Get
 * reach whatever Set installed last, or else the static Qt object. Message boxes, file dialogs and
 * program runs each block their caller in a nested event loop, so other events are handled before
 * they return. The file dialogs write to the caller's path argument only when a file was chosen.
 */
#include "framework/Platform.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "framework/FileDialogModel.h"
#include "framework/XKeyboard.h"

namespace {

CQtPlatform g_qtPlatform;
// Is never null, since Set puts the Qt platform in place of null. It does not own its target: an
// installed platform must live until it is replaced.
CPlatform* g_pPlatform = &g_qtPlatform;

QMessageBox::Icon ToQtIcon(EMessageIcon icon)
{
    switch (icon) {
    case EMessageIcon::Information:
        return QMessageBox::Information;
    case EMessageIcon::Question:
        return QMessageBox::Question;
    case EMessageIcon::Exclamation:
        return QMessageBox::Warning;
    case EMessageIcon::Stop:
        return QMessageBox::Critical;
    case EMessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString FilterText(const QStringList& filters)
{
    // QFileDialog expects its filters in one string parted by two semicolons: "A (*.a);;B (*.b)".
    return filters.join(QStringLiteral(";;"));
}

// Zero margins mean that the frame is not known: the window is null, hidden or has no native
// window yet.
QMargins ShownFrameMargins(const QWidget* pWindow)
{
    QWindow* pHandle = pWindow ? pWindow->windowHandle() : nullptr;
    return pHandle && pWindow->isVisible() ? pHandle->frameMargins() : QMargins();
}

// Leaves out popups, tool tips and tool windows, whose frames would mislead FrameMargins.
bool IsFramedWindow(const QWidget* pWidget)
{
    const Qt::WindowType eType = pWidget->windowType();
    return (eType == Qt::Window || eType == Qt::Dialog) &&
           !pWidget->windowFlags().testFlag(Qt::FramelessWindowHint);
}

QString WithDefaultExt(const QString& strPath, const QString& strExt)
{
    // Whatever follows the last point counts as an extension: with "txt", "notes" becomes
    // "notes.txt", while "notes.old" and "v1.2" stay.
    if (strPath.isEmpty() || strExt.isEmpty() || !QFileInfo(strPath).suffix().isEmpty())
        return strPath;
    return strPath + QLatin1Char('.') + strExt;
}

} // namespace

CPlatform& CPlatform::Get()
{
    return *g_pPlatform;
}

CPlatform* CPlatform::Set(CPlatform* pPlatform)
{
    CPlatform* pPrevious = g_pPlatform;
    g_pPlatform = pPlatform ? pPlatform : &g_qtPlatform;
    // The built-in platform is reported as null, so handing the result back to Set restores the
    // earlier state in either case.
    return pPrevious == &g_qtPlatform ? nullptr : pPrevious;
}

int CQtPlatform::MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption,
                            EMessageIcon icon, EMessageButtons buttons)
{
    // Made without standard buttons, because each case below adds its own with fixed texts. The
    // role given to a button decides the result, so it matters more than the order.
    QMessageBox box(ToQtIcon(icon), strCaption, strText, QMessageBox::NoButton, pOwner);
    switch (buttons) {
    case EMessageButtons::Ok:
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case EMessageButtons::OkCancel:
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
        break;
    case EMessageButtons::YesNo:
        box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        break;
    case EMessageButtons::YesNoCancel:
        box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
        break;
    case EMessageButtons::SaveDiscardCancel:
        // Saving is the default button, so that Enter does not discard changes.
        box.setDefaultButton(box.addButton(QStringLiteral("保存"), QMessageBox::YesRole));
        box.addButton(QStringLiteral("保存しない"), QMessageBox::NoRole);
        box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
        break;
    }
    box.exec();
    QAbstractButton* pClicked = box.clickedButton();
    // The reject role ends in the default branch, and so does a box closed without a clicked
    // button, for which Qt gives an invalid role.
    switch (box.buttonRole(pClicked)) {
    case QMessageBox::AcceptRole:
        return IDOK;
    case QMessageBox::YesRole:
        return IDYES;
    case QMessageBox::NoRole:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

void CQtPlatform::Beep(EBeep)
{
    // The kind is ignored: each one gives the same system beep.
    QApplication::beep();
}

bool CQtPlatform::GetOpenFileName(QWidget* pOwner, const CFileDialogOptions& options,
                                  QString& strPath)
{
    QFileDialog dialog(pOwner, options.m_strTitle, options.m_strInitialPath,
                       FilterText(options.m_filters));
    UseProgramLocale(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name of a file that does not exist, which the caller must then
    // handle.
    dialog.setFileMode(options.m_bMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.m_strDefaultExt.isEmpty())
        dialog.setDefaultSuffix(options.m_strDefaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    strPath = dialog.selectedFiles().first();
    return true;
}

bool CQtPlatform::GetSaveFileName(QWidget* pOwner, const CFileDialogOptions& options,
                                  QString& strPath)
{
    QFileDialog dialog(pOwner, options.m_strTitle, options.m_strInitialPath,
                       FilterText(options.m_filters));
    UseProgramLocale(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option switches the question off, hence the negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.m_bConfirmOverwrite);
    if (!options.m_strDefaultExt.isEmpty())
        dialog.setDefaultSuffix(options.m_strDefaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Adds the extension to a name that still has none; one the dialog has already completed is
    // left alone.
    strPath = WithDefaultExt(dialog.selectedFiles().first(), options.m_strDefaultExt);
    return true;
}

bool CQtPlatform::GetOpenFileNames(QWidget* pOwner, const CFileDialogOptions& options,
                                   QStringList& paths)
{
    QFileDialog dialog(pOwner, options.m_strTitle, options.m_strInitialPath,
                       FilterText(options.m_filters));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files may be chosen and all must exist, so m_bMustExist is not consulted here, nor
    // is the default extension.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    paths = dialog.selectedFiles();
    return true;
}

int CQtPlatform::RunModal(QDialog& dialog)
{
    // The dialog's result comes back unchanged: done(IDYES) gives IDYES.
    return dialog.exec();
}

QPoint CQtPlatform::CursorPos()
{
    return QCursor::pos();
}

QRect CQtPlatform::FullScreenArea()
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    // Without a screen a fixed size is given, so callers do not get an empty area.
    return pScreen ? pScreen->availableGeometry() : QRect(0, 0, 640, 480);
}

// The window manager frames a window only once it is shown; until then the
// frame of the active window, or of any other shown one, is the best guess.
QMargins CQtPlatform::FrameMargins(const QWidget* pWindow)
{
    QMargins margins = ShownFrameMargins(pWindow);
    // isNull holds only when all four margins are zero, so a window with just a title bar counts
    // as framed.
    if (!margins.isNull())
        return margins;
    QList<QWidget*> candidates = QApplication::topLevelWidgets();
    // The active window goes first to be preferred. It may then occur twice in the list, which
    // changes nothing in the result.
    if (QWidget* pActive = QApplication::activeWindow())
        candidates.prepend(pActive);
    for (const QWidget* pOther : candidates) {
        if (pOther == pWindow || !IsFramedWindow(pOther))
            continue;
        margins = ShownFrameMargins(pOther);
        if (!margins.isNull())
            return margins;
    }
    // No framed window is shown yet, so the caller gets zero margins.
    return QMargins();
}

// Only an X display tells the lock keys; elsewhere they read as off.
CKeyLockState CQtPlatform::KeyLockState()
{
    CKeyLockState state;
    // The fields start as false and stay so where nothing can be read.
    ReadXKeyLockState(state);
    return state;
}

bool CQtPlatform::SetScrollLockLight(bool bOn)
{
    return WriteXScrollLockLight(bOn);
}

void CQtPlatform::GetVersion(int& nMajor, int& nMinor)
{
    // Stock editing works here in the same way as on the oldest systems the
    // start-up test accepts.
    nMajor = 3;
    nMinor = 10;
}

// The wait is a local event loop that the process's end (or its failure to
// start) quits: nothing polls, and painting and timers go on meanwhile.
CProgramRun CQtPlatform::RunProgramAndWait(const QString& strProgram, const QStringList& args)
{
    QProcess process;
    process.setProgram(strProgram);
    process.setArguments(args);
    // Nothing is read from the program, so nothing it writes may fill a pipe and stop it.
    process.setStandardInputFile(QProcess::nullDevice());
    // The program's output goes to this program's own output and error streams.
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    // The handlers below change these locals by reference, which works because this function does
    // not return before the wait is over.
    bool bEnded = false;
    bool bFailedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        bEnded = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // Other errors do not end the wait: only a failed start has no finished signal after it.
        if (error != QProcess::FailedToStart)
            return; // a crash is followed by finished
        bFailedToStart = true;
        bEnded = true;
        loop.quit();
    });
    process.start();
    // start() can report a failure at once, before the loop runs. A quit() at that point has no
    // effect, so without this test exec() would wait for a signal that has already come.
    if (!bEnded)
        loop.exec();

    CProgramRun run;
    // Tells only whether the program started: one that crashed or returned an error code counts as
    // started too.
    run.m_bStarted = !bFailedToStart;
    if (bFailedToStart)
        run.m_strError = process.errorString();
    return run;
}
