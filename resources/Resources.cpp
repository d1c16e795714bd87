#include "resources/Resource.h"
#include "resources/ResourceTables.h"

void RegisterResources()
{
    RegisterStrings();
    RegisterMenus();
    RegisterImages();
    RegisterCursors();
    RegisterHelpTopics(); // from the menus and strings
}
