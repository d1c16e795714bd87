#pragma once

// The stock editor run on its own, as a program: `pomrel --edit-stock FILE`
// opens only its window over FILE.

#include <QStringList>

#include <memory>

#include "core/framework/FileError.h"
#include "framework/WinApp.h"

class CStockEditorFrame;

// The option that starts the program as the stock editor.
inline constexpr char kEditStockOption[] = "--edit-stock";
// Before the file: the stock came from a document, which keeps its hotspot.
inline constexpr char kKeepHotspotOption[] = "--keep-hotspot";

class CStockEditorApp : public CWinApp {
    Q_OBJECT
public:
    // Exit statuses of the run.
    enum : int { ExitOk = 0, ExitCannotOpen = 1, ExitUsage = 2 };

    explicit CStockEditorApp(QString strPath, bool bKeepHotspot = false);
    ~CStockEditorApp() override;

    // False when the file cannot be opened; the user has been told why.
    bool InitInstance() override;
    CStockEditorFrame* GetEditorFrame() const;

private:
    QString m_strPath;
    bool m_bKeepHotspot;
};

// What the user is told about a file the editor cannot open.
QString CannotOpenText(EFileCause cause, const QString& strPath);

// The command that opens a document's stock in the stock editor as a
// program of its own: this executable with the options; the file goes last.
void BuiltInStockEditorCommand(QString& strProgram, QStringList& args);

// Whether the words after the option are a command line the stock editor
// takes: a file, or the hotspot option and a file.
bool IsStockEditorCommandLine(int nWords, const char* const* ppszWords);

// Prints how to start the stock editor; returns the exit status of a wrong
// command line. Needs no display.
int StockEditorUsage();

// The arguments after the option: one file, after the hotspot option or
// alone. Returns the exit status.
int RunStockEditor(const QStringList& args);
