#include "stockeditor/StockEditorApp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

#include "framework/FileMessages.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "resources/Resource.h"
#include "stockeditor/StockEditorFrame.h"
#include "stockeditor/StockEditorIds.h"

namespace {

void PrintError(const QString& strText)
{
    std::fprintf(stderr, "pomrel: %s\n", strText.toLocal8Bit().constData());
}

} // namespace

QString CannotOpenText(EFileCause cause, const QString& strPath)
{
    if (cause == EFileCause::BadFormat || cause == EFileCause::EndOfFile)
        return LoadString(Str::StockCannotOpen).arg(strPath);
    return FileErrorText(EFileOp::Read, cause, strPath);
}

CStockEditorApp::CStockEditorApp(QString strPath, bool bKeepHotspot)
    : m_strPath(std::move(strPath)), m_bKeepHotspot(bKeepHotspot)
{
}

CStockEditorApp::~CStockEditorApp()
{
    SetMainWnd(nullptr);
}

CStockEditorFrame* CStockEditorApp::GetEditorFrame() const
{
    return static_cast<CStockEditorFrame*>(GetMainWnd());
}

bool CStockEditorApp::InitInstance()
{
    RegisterResources();
    SetAppTitle(LoadString(Str::StockEditorTitle));
    QApplication::setWindowIcon(CResources::Icon(Res::MainFrame));

    auto pFrame = std::make_unique<CStockEditorFrame>();
    if (!pFrame->Create())
        return false;
    if (CFileStatus status = pFrame->OpenFile(m_strPath); !status) {
        const QString strText = CannotOpenText(status.m_cause, m_strPath);
        // Standard error also names the field that was refused.
        PrintError(m_strPath + QStringLiteral(": ") + QString::fromStdString(status.Describe()));
        CPlatform::Get().MessageBox(nullptr, strText, AppTitle(), EMessageIcon::Exclamation,
                                    EMessageButtons::Ok);
        return false;
    }
    if (m_bKeepHotspot)
        pFrame->KeepDocumentHotspot();
    CStockEditorFrame* pShown = pFrame.get();
    SetMainWnd(std::move(pFrame));
    pShown->show();
    return true;
}

void BuiltInStockEditorCommand(QString& strProgram, QStringList& args)
{
    strProgram = QCoreApplication::applicationFilePath();
    args =
        QStringList{QString::fromLatin1(kEditStockOption), QString::fromLatin1(kKeepHotspotOption)};
}

bool IsStockEditorCommandLine(int nWords, const char* const* ppszWords)
{
    if (nWords == 1)
        return ppszWords[0][0] != '\0';
    return nWords == 2 && std::strcmp(ppszWords[0], kKeepHotspotOption) == 0 &&
           ppszWords[1][0] != '\0';
}

int StockEditorUsage()
{
    RegisterStockEditorResources();
    PrintError(LoadString(Str::StockEditorUsage));
    return CStockEditorApp::ExitUsage;
}

int RunStockEditor(const QStringList& args)
{
    const bool bKeepHotspot = args.size() == 2 && args.first() == kKeepHotspotOption;
    if (args.size() != (bKeepHotspot ? 2 : 1) || args.last().isEmpty())
        return StockEditorUsage();
    CStockEditorApp app(args.last(), bKeepHotspot);
    if (!app.InitInstance())
        return CStockEditorApp::ExitCannotOpen;
    app.Run();
    return CStockEditorApp::ExitOk;
}
