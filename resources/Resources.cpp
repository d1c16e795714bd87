#include "resources/Resource.h"
#include "resources/ResourceTables.h"
#include "stockeditor/StockEditorIds.h"

void RegisterResources()
{
    RegisterStrings();
    RegisterMenus();
    RegisterImages();
    RegisterStockEditorResources();
    RegisterHelpTopics(); // from the menus and strings
}
