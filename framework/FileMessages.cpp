#include "framework/FileMessages.h"

#include <QDir>

#include "framework/FrameworkIds.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"

namespace {

int ReadMessage(EFileCause cause)
{
    switch (cause) {
    case EFileCause::EndOfFile:
    case EFileCause::BadFormat:
        return Str::BadFileFormat;
    case EFileCause::NotFound:
        return Str::FileNotFound;
    case EFileCause::AccessDenied:
        return Str::ReadAccessDenied;
    case EFileCause::General:
        return Str::ReadGeneric;
    default:
        return Str::FailedToOpenDoc;
    }
}

int WriteMessage(EFileCause cause)
{
    switch (cause) {
    case EFileCause::NotFound:
        return Str::FileNotFound;
    case EFileCause::AccessDenied:
        return Str::WriteAccessDenied;
    case EFileCause::DiskFull:
        return Str::DiskFull;
    case EFileCause::General:
        return Str::WriteGeneric;
    case EFileCause::InvalidName:
        return Str::InvalidFileName;
    default:
        return Str::FailedToSaveDoc;
    }
}

} // namespace

QString FileErrorText(EFileOp op, EFileCause cause, const QString& strPath)
{
    QString strText = LoadString(op == EFileOp::Read ? ReadMessage(cause) : WriteMessage(cause));
    if (strText.contains(QStringLiteral("%1")))
        strText = strText.arg(QDir::toNativeSeparators(strPath));
    return strText;
}

void ReportFileError(QWidget* pOwner, EFileOp op, EFileCause cause, const QString& strPath)
{
    CPlatform::Get().MessageBox(pOwner, FileErrorText(op, cause, strPath), AppTitle(),
                                EMessageIcon::Exclamation, EMessageButtons::Ok);
}
