// Files given to the editor from outside: on its command line, by the file
// manager, or handed over by a later start to the editor already running.

#include <QFileInfo>

#include "app/VornakApp.h"
#include "core/document/Stock.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "editor/NewStock.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/FrameWnd.h"
#include "framework/ShellOpen.h"
#include "xcursor/XCursorReading.h"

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
        paths << AbsolutePath(strPath);
    // An editor that does not answer leaves this start to be an editor of its own.
    return shellOpen.HandOver(paths);
}

void CVornakApp::OnShellOpen(const QStringList& paths)
{
    OpenShellFiles(paths);
    CWinApp::OnShellOpen({});
}

void CVornakApp::OpenShellFiles(const QStringList& paths)
{
    // The files that cannot be opened are told of in one message at the end.
    CReadFailureBatch failures(GetMainWnd());
    for (const QString& strPath : paths)
        OpenShellFile(strPath);
}

void CVornakApp::OpenShellFile(const QString& strPath)
{
    switch (FileKindFromName(EncodePath(strPath))) {
    case EFileKind::AnimatedCursor:
        ImportAniFile(AbsolutePath(strPath)); // as the import command does
        break;
    case EFileKind::Cursor:
        OpenStockFileAsDocument(strPath, true);
        break;
    case EFileKind::Icon:
        OpenStockFileAsDocument(strPath, false);
        break;
    case EFileKind::Document:
    case EFileKind::Unknown:
        // An X cursor file is known by its content; any other file goes to
        // the document's reader, which judges it.
        if (IsXCursorFile(EncodePath(AbsolutePath(strPath))))
            ImportXCursorFile(AbsolutePath(strPath));
        else
            OpenDocumentFile(strPath);
        break;
    }
}

CDocumentUi* CVornakApp::OpenStockFileAsDocument(const QString& strPath, bool bCursor)
{
    const QString strFile = AbsolutePath(strPath);
    std::unique_ptr<CStock> pStock;
    const CFileStatus status = ReadNewStock(strFile, bCursor, CStock::kSide, CStock::kSide, pStock);
    if (!status) {
        // Said as for a document that cannot be opened; no empty window is left.
        ReportFileError(GetMainWnd(), EFileOp::Read, status.m_cause, strFile);
        return nullptr;
    }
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
