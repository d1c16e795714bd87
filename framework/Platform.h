#pragma once

// Everything that would stop a test for a person goes through this one
// interface: message boxes, beeps, file dialogs, modal runs of dialogs, the
// mouse position, the screen's size, the system's version, starting a
// program and waiting for its end. The program uses
// CPlatform::Get(); tests install a double with CPlatform::Set.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Results of message boxes and modal dialogs.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class EMessageIcon { None, Information, Question, Exclamation, Stop };
// SaveDiscardCancel: "保存" answers IDYES, "保存しない" IDNO, "ｷｬﾝｾﾙ" IDCANCEL.
enum class EMessageButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class EBeep { Default, Question, Exclamation, Stop, Asterisk };

// The lock keys. Where the keyboard map does not keep the Scroll Lock
// state itself, m_bScrollKept is false: the program then lights the
// keyboard's Scroll Lock light at each press (and counts the presses where
// it cannot).
struct CKeyLockState {
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
    bool m_bScrollKept = false;
};

struct CFileDialogOptions {
    QString m_strTitle;        // empty: the toolkit's own
    QString m_strInitialPath;  // file name (and folder) proposed
    QString m_strDefaultExt;   // without the point, added when the name has none
    QStringList m_filters;     // "Pomrelﾌｧｲﾙ (*.vx)", "すべてのﾌｧｲﾙ (*.*)"
    bool m_bMustExist = false; // open: only existing files
    bool m_bConfirmOverwrite = true; // save: ask before an existing file is replaced
};

// How a program started through the platform ended.
struct CProgramRun {
    bool m_bStarted = false;
    QString m_strError; // why it could not be started
};

class CPlatform {
public:
    virtual ~CPlatform() = default;

    virtual int MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption,
                           EMessageIcon icon, EMessageButtons buttons) = 0;
    virtual void Beep(EBeep kind) = 0;
    // Return false when the user cancels.
    virtual bool GetOpenFileName(QWidget* pOwner, const CFileDialogOptions& options,
                                 QString& strPath) = 0;
    virtual bool GetSaveFileName(QWidget* pOwner, const CFileDialogOptions& options,
                                 QString& strPath) = 0;
    // An open dialog in which several existing files can be chosen at once.
    virtual bool GetOpenFileNames(QWidget* pOwner, const CFileDialogOptions& options,
                                  QStringList& paths) = 0;
    // Runs a dialog modally and returns its result (IDOK, IDCANCEL, ...).
    virtual int RunModal(QDialog& dialog) = 0;
    // Mouse pointer in screen coordinates.
    virtual QPoint CursorPos() = 0;
    // The client area of a full-screen window: the screen less its panels.
    virtual QRect FullScreenArea() = 0;
    // What the window manager puts around the window (title bar and
    // borders); for a window not shown yet, what it puts around the
    // program's other windows.
    virtual QMargins FrameMargins(const QWidget* pWindow) = 0;
    // The lock keys as the keyboard has them now.
    virtual CKeyLockState KeyLockState() = 0;
    // Lights or darkens the keyboard's Scroll Lock light; false where it cannot.
    virtual bool SetScrollLockLight(bool bOn) = 0;
    // The version of the system in the form major, minor.
    virtual void GetVersion(int& nMajor, int& nMinor) = 0;
    // Starts the program with the arguments, without a shell, and returns
    // when it has ended. Events go on meanwhile: windows repaint and timers
    // run, so the caller decides which windows take input.
    virtual CProgramRun RunProgramAndWait(const QString& strProgram, const QStringList& args) = 0;

    static CPlatform& Get();
    // Installs a platform (nullptr: the real one); returns the previous one.
    static CPlatform* Set(CPlatform* pPlatform);
};

// The real platform, over Qt.
class CQtPlatform : public CPlatform {
public:
    int MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption,
                   EMessageIcon icon, EMessageButtons buttons) override;
    void Beep(EBeep kind) override;
    bool GetOpenFileName(QWidget* pOwner, const CFileDialogOptions& options,
                         QString& strPath) override;
    bool GetSaveFileName(QWidget* pOwner, const CFileDialogOptions& options,
                         QString& strPath) override;
    bool GetOpenFileNames(QWidget* pOwner, const CFileDialogOptions& options,
                          QStringList& paths) override;
    int RunModal(QDialog& dialog) override;
    QPoint CursorPos() override;
    QRect FullScreenArea() override;
    QMargins FrameMargins(const QWidget* pWindow) override;
    CKeyLockState KeyLockState() override;
    bool SetScrollLockLight(bool bOn) override;
    void GetVersion(int& nMajor, int& nMinor) override;
    CProgramRun RunProgramAndWait(const QString& strProgram, const QStringList& args) override;
};
