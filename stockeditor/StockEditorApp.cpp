/*
 * Runs the stock editor as its own program. ParseStockEditorCommand turns the arguments into a
 * CStockEditorCommand, and InitInstance builds the frame, opens the file and shows the window, in
 * that order, so a file that cannot be opened ends the run with a message and no editor window.
 * BuiltInStockEditorCommand builds the matching command line for a round trip.
 */
#include "stockeditor/StockEditorApp.h"

#include <QApplication>

#include <cstdio>

#include "framework/FileMessages.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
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
    // These two causes put the fault in the content and not in access to the file, so the text
    // names the accepted kinds of file.
    if (cause == EFileCause::BadFormat || cause == EFileCause::EndOfFile)
        return LoadString(Str::StockCannotOpen).arg(strPath);
    return FileErrorText(EFileOp::Read, cause, strPath);
}

bool ParseStockEditorCommand(const QStringList& args, CStockEditorCommand& command)
{
    // The option counts in first place only: --round-trip a.cur leaves one file and passes, a.cur
    // --round-trip leaves two and fails, with command untouched.
    const bool bRoundTrip = !args.isEmpty() && args.first() == QLatin1String(kRoundTripOption);
    const QStringList files = args.mid(bRoundTrip ? 1 : 0);
    if (files.size() != 1 || files.first().isEmpty())
        return false;
    command.m_strPath = files.first();
    command.m_bRoundTrip = bRoundTrip;
    return true;
}

CStockEditorApp::CStockEditorApp(CStockEditorCommand command) : m_command(std::move(command))
{
}

CStockEditorApp::~CStockEditorApp()
{
    SetMainWnd(nullptr);
}

CStockEditorFrame* CStockEditorApp::GetEditorFrame() const
{
    // The cast is unchecked: InitInstance sets nothing but a CStockEditorFrame as main window.
    return static_cast<CStockEditorFrame*>(GetMainWnd());
}

bool CStockEditorApp::InitInstance()
{
    RegisterStockEditorResources();
    SetAppTitle(LoadString(Str::StockEditorTitle));

    auto pFrame = std::make_unique<CStockEditorFrame>();
    if (!pFrame->Create())
        return false;
    if (m_command.m_bRoundTrip)
        pFrame->GetModel().SetLinkRule(ELinkRule::Replace);
    const QString& strPath = m_command.m_strPath;
    if (CFileStatus status = pFrame->OpenFile(strPath); !status) {
        const QString strText = CannotOpenText(status.m_cause, strPath);
        // Standard error also names the field that was refused.
        PrintError(strPath + QStringLiteral(": ") + QString::fromStdString(status.Describe()));
        CPlatform::Get().MessageBox(nullptr, strText, AppTitle(), EMessageIcon::Exclamation,
                                    EMessageButtons::Ok);
        return false;
    }
    // Taken before the move, which leaves pFrame null.
    CStockEditorFrame* pShown = pFrame.get();
    SetMainWnd(std::move(pFrame));
    pShown->show();
    return true;
}

void BuiltInStockEditorCommand(QString& strProgram, QStringList& args)
{
    strProgram = QCoreApplication::applicationFilePath();
    args =
        QStringList{QString::fromLatin1(kEditStockOption), QString::fromLatin1(kRoundTripOption)};
}

int StockEditorUsage()
{
    RegisterStockEditorResources();
    PrintError(LoadString(Str::StockEditorUsage));
    return CStockEditorApp::ExitUsage;
}
