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
// After it, before the file: started by a document for one stock's round
// trip. A save then replaces the file by writing beside it and renaming,
// and never writes through a link found at its name.
inline constexpr char kRoundTripOption[] = "--round-trip";

// The command line after kEditStockOption.
struct CStockEditorCommand {
    QString m_strPath;
    bool m_bRoundTrip = false;
};
// False for anything but [--round-trip] FILE.
bool ParseStockEditorCommand(const QStringList& args, CStockEditorCommand& command);

class CStockEditorApp : public CWinApp {
    Q_OBJECT
public:
    // Exit statuses of the run.
    enum : int { ExitOk = 0, ExitCannotOpen = 1, ExitUsage = 2 };

    explicit CStockEditorApp(CStockEditorCommand command);
    ~CStockEditorApp() override;

    // False when the file cannot be opened; the user has been told why.
    bool InitInstance() override;
    CStockEditorFrame* GetEditorFrame() const;

private:
    CStockEditorCommand m_command;
};

// What the user is told about a file the editor cannot open.
QString CannotOpenText(EFileCause cause, const QString& strPath);

// The command that opens a file in the stock editor as a program of its
// own for a round trip: this executable with the options; the file goes
// last.
void BuiltInStockEditorCommand(QString& strProgram, QStringList& args);

// Prints how to start the stock editor; returns the exit status of a wrong
// command line. Needs no display.
int StockEditorUsage();
