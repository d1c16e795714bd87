#include "framework/ui/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

void RegisterResources()
{
    RegisterStrings();
    RegisterMenus();
    RegisterImages();
    RegisterCursors();
    // From the menus and strings, when help is first shown.
    CResources::SetHelpTopicSource(RegisterHelpTopics);
}
