/*
 * Reaches the running application's settings through a cast to the host interface.
 */
#include "editor/EditorHost.h"

#include "core/settings/Settings.h"
#include "framework/WinApp.h"

IEditorHost* IEditorHost::Get()
{
    // With no application at all, the cast of null gives null too.
    return dynamic_cast<IEditorHost*>(CWinApp::Get());
}

const CSettings& CurrentSettings()
{
    static const CSettings s_defaults;
    const IEditorHost* pHost = IEditorHost::Get();
    return pHost ? pHost->GetSettings() : s_defaults;
}
