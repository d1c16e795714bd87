// The commands that run the settings dialogs and the About box.

#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DefaultsDialog.h"
#include "dialogs/EditorSettingsDialog.h"
#include "framework/Platform.h"

namespace {

constexpr int kStockImageSize = 32;

} // namespace

// The dialog works on copies, so leaving it by anything but OK changes no setting. A new default
// needs a line in both halves: without the first the dialog does not show the current value,
// without the second the user's change is lost.
void CMainFrame::OnOptionDefaults()
{
    CVornakApp* pApp = CVornakApp::Get();
    CDefaultsDialog dlg(kStockImageSize, this);
    dlg.m_nHotspotX = pApp->m_ptDefHotspot.x;
    dlg.m_nHotspotY = pApp->m_ptDefHotspot.y;
    dlg.m_nWait = pApp->m_nDefWait;
    dlg.m_nMoveX = pApp->m_ptDefMove.x;
    dlg.m_nMoveY = pApp->m_ptDefMove.y;
    dlg.m_strTitle = pApp->m_strDefTitle;
    dlg.m_strProducer = pApp->m_strDefProducer;
    dlg.m_nCursorFormat = pApp->m_nCursorFileFormat;
    dlg.m_nIconFormat = pApp->m_nIconFileFormat;
    if (dlg.DoModal() != IDOK)
        return;
    pApp->m_ptDefHotspot = CPoint{dlg.m_nHotspotX, dlg.m_nHotspotY};
    // The dialog's int is narrowed to 16 bits here and for the two formats, so a value must lie
    // within -32768 to 32767 to be kept as entered.
    pApp->m_nDefWait = static_cast<int16_t>(dlg.m_nWait);
    pApp->m_ptDefMove = CPoint{dlg.m_nMoveX, dlg.m_nMoveY};
    pApp->m_strDefTitle = dlg.m_strTitle;
    pApp->m_strDefProducer = dlg.m_strProducer;
    pApp->m_nCursorFileFormat = static_cast<int16_t>(dlg.m_nCursorFormat);
    pApp->m_nIconFileFormat = static_cast<int16_t>(dlg.m_nIconFormat);
    // The defaults are on disk at once, not only at the end.
    pApp->SaveSettings();
}

// Copies in and, on OK, back out as OnOptionDefaults does, but writes nothing to disk: the new
// values stay in memory until the next SaveSettings, such as the one in ExitInstance.
void CMainFrame::OnOptionEditor()
{
    CVornakApp* pApp = CVornakApp::Get();
    CEditorSettingsDialog dlg(this);
    dlg.m_strCommandLine = pApp->m_strCursorEditor;
    dlg.m_nCursorFlag = pApp->m_bEditByCursor;
    if (dlg.DoModal() != IDOK)
        return;
    pApp->m_strCursorEditor = dlg.m_strCommandLine;
    pApp->m_bEditByCursor = static_cast<int16_t>(dlg.m_nCursorFlag);
}

void CVornakApp::OnAppAbout()
{
    CAboutDialog dlg(GetMainWnd());
    dlg.DoModal();
}
