#pragma once

// One stock's round trip through the outside editor program: the stock is
// written to a new temporary cursor or icon file, the editor runs with that
// file as its last argument while the main window takes no input, and the
// image comes back when the file was saved. The file lives in a folder of
// its own, which is removed with its content afterwards whatever happened.

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "core/framework/FileError.h"

struct CProgramRun;
struct CSettings;
class CStock;
class CVornakDoc;
class QTemporaryDir;
class QWidget;

class CExternalStockEdit {
public:
    enum class EResult {
        NoStock,      // the position names no stock
        NotStarted,   // no temporary file, or the editor could not be started: reported
        Unchanged,    // the editor ended without saving
        Unreadable,   // it saved something that is not such a file: reported, nothing changed
        Changed,      // the stock holds the saved image, with its old hotspot
        DocumentGone, // the document closed while the editor ran
        Refused       // editing is not available, or not one stock is selected: said so
    };

    // Larger files are refused unread: a cursor or icon file the stock can
    // take holds a few images at most.
    static constexpr qint64 s_nMaxFileSize = 1 << 20;

    // The settings are read when Edit runs; messages are owned by pOwner.
    CExternalStockEdit(const CSettings& settings, QWidget* pOwner);

    EResult Edit(CVornakDoc& doc, int nPos);
    // Shift with a double-click on the stock list: when this system cannot
    // edit stocks, or unless exactly one stock is selected, a message says
    // so; otherwise that stock is edited.
    EResult EditSelection(CVornakDoc& doc, const std::vector<int>& selected, bool bEditUnavailable);

    // The temporary file's name before its unique part: the first five
    // characters of the title, anything but letters, digits, "-" and "_"
    // replaced, then the stock's position.
    static QString FilePrefix(const QString& strTitle, int nPos);

private:
    // What tells whether the file was saved: a later save changes at least one of these.
    struct CFileStamp {
        bool m_bExists = false;
        ino_t m_nInode = 0;
        off_t m_nSize = 0;
        timespec m_mtime{};
        bool operator==(const CFileStamp& other) const;
    };
    static CFileStamp StampOf(const QString& strPath);
    // Sets the file's time a little back, so that a save in the same clock tick still changes it.
    static void AgeFile(const QString& strPath);

    enum class ECommand {
        Program,  // the command line's program
        BuiltIn,  // no command line: this program's own stock editor
        Unusable, // an empty program name: reported
    };
    ECommand SplitEditorCommand(QString& strProgram, QStringList& args, QString& strProblem) const;
    bool CreateFile(const QString& strTitle, int nPos, bool bCursor,
                    std::unique_ptr<QTemporaryDir>& pFolder, QString& strPath) const;
    bool WriteStock(const CStock& stock, const QString& strPath, bool bCursor) const;
    // Runs a program while the windows take no input.
    CProgramRun Run(const QString& strProgram, const QStringList& args) const;
    // Runs the editor on the file; when it cannot start, offers the built-in
    // stock editor. False, said so, when no editor ran.
    bool RunEditor(ECommand command, QString strProgram, QStringList args,
                   const QString& strProblem, const QString& strPath) const;
    // Says the editor could not be started and asks whether the built-in
    // stock editor should edit the stock instead.
    bool OfferBuiltInEditor(const QString& strReason) const;
    EResult TakeBack(CVornakDoc& doc, int nPos, const QString& strPath, bool bCursor) const;
    CFileStatus ReadBack(const QString& strPath, bool bCursor, CStock& stock) const;
    void ReportNotStarted(const QString& strProgram, const QString& strReason) const;
    void ReportUnreadable(bool bCursor) const;

    const CSettings& m_settings;
    QWidget* m_pOwner;
};
