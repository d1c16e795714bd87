#include "resources/Resource.h"
#include "resources/ResourceTables.h"
#include "stockeditor/StockEditorIds.h"

void RegisterResources()
{
    RegisterStrings();
    RegisterMenus();
    RegisterImages();
    RegisterCursors();
    RegisterStockEditorResources();
    RegisterHelpTopics(); // from the menus and strings
}
