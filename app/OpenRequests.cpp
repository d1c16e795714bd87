// Files given to the editor from outside: on its command line, by the file
// manager, or handed over by a later start to the editor already running.

#include <QDir>
#include <QFileInfo>

#include "app/VornakApp.h"
#include "core/document/Stock.h"
#include "core/document/VornakDoc.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/FrameWnd.h"
#include "framework/ShellOpen.h"

namespace {

bool HasExtension(const QString& strPath, const char* pszExt)
{
    return QFileInfo(strPath).suffix().compare(QLatin1String(pszExt), Qt::CaseInsensitive) == 0;
}

} // namespace

bool CVornakApp::IsNoOpenSwitch(const QString& strLine)
{
    return strLine.size() >= 2 &&
           (strLine[0] == QLatin1Char('-') || strLine[0] == QLatin1Char('/')) &&
           (strLine[1] == QLatin1Char('e') || strLine[1] == QLatin1Char('E'));
}

QStringList CVornakApp::CommandLineFiles() const
{
    const QString& strLine = GetCommandLine();
    if (strLine.isEmpty() || IsNoOpenSwitch(strLine))
        return {};
    // The desktop hands several files as several arguments; one argument,
    // or a line without them, is one path however it is spelt.
    if (GetArguments().size() > 1)
        return GetArguments();
    return {strLine};
}

bool CVornakApp::HandOverToRunningEditor(bool bMayHandOver)
{
    CShellOpen& shellOpen = GetShellOpen();
    if (shellOpen.Claim() != CShellOpen::EState::Running || !bMayHandOver)
        return false;
    QStringList paths;
    for (const QString& strPath : CommandLineFiles())
        paths << QDir::current().absoluteFilePath(strPath);
    // An editor that does not answer leaves this start to be an editor of its own.
    return shellOpen.HandOver(paths);
}

void CVornakApp::OnShellOpen(const QStringList& paths)
{
    for (const QString& strPath : paths)
        OpenShellFile(strPath);
    CWinApp::OnShellOpen({});
}

void CVornakApp::OpenShellFile(const QString& strPath)
{
    if (HasExtension(strPath, "ani"))
        ImportAniFile(QDir::current().absoluteFilePath(strPath)); // as the import command does
    else if (HasExtension(strPath, "cur"))
        OpenStockFileAsDocument(strPath, true);
    else if (HasExtension(strPath, "ico"))
        OpenStockFileAsDocument(strPath, false);
    else
        OpenDocumentFile(strPath); // the document's reader judges the content
}

CDocumentUi* CVornakApp::OpenStockFileAsDocument(const QString& strPath, bool bCursor)
{
    auto pStock = std::make_unique<CStock>();
    const std::string strFile = EncodePath(QDir::current().absoluteFilePath(strPath));
    const CFileStatus status = bCursor
                                   ? pStock->ReadCursorFile(strFile, CStock::kSide, CStock::kSide)
                                   : pStock->ReadIconFile(strFile, CStock::kSide, CStock::kSide);
    if (!status) {
        // Said as for a document that cannot be opened; no empty window is left.
        ReportFileError(GetMainWnd(), EFileOp::Read, status.m_cause,
                        QDir::current().absoluteFilePath(strPath));
        return nullptr;
    }
    pStock->SetHotspot(static_cast<int16_t>(m_ptDefHotspot.x),
                       static_cast<int16_t>(m_ptDefHotspot.y));
    if (GetDocTemplates().empty())
        return nullptr;
    CDocumentUi* pDocUi = GetDocTemplates().front()->OpenDocumentFile(QString());
    if (!pDocUi)
        return nullptr;
    auto* pDoc = static_cast<CVornakDoc*>(pDocUi->GetDocument());
    pDoc->InsertStock(-1, std::move(pStock));
    pDoc->SetModifiedFlag();
    // Named after the file, as an imported animated cursor is; saving asks where.
    pDocUi->SetTitle(QFileInfo(strPath).completeBaseName());
    pDoc->UpdateAllViews(nullptr);
    return pDocUi;
}
