#include "stockeditor/StockEditorApp.h"

#include <QApplication>

#include <cstdio>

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

CStockEditorApp::CStockEditorApp(QString strPath) : m_strPath(std::move(strPath))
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
    CStockEditorFrame* pShown = pFrame.get();
    SetMainWnd(std::move(pFrame));
    pShown->show();
    return true;
}

void BuiltInStockEditorCommand(QString& strProgram, QStringList& args)
{
    strProgram = QCoreApplication::applicationFilePath();
    args = QStringList{QString::fromLatin1(kEditStockOption)};
}

int StockEditorUsage()
{
    RegisterStockEditorResources();
    PrintError(LoadString(Str::StockEditorUsage));
    return CStockEditorApp::ExitUsage;
}

int RunStockEditor(const QStringList& args)
{
    if (args.size() != 1 || args.first().isEmpty())
        return StockEditorUsage();
    CStockEditorApp app(args.first());
    if (!app.InitInstance())
        return CStockEditorApp::ExitCannotOpen;
    app.Run();
    return CStockEditorApp::ExitOk;
}
