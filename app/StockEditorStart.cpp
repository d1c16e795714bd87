/*
 * Parses the arguments, runs the stock editor and turns each failure into an exit status; the
 * resources are registered before the window icon is loaded from them.
 */
#include "app/StockEditorStart.h"

#include <QApplication>

#include "app/VornakApp.h"
#include "framework/Resources.h"
#include "resources/Resource.h"
#include "stockeditor/StockEditorApp.h"

int RunStockEditor(const QStringList& args)
{
    CStockEditorCommand command;
    if (!ParseStockEditorCommand(args, command))
        return StockEditorUsage();
    RegisterProgramResources();
    QApplication::setWindowIcon(CResources::Icon(Res::MainFrame));
    CStockEditorApp app(command);
    if (!app.InitInstance())
        return CStockEditorApp::ExitCannotOpen;
    app.Run();
    return CStockEditorApp::ExitOk;
}
