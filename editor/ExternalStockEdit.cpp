#include "editor/ExternalStockEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/framework/CommandLine.h"
#include "core/settings/Settings.h"
#include "editor/ChartNoPad.h"
#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/FrameWnd.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"
#include "stockeditor/StockEditorApp.h"
#include "stockeditor/StockEditorIds.h"

namespace {

constexpr int kPrefixLength = 5;
constexpr time_t kAgeSeconds = 60;

// The main window (and with it every document window) takes no input while
// this lives, and its status bar says why; painting and timers go on. The
// chart number pads, windows of their own, stay usable: they only add chart
// steps, and the stock comes back to its own position. The main window is
// enabled and activated again at the end.
class CInputBlock {
public:
    CInputBlock()
    {
        CWinApp* pApp = CWinApp::Get();
        m_pMainWnd = pApp ? pApp->GetMainWnd() : nullptr;
        if (!m_pMainWnd)
            return;
        m_pMainWnd->setEnabled(false);
        for (CChartNoPad* pPad : m_pMainWnd->findChildren<CChartNoPad*>())
            pPad->setEnabled(true);
        m_pMainWnd->SetMessageText(LoadString(Str::EditorRunning));
    }
    ~CInputBlock()
    {
        if (!m_pMainWnd)
            return;
        m_pMainWnd->setEnabled(true);
        m_pMainWnd->SetMessageText(LoadString(Str::IdleMessage));
        m_pMainWnd->activateWindow();
    }
    CInputBlock(const CInputBlock&) = delete;
    CInputBlock& operator=(const CInputBlock&) = delete;

private:
    CFrameWnd* m_pMainWnd;
};

bool IsDocumentOpen(const CVornakDoc& doc)
{
    CWinApp* pApp = CWinApp::Get();
    if (!pApp)
        return false;
    for (CDocumentUi* pDocUi : pApp->GetDocuments())
        if (pDocUi->GetDocument() == &doc)
            return true;
    return false;
}

} // namespace

bool CExternalStockEdit::CFileStamp::operator==(const CFileStamp& other) const
{
    return m_bExists == other.m_bExists && m_nInode == other.m_nInode && m_nSize == other.m_nSize &&
           m_mtime.tv_sec == other.m_mtime.tv_sec && m_mtime.tv_nsec == other.m_mtime.tv_nsec;
}

CExternalStockEdit::CExternalStockEdit(const CSettings& settings, QWidget* pOwner)
    : m_settings(settings), m_pOwner(pOwner)
{
}

QString CExternalStockEdit::FilePrefix(const QString& strTitle, int nPos)
{
    QString strPrefix = strTitle.left(kPrefixLength);
    for (QChar& c : strPrefix)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return strPrefix + QString::number(nPos);
}

CExternalStockEdit::EResult CExternalStockEdit::Edit(CVornakDoc& doc, int nPos)
{
    const CStock* pStock = doc.GetStock(nPos);
    if (!pStock)
        return EResult::NoStock;
    QString strProgram;
    QStringList args;
    QString strProblem; // why the command cannot run, found before it is tried
    const ECommand command = SplitEditorCommand(strProgram, args, strProblem);
    if (command == ECommand::Unusable)
        return EResult::NotStarted;
    const bool bCursor = m_settings.m_bEditByCursor != 0;
    // The folder goes with its content, whatever the edit ended with; the
    // links in it are removed, not what they name.
    std::unique_ptr<QTemporaryDir> pFolder;
    QString strPath;
    if (!CreateFile(DecodePath(doc.GetTitle()), nPos, bCursor, pFolder, strPath))
        return EResult::NotStarted;
    if (!WriteStock(*pStock, strPath, bCursor))
        return EResult::NotStarted;
    AgeFile(strPath);
    const CFileStamp before = StampOf(strPath);

    const bool bTracked = IsDocumentOpen(doc);
    if (!RunEditor(command, strProgram, args, strProblem, strPath))
        return EResult::NotStarted;
    if (bTracked && !IsDocumentOpen(doc))
        return EResult::DocumentGone;
    if (StampOf(strPath) == before)
        return EResult::Unchanged;
    return TakeBack(doc, nPos, strPath, bCursor);
}

// A folder made new for this one edit, its owner's only (no one else can
// put a link or a file of theirs in it), and in it a new file readable by
// its owner only. A temporary folder that does not exist gives an empty
// path, which must not become the root folder.
bool CExternalStockEdit::CreateFile(const QString& strTitle, int nPos, bool bCursor,
                                    std::unique_ptr<QTemporaryDir>& pFolder, QString& strPath) const
{
    const QString strTemp = QDir::tempPath();
    const QString strPrefix = FilePrefix(strTitle, nPos);
    if (!strTemp.isEmpty() && QFileInfo(strTemp).isDir())
        pFolder = std::make_unique<QTemporaryDir>(strTemp + QLatin1Char('/') + strPrefix +
                                                  QStringLiteral("-XXXXXX"));
    const QString strFile = pFolder && pFolder->isValid()
                                ? pFolder->filePath(strPrefix + (bCursor ? QStringLiteral(".cur")
                                                                         : QStringLiteral(".ico")))
                                : QString();
    const int fd = strFile.isEmpty()
                       ? -1
                       : ::open(EncodePath(strFile).c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const QString strNamed = strTemp.isEmpty() ? qEnvironmentVariable("TMPDIR") : strTemp;
        ReportFileError(m_pOwner, EFileOp::Write, EFileCause::General, strNamed);
        return false;
    }
    ::close(fd);
    strPath = strFile;
    return true;
}

CProgramRun CExternalStockEdit::Run(const QString& strProgram, const QStringList& args) const
{
    CInputBlock block;
    return CPlatform::Get().RunProgramAndWait(strProgram, args);
}

// The stock editor of this program can always take the file instead.
bool CExternalStockEdit::RunEditor(ECommand command, QString strProgram, QStringList args,
                                   const QString& strProblem, const QString& strPath) const
{
    CProgramRun run =
        strProblem.isEmpty() ? Run(strProgram, args << strPath) : CProgramRun{false, strProblem};
    if (!run.m_bStarted && command != ECommand::BuiltIn) {
        if (!OfferBuiltInEditor(run.m_strError))
            return false;
        BuiltInStockEditorCommand(strProgram, args);
        run = Run(strProgram, args << strPath);
    }
    if (!run.m_bStarted)
        ReportNotStarted(strProgram, run.m_strError);
    return run.m_bStarted;
}

bool CExternalStockEdit::OfferBuiltInEditor(const QString& strReason) const
{
    const QString strText = LoadString(Str::StockEditInstead)
                                .arg(LoadString(Str::EditorNotStarted)
                                         .arg(FromCp932(m_settings.m_strCursorEditor), strReason));
    return CPlatform::Get().MessageBox(m_pOwner, strText, AppTitle(), EMessageIcon::Question,
                                       EMessageButtons::YesNo) == IDYES;
}

// Read into a copy first: a file that cannot be taken leaves the stock and
// the history as they were.
CExternalStockEdit::EResult CExternalStockEdit::TakeBack(CVornakDoc& doc, int nPos,
                                                         const QString& strPath, bool bCursor) const
{
    // The editor never runs inside the document, but the pool is looked up again all the same.
    CStock* pStock = doc.GetStock(nPos);
    if (!pStock)
        return EResult::DocumentGone;
    CStock edited(*pStock);
    if (!ReadBack(strPath, bCursor, edited)) {
        ReportUnreadable(bCursor);
        return EResult::Unreadable;
    }
    // The image only: a hotspot moved in the editor is not taken. The round
    // trip is one step of the history.
    CDocEdit edit(doc);
    pStock->SetImageBlock(edited.ImageBlock());
    edit.Commit();
    return EResult::Changed;
}

CExternalStockEdit::EResult CExternalStockEdit::EditSelection(CVornakDoc& doc,
                                                              const std::vector<int>& selected,
                                                              bool bEditUnavailable)
{
    if (bEditUnavailable) {
        CPlatform::Get().MessageBox(m_pOwner, LoadString(Str::NoStockEditOnThisSystem), AppTitle(),
                                    EMessageIcon::Stop, EMessageButtons::Ok);
        return EResult::Refused;
    }
    if (selected.size() != 1) {
        CPlatform::Get().MessageBox(m_pOwner, LoadString(Str::SelectOneStock),
                                    LoadString(Str::SelectOneStockCaption), EMessageIcon::None,
                                    EMessageButtons::Ok);
        return EResult::Refused;
    }
    return Edit(doc, selected.front());
}

// No command at all is the built-in stock editor; a command that cannot be
// split is reported when it would have been started, with the offer of it.
CExternalStockEdit::ECommand CExternalStockEdit::SplitEditorCommand(QString& strProgram,
                                                                    QStringList& args,
                                                                    QString& strProblem) const
{
    const QString strLine = FromCp932(m_settings.m_strCursorEditor);
    std::vector<std::string> words;
    ESplitResult result = SplitCommandLine(strLine.toStdString(), words);
    if (result != ESplitResult::Ok) {
        strProblem = LoadString(Str::EditorUnclosedQuote);
        return ECommand::Program;
    }
    if (words.empty()) {
        BuiltInStockEditorCommand(strProgram, args);
        return ECommand::BuiltIn;
    }
    if (words.front().empty()) {
        CPlatform::Get().MessageBox(m_pOwner, LoadString(Str::EditorNotSet), AppTitle(),
                                    EMessageIcon::Exclamation, EMessageButtons::Ok);
        return ECommand::Unusable;
    }
    strProgram = QString::fromStdString(words.front());
    args.clear();
    for (size_t i = 1; i < words.size(); ++i)
        args << QString::fromStdString(words[i]);
    return ECommand::Program;
}

bool CExternalStockEdit::WriteStock(const CStock& stock, const QString& strPath, bool bCursor) const
{
    const std::string strFile = EncodePath(strPath);
    const CFileStatus status =
        bCursor
            ? stock.WriteCursorFile(strFile, static_cast<uint16_t>(m_settings.m_nCursorFileFormat),
                                    ELinkRule::Replace)
            : stock.WriteIconFile(strFile, static_cast<uint16_t>(m_settings.m_nIconFileFormat),
                                  ELinkRule::Replace);
    // An editor started on a file that is not there could only confuse.
    if (!status)
        ReportFileError(m_pOwner, EFileOp::Write, status.m_cause, strPath);
    return static_cast<bool>(status);
}

// Only a plain file of a sensible size is read: the editor may have left
// nothing, a link, a folder or a huge file in its place.
CFileStatus CExternalStockEdit::ReadBack(const QString& strPath, bool bCursor, CStock& stock) const
{
    const std::string strFile = EncodePath(strPath);
    struct stat st;
    if (::lstat(strFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > s_nMaxFileSize)
        return CFileStatus::Fail(EFileCause::BadFormat, "not a plain file of a sensible size");
    return bCursor ? stock.ReadCursorFile(strFile, stock.GetWidth(), stock.GetHeight())
                   : stock.ReadIconFile(strFile, stock.GetWidth(), stock.GetHeight());
}

void CExternalStockEdit::ReportNotStarted(const QString& strProgram, const QString& strReason) const
{
    QString strText = LoadString(Str::EditorNotStarted).arg(strProgram, strReason);
    CPlatform::Get().MessageBox(m_pOwner, strText, AppTitle(), EMessageIcon::Exclamation,
                                EMessageButtons::Ok);
}

void CExternalStockEdit::ReportUnreadable(bool bCursor) const
{
    QString strText = LoadString(Str::EditedFileUnreadable)
                          .arg(LoadString(bCursor ? Str::CursorFileKind : Str::IconFileKind));
    CPlatform::Get().MessageBox(m_pOwner, strText, AppTitle(), EMessageIcon::Exclamation,
                                EMessageButtons::Ok);
}

CExternalStockEdit::CFileStamp CExternalStockEdit::StampOf(const QString& strPath)
{
    CFileStamp stamp;
    struct stat st;
    if (::lstat(EncodePath(strPath).c_str(), &st) != 0)
        return stamp;
    stamp.m_bExists = true;
    stamp.m_nInode = st.st_ino;
    stamp.m_nSize = st.st_size;
    stamp.m_mtime = st.st_mtim;
    return stamp;
}

void CExternalStockEdit::AgeFile(const QString& strPath)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    timespec times[2] = {now, now};
    times[1].tv_sec -= kAgeSeconds;
    ::utimensat(AT_FDCWD, EncodePath(strPath).c_str(), times, AT_SYMLINK_NOFOLLOW);
}
