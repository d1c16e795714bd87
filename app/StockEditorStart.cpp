#include "app/StockEditorStart.h"

#include <QApplication>

#include "app/VornakApp.h"
#include "framework/Resources.h"
#include "resources/Resource.h"
#include "stockeditor/StockEditorApp.h"

int RunStockEditor(const QStringList& args)
{
    if (args.size() != 1 || args.first().isEmpty())
        return StockEditorUsage();
    RegisterProgramResources();
    QApplication::setWindowIcon(CResources::Icon(Res::MainFrame));
    CStockEditorApp app(args.first());
    if (!app.InitInstance())
        return CStockEditorApp::ExitCannotOpen;
    app.Run();
    return CStockEditorApp::ExitOk;
}
