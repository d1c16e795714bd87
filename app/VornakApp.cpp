/*
 * Runs the editor from start to exit: InitInstance sets up resources, settings, the document
 * template and the main window, then opens the files of the command line. A chosen file is opened
 * as a document or imported, and an import reads and checks its file before it asks
 * NewImportedDocument for a window to fill. The object also lists the preview screens; it keeps
 * the main window's clock running while one of them plays and passes each tick on to them.
 */
#include "app/VornakApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "app/MainFrame.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "dialogs/BaseDialog.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "document/VornakDocUi.h"
#include "editor/2SplitterView.h"
#include "editor/ExternalStockEditHelp.h"
#include "editor/VornakView.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "preview/AniScreenWnd.h"
#include "resources/Resource.h"
#include "xcursor/XCursorReading.h"

namespace {

constexpr int kRecentFiles = 4;

} // namespace

CVornakApp::CVornakApp() = default;

CVornakApp::~CVornakApp()
{
    // The frame stores its rectangle here as it goes: it must go first.
    CloseAllDocuments();
    SetMainWnd(nullptr);
}

const CCommandMap& CVornakApp::GetCommandMap() const
{
    static const auto s_map = CCommandMapOf<CVornakApp>(&CWinApp::GetCommandMap())
                                  .On(Cmd::FileOpen, &CVornakApp::OnFileOpen)
                                  .On(Cmd::ImportAni, &CVornakApp::OnImportAni)
                                  .On(Cmd::AppAbout, &CVornakApp::OnAppAbout);
    return s_map;
}

// RunStockEditor calls this too, as it starts without a CVornakApp. It has to come before strings
// or icons are loaded.
void RegisterProgramResources()
{
    RegisterResources();
    RegisterExternalStockEditResources();
}

bool CVornakApp::InitInstance()
{
    RegisterProgramResources();
    // The program speaks Japanese whatever the system's language; without
    // the toolkit's translation its own dialogs stay in English.
    InstallToolkitTranslation(QStringLiteral("ja"));
    UseUiFont();
    SetAppTitle(LoadString(Str::AppTitle));
    QApplication::setWindowIcon(CResources::Icon(Res::MainFrame));
    SetDialogBkColor(QColor(192, 192, 192), QColor(0, 0, 0));
    Load3dControls();
    CheckWindowsVersion();
    LoadStdProfileSettings(kRecentFiles);
    // A path set before InitInstance is kept; an empty one is chosen here.
    if (m_strSettingsPath.empty())
        m_strSettingsPath = ChooseSettingsFile();
    // The true reads the settings; SaveSettings passes false to write them. This comes before
    // CreateMainFrame because the frame takes its place from m_rcFrame while it is being created.
    ExchangeSettings(*this, true, m_strSettingsPath);
    auto pTemplate = std::make_unique<CDocTemplate>(
        Res::DocTemplate, [] { return std::make_unique<CVornakDoc>(); },
        [] { return new C2SplitterView; }, [] { return new CVornakView; });
    pTemplate->SetDocumentUiFactory([](CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDoc) {
        return std::make_unique<CVornakDocUi>(docTemplate, std::move(pDoc));
    });
    AddDocTemplate(std::move(pTemplate));
    if (!CreateMainFrame())
        return false;
    GetMainWnd()->DragAcceptFiles();
    EnableShellOpen();
    RegisterShellFileTypes();
    // Opening needs the template and the main window made above. It comes before show(), so the
    // files named at the start are dealt with by the time the frame appears.
    ProcessCommandLine();
    GetMainWnd()->show();
    GetMainWnd()->update();
    return true;
}

int CVornakApp::ExitInstance()
{
    SaveSettings();
    Unload3dControls();
    return CWinApp::ExitInstance();
}

void CVornakApp::CheckWindowsVersion()
{
    int nMajor = 0;
    int nMinor = 0;
    CPlatform::Get().GetVersion(nMajor, nMinor);
    m_nWindowsMajor = static_cast<int16_t>(nMajor);
    m_nWindowsMinor = static_cast<int16_t>(nMinor);
    // Version 3.11 passes; 3.12 and 4.0 both set the flag and bring up the message.
    if (m_nWindowsMajor > 3 || m_nWindowsMinor > 11) {
        m_bStockEditUnavailable = true;
        CPlatform::Get().MessageBox(nullptr, LoadString(Str::NoStockEditOnThisSystem), AppTitle(),
                                    EMessageIcon::None, EMessageButtons::Ok);
    }
}

std::string CVornakApp::ChooseSettingsFile() const
{
    QString strConfigDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An installed program keeps its settings in the user's folder even
    // where it could write beside itself (run as root, it would leave a
    // file in the system's program folder that no package removes).
    QString strExe = QCoreApplication::applicationFilePath();
    if (IsInstalledProgram(strExe))
        strExe.clear();
    return ChooseSettingsPath(EncodePath(strExe), EncodePath(strConfigDir));
}

bool CVornakApp::IsInstalledProgram(const QString& strExePath)
{
    // Installed, its desktop entry lies in the same prefix.
    QFileInfo exe(strExePath);
    // For /usr/bin/pomrel this looks for /usr/share/applications/pomrel.desktop.
    return QFileInfo::exists(exe.absolutePath() + QStringLiteral("/../share/applications/") +
                             exe.completeBaseName() + QStringLiteral(".desktop"));
}

bool CVornakApp::CreateMainFrame()
{
    auto pMainFrame = std::make_unique<CMainFrame>();
    CMainFrame* pFrame = pMainFrame.get();
    // The application owns the frame from here on and pFrame just borrows it, so pFrame must not
    // be used after the SetMainWnd(nullptr) of the failed path.
    SetMainWnd(std::move(pMainFrame));
    if (!pFrame->LoadFrame(Res::MainFrame)) {
        SetMainWnd(nullptr);
        return false;
    }
    return true;
}

// "-e" or "/E" and the like open nothing; anything else is one path.
void CVornakApp::ProcessCommandLine()
{
    OpenShellFiles(CommandLineFiles());
}

void CVornakApp::SaveSettings()
{
    // With no path chosen yet there is nowhere to write, and the call does nothing.
    if (!m_strSettingsPath.empty())
        ExchangeSettings(*this, false, m_strSettingsPath);
}

bool CVornakApp::IsDocumentFileName(const QString& strPath)
{
    // Judged by the name alone; the file is not opened for it.
    return FileKindFromName(strPath.toStdString()) == EFileKind::Document;
}

void CVornakApp::OpenIfDocumentFile(const QString& strPath)
{
    if (IsDocumentFileName(strPath))
        OpenDocumentFile(strPath);
}

void CVornakApp::OnFileOpen()
{
    QString strPath;
    if (DoPromptOpenFileName(strPath))
        OpenChosenFile(strPath);
}

// True means that the file was taken on, not that it opened: a failed import tells the user
// itself. False, for a file that is neither a document by name nor an X cursor by content, makes
// OnDropFiles beep. The name is tested first, so a document's content is not examined here.
bool CVornakApp::OpenChosenFile(const QString& strPath)
{
    if (IsDocumentFileName(strPath)) {
        OpenDocumentFile(strPath);
        return true;
    }
    if (!IsXCursorFile(EncodePath(strPath)))
        return false;
    ImportXCursorFile(strPath);
    return true;
}

void CVornakApp::OnImportAni()
{
    CFileDialogOptions options;
    options.m_strDefaultExt = QStringLiteral("ani");
    options.m_filters = {LoadString(Str::AniFilter)};
    options.m_bMustExist = true;
    QString strPath;
    if (CPlatform::Get().GetOpenFileName(GetMainWnd(), options, strPath))
        ImportAniFile(strPath);
}

// No document is made until the file has been read, checked and, if need be, converted, so a
// failure up to then returns null and leaves no empty window behind.
CDocumentUi* CVornakApp::ImportAniFile(const QString& strPath)
{
    CAniCursor ani;
    if (CFileStatus status = ani.Read(EncodePath(strPath)); !status) {
        ReportFileError(GetMainWnd(), EFileOp::Read, status.m_cause, strPath);
        return nullptr;
    }
    EAniImportProblem problem = CheckAniImport(ani);
    bool bCancelled = false;
    // There are three outcomes. After a conversion ani is checked again, since the first verdict
    // no longer holds; a cancel ends silently below; otherwise the problem stands and gets its
    // message.
    if (problem == EAniImportProblem::NoMatchingImage &&
        AskToConvertAniFrames(GetMainWnd(), strPath, ani, &bCancelled))
        problem = CheckAniImport(ani);
    if (bCancelled)
        return nullptr; // the user gave up the conversion: nothing to say
    if (problem == EAniImportProblem::NoMatchingImage) {
        CPlatform::Get().MessageBox(GetMainWnd(), LoadString(Str::AniImportNoImage),
                                    LoadString(Str::AniImportCaption), EMessageIcon::Stop,
                                    EMessageButtons::Ok);
        return nullptr;
    }
    // A sequence naming missing frames, or more than a document holds.
    if (problem != EAniImportProblem::None) {
        ReportFileError(GetMainWnd(), EFileOp::Read, EFileCause::BadFormat, strPath);
        return nullptr;
    }
    CDocumentUi* pDocUi = NewImportedDocument(strPath);
    if (!pDocUi)
        return nullptr;
    auto* pDoc = static_cast<CVornakDoc*>(pDocUi->GetDocument());
    pDoc->FromAniCursor(ani);
    pDoc->UpdateAllViews(nullptr);
    // The views are updated first, so the import is already in them while the message box waits
    // for an answer.
    ReportTimingRounding(AniImportTiming(ani));
    return pDocUi;
}

CDocumentUi* CVornakApp::ImportXCursorFile(const QString& strPath)
{
    CFileResult<std::vector<CPointerFrame>> frames = ReadXCursorFile(EncodePath(strPath));
    if (!frames) {
        ReportFileError(GetMainWnd(), EFileOp::Read, frames.m_status.m_cause, strPath);
        return nullptr;
    }
    CConvertOptions options;
    // The user is asked before a document exists, so giving up here leaves nothing to undo and
    // needs no message.
    if (!AskToConvertPointerFrames(GetMainWnd(), strPath, frames.m_value, options))
        return nullptr;
    CDocumentUi* pDocUi = NewImportedDocument(strPath);
    if (!pDocUi)
        return nullptr;
    auto* pDoc = static_cast<CVornakDoc*>(pDocUi->GetDocument());
    std::optional<CTimingRounding> rounding =
        MakeDocumentFromPointerFrames(*pDoc, frames.m_value, options);
    pDoc->UpdateAllViews(nullptr);
    if (rounding)
        ReportTimingRounding(*rounding);
    return pDocUi;
}

// A new window for an import: modified, titled with the file's base name,
// without a path, so that the first save asks where.
CDocumentUi* CVornakApp::NewImportedDocument(const QString& strPath)
{
    if (GetDocTemplates().empty())
        return nullptr;
    CDocumentUi* pDocUi = GetDocTemplates().front()->OpenDocumentFile(QString());
    if (!pDocUi)
        return nullptr; // reported by the template
    pDocUi->GetDocument()->SetModifiedFlag();
    pDocUi->SetTitle(QFileInfo(strPath).completeBaseName());
    return pDocUi;
}

// Once after an import whose times the chart could not keep exactly: the
// step slowed and the step sped up the most.
void CVornakApp::ReportTimingRounding(const CTimingRounding& rounding)
{
    if (!rounding.IsRounded())
        return;
    QString strText = LoadString(Str::TimingRounded);
    // Each change that is present adds one line, the old time filling the text's first place
    // marker and the new time the second. Rounding in one direction alone thus gives a single
    // line.
    auto addChange = [&strText](int nId, const std::optional<CTimingChange>& change) {
        if (change)
            strText +=
                QLatin1Char('\n') +
                LoadString(nId).arg(RoundedMilliseconds(change->m_dFromMs)).arg(change->m_nToMs);
    };
    addChange(Str::TimingSlowed, rounding.GetSlowed());
    addChange(Str::TimingSpedUp, rounding.GetSpedUp());
    CPlatform::Get().MessageBox(GetMainWnd(), strText, AppTitle(), EMessageIcon::Information,
                                EMessageButtons::Ok);
}

// The list borrows its pointers: a screen must be removed before it is destroyed, because the
// clock update and the tick call into the screens listed. Adding one does not start the clock;
// that takes a call of UpdateAnimationClock once it plays.
void CVornakApp::AddAnimationScreen(CAniScreenWnd* pScreen)
{
    m_aniScreens.push_back(pScreen);
}

// A screen not in the list is ignored, so a second removal does nothing. The clock is judged again
// because the screen removed may have been the last one playing.
void CVornakApp::RemoveAnimationScreen(CAniScreenWnd* pScreen)
{
    auto it = std::find(m_aniScreens.begin(), m_aniScreens.end(), pScreen);
    if (it == m_aniScreens.end())
        return;
    m_aniScreens.erase(it);
    UpdateAnimationClock();
}

// An idle editor wakes for nothing: the clock runs while a screen plays.
void CVornakApp::UpdateAnimationClock()
{
    // OnDestroy has stopped the clock of a destroyed frame; a screen removed after that must not
    // start it again.
    auto* pFrame = dynamic_cast<CMainFrame*>(GetMainWnd());
    if (!pFrame || pFrame->IsDestroyed())
        return;
    // An empty list gives false, which stops the clock.
    pFrame->RunClock(
        std::any_of(m_aniScreens.begin(), m_aniScreens.end(), [](const CAniScreenWnd* pScreen) {
            return pScreen->GetPlayState() == EPlayState::Playing;
        }));
}

void CVornakApp::TickAnimationScreens()
{
    // A tick may close a window, and its screen leaves the list.
    std::vector<CAniScreenWnd*> screens = m_aniScreens;
    // The pointer is looked up before it is used, so a screen removed by an earlier Tick of this
    // round is not touched. One added during the round waits for the next tick.
    for (CAniScreenWnd* pScreen : screens)
        if (std::find(m_aniScreens.begin(), m_aniScreens.end(), pScreen) != m_aniScreens.end())
            pScreen->Tick();
}
