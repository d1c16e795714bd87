#pragma once

// The application: the document templates, the main window, New and Open,
// the recent-file list, the program's end, help, and the idle refresh of
// the commands' states.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "framework/CmdTarget.h"

class CDocTemplate;
class CDocumentUi;
class CFrameWnd;
class CHelpWindow;
class CRecentFileList;
class CShellOpen;
class QTranslator;

class CWinApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    CWinApp();
    ~CWinApp() override;

    // The one application object of the run.
    static CWinApp* Get() { return s_pApp; }

    // False when start-up fails: the program ends.
    virtual bool InitInstance() { return true; }
    // Returns the program's exit code.
    virtual int ExitInstance();
    // The event loop, then ExitInstance.
    int Run();

    CFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
    // The application owns the main window.
    void SetMainWnd(std::unique_ptr<CFrameWnd> pMainWnd);

    // What the program was started with after its name, as one line.
    const QString& GetCommandLine() const { return m_strCmdLine; }
    void SetCommandLine(const QString& strCmdLine) { m_strCmdLine = strCmdLine; }
    // The same as the system split it; empty when only the line is known.
    const QStringList& GetArguments() const { return m_arguments; }
    void SetArguments(const QStringList& arguments) { m_arguments = arguments; }

    void AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const
    {
        return m_templates;
    }
    // Opens a document of the first template (or brings it forward when it
    // is open); nullptr when it cannot be read, which has been reported.
    virtual CDocumentUi* OpenDocumentFile(const QString& strPath);
    std::vector<CDocumentUi*> GetDocuments() const;
    bool SaveAllModified();
    void CloseAllDocuments();

    void LoadStdProfileSettings(int nMaxMru = 4);
    void SaveStdProfileSettings();
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    void AddToRecentFileList(const QString& strPath);
    void UpdateRecentFileMenu(CFrameWnd* pFrame);

    // The toolkit's own texts (file dialogs, standard buttons, its
    // questions) in the language given, such as "ja", and the program's
    // locale for it; false when the toolkit has no translation for it
    // installed.
    bool InstallToolkitTranslation(const QString& strLanguage);

    // The background and text colours of every dialog.
    void SetDialogBkColor(const QColor& clrBack, const QColor& clrText);
    // The editor already running in the session, if any: asks once for
    // the session's name (see CShellOpen).
    CShellOpen& GetShellOpen();
    // Takes open requests from later starts, when this start holds the name.
    void EnableShellOpen();
    // The installed desktop entry and type database associate the files
    // with the program; nothing is written at start-up, and the user's
    // choice of default applications is never changed.
    void RegisterShellFileTypes();
    // A later start's files, absolute paths: each is opened, then the main
    // window comes to the front.
    virtual void OnShellOpen(const QStringList& paths);

    // Help: the program's own help window.
    void WinHelp(int nContext);
    CHelpWindow* GetHelpWindow() const;
    void CloseHelp();
    // Context help: the next click shows help on what is clicked.
    void EnterHelpMode();
    void ExitHelpMode();
    bool IsHelpMode() const { return m_bHelpMode; }

    // Asks for the commands' states to be refreshed once the events waiting now are handled.
    void RequestIdle();
    virtual void OnIdle();

signals:
    // After the main window's refresh: bars inside views refresh theirs.
    void IdleUpdate();

protected:
    void OnFileNew();
    void OnFileOpen();
    // The open-file dialog of the Open command; false when cancelled.
    bool DoPromptOpenFileName(QString& strPath);
    void OnOpenRecentFile(int nID);
    void OnUpdateRecentFileMenu(CCmdUI& ui);
    void OnAppExit();

    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    const CCommandMap& GetCommandMap() const override;

private:
    bool FilterHelpMode(QObject* pObject, QEvent* pEvent);
    void ActivateClickedView(QObject* pObject);

    static CWinApp* s_pApp;
    std::unique_ptr<CFrameWnd> m_pMainWnd;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<CShellOpen> m_pShellOpen;
    std::unique_ptr<QTranslator> m_pToolkitTranslator;
    QPointer<QObject> m_pHelpWindow;
    QString m_strCmdLine;
    QStringList m_arguments;
    bool m_bIdlePending = false;
    bool m_bHelpMode = false;
    bool m_bSwallowRelease = false;
};
