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

class CStockEditorApp : public CWinApp {
    Q_OBJECT
public:
    // Exit statuses of the run.
    enum : int { ExitOk = 0, ExitCannotOpen = 1, ExitUsage = 2 };

    explicit CStockEditorApp(QString strPath);
    ~CStockEditorApp() override;

    // False when the file cannot be opened; the user has been told why.
    bool InitInstance() override;
    CStockEditorFrame* GetEditorFrame() const;

private:
    QString m_strPath;
};

// What the user is told about a file the editor cannot open.
QString CannotOpenText(EFileCause cause, const QString& strPath);

// The command that opens a file in the stock editor as a program of its
// own: this executable with the option; the file goes last.
void BuiltInStockEditorCommand(QString& strProgram, QStringList& args);

// Prints how to start the stock editor; returns the exit status of a wrong
// command line. Needs no display.
int StockEditorUsage();
