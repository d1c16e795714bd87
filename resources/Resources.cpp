#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

void RegisterResources()
{
    RegisterStrings();
    RegisterMenus();
    RegisterImages();
    RegisterCursors();
    RegisterHelpIndex();
    // From the menus and strings, when help is first shown.
    CResources::AddHelpTopicSource(RegisterHelpTopics);
}
