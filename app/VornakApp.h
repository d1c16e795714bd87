#pragma once

// The application object: start-up and end, the settings in force, the
// document template, the list of animation screens the clock drives, and
// the application's commands (Open, animated-cursor import, About).

#include <string>
#include <vector>

#include "core/settings/Settings.h"
#include "editor/EditorHost.h"
#include "framework/WinApp.h"
#include "preview/AniScreenHost.h"

class CAniScreenWnd;
class CTimingRounding;
class CDocumentUi;

class CVornakApp : public CWinApp, public CSettings, public IEditorHost, public IAniScreenHost {
    Q_OBJECT
public:
    CVornakApp();
    ~CVornakApp() override;

    static CVornakApp* Get() { return static_cast<CVornakApp*>(CWinApp::Get()); }

    bool InitInstance() override;
    int ExitInstance() override;

    // The screens, in the order they registered; not owned.
    void AddAnimationScreen(CAniScreenWnd* pScreen) override;
    void RemoveAnimationScreen(CAniScreenWnd* pScreen) override;
    // Tick on every screen, first to last; a screen that leaves the list
    // while the others tick is not ticked after it left.
    void TickAnimationScreens();
    // Runs the main frame's clock exactly while a screen plays; a screen
    // calls it when it starts or stops playing.
    void UpdateAnimationClock() override;
    const std::vector<CAniScreenWnd*>& GetAnimationScreens() const { return m_aniScreens; }

    // Set by the start-up test of the system's version.
    bool IsStockEditUnavailable() const override { return m_bStockEditUnavailable; }
    const CSettings& GetSettings() const override { return *this; }
    int GetWindowsMajor() const { return m_nWindowsMajor; }
    int GetWindowsMinor() const { return m_nWindowsMinor; }

    // The settings file; chosen at start-up unless set before.
    const std::string& GetSettingsPath() const { return m_strSettingsPath; }
    void SetSettingsPath(const std::string& strPath) { m_strSettingsPath = strPath; }
    // Writes every setting to the settings file now.
    void SaveSettings();
    // Whether the program at that path was installed (not run from its build).
    static bool IsInstalledProgram(const QString& strExePath);

    // Opens the path when its extension is ".vx", in any case; otherwise nothing.
    void OpenIfDocumentFile(const QString& strPath);
    static bool IsDocumentFileName(const QString& strPath);
    // Makes a new, modified document window from an animated cursor file,
    // titled with the file's base name and without a path. Every refusal is
    // reported; nullptr then. Rates that are not whole 100 ms ticks are said
    // once, after the window opened.
    CDocumentUi* ImportAniFile(const QString& strPath);
    // The same for an X cursor file (known by its content): its images of
    // the size nearest 32 through the conversion and its question.
    CDocumentUi* ImportXCursorFile(const QString& strPath) override;
    // Opens a file chosen with Open or dropped on the main window: a ".vx"
    // as a document, an X cursor file as an import; false for anything else.
    bool OpenChosenFile(const QString& strPath);

    // Files from outside (command line, file manager, a later start): an
    // ".ani" is imported as the import command does, a ".cur" or ".ico"
    // becomes a new document with that one stock, an X cursor file is
    // imported; anything else opens as a document.
    void OpenShellFile(const QString& strPath);
    // Each of the paths as above; those that cannot be opened are named in
    // one message at the end.
    void OpenShellFiles(const QStringList& paths);
    CDocumentUi* OpenStockFileAsDocument(const QString& strPath, bool bCursor);
    // The files the command line names: none for an empty line or "-e".
    QStringList CommandLineFiles() const;
    static bool IsNoOpenSwitch(const QString& strLine);
    // True when an editor of this session took this start's files: this
    // start then ends without a window. The session's name is asked for
    // either way; without bMayHandOver this start stays an editor.
    bool HandOverToRunningEditor(bool bMayHandOver = true);
    void OnShellOpen(const QStringList& paths) override;

protected:
    const CCommandMap& GetCommandMap() const override;

private:
    void CheckWindowsVersion();
    std::string ChooseSettingsFile() const;
    bool CreateMainFrame();
    void ProcessCommandLine();
    void OnFileOpen();
    void OnImportAni();
    void OnAppAbout();
    void ReportTimingRounding(const CTimingRounding& rounding);
    CDocumentUi* NewImportedDocument(const QString& strPath);

    std::vector<CAniScreenWnd*> m_aniScreens;
    bool m_bStockEditUnavailable = false;
    int16_t m_nWindowsMajor = 0;
    int16_t m_nWindowsMinor = 0;
    std::string m_strSettingsPath;
};

// Fills the resource tables with what the program shows, the outside stock
// editor's part with it.
void RegisterProgramResources();
