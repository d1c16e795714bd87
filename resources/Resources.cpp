#include "framework/Resources.h"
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
    // From the menus and strings, when help is first shown.
    CResources::SetHelpTopicSource(RegisterHelpTopics);
}
