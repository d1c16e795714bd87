/*
 * Turns the cause of a failed read or write into a text from the string resources, then shows it
 * or gathers it. ReportFileError shows write failures at once, but hands read failures to the
 * batch in s_pBatch if there is one. That batch builds a single message when it is destroyed, so
 * its scope decides when the user hears of them.
 */
#include "framework/FileMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "framework/FrameworkIds.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"

namespace {

// The outermost living batch, or null; it is not owned here, and only that batch sets and clears
// it.
CReadFailureBatch* s_pBatch = nullptr;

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
    // Causes that only WriteMessage tells apart, such as DiskFull and InvalidName, end here with
    // the general text.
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
    // Not every message names the file, and Qt warns when arg() finds no place marker to fill.
    if (strText.contains(QStringLiteral("%1")))
        strText = strText.arg(QDir::toNativeSeparators(strPath));
    return strText;
}

void ReportFileError(QWidget* pOwner, EFileOp op, EFileCause cause, const QString& strPath)
{
    if (op == EFileOp::Read && s_pBatch) {
        s_pBatch->Add(strPath, FileErrorText(op, cause, strPath));
        return;
    }
    CPlatform::Get().MessageBox(pOwner, FileErrorText(op, cause, strPath), AppTitle(),
                                EMessageIcon::Exclamation, EMessageButtons::Ok);
}

// m_bOuter is true only if no batch was under way; an inner batch stays empty and its destructor
// shows nothing.
CReadFailureBatch::CReadFailureBatch(QWidget* pOwner) : m_pOwner(pOwner), m_bOuter(!s_pBatch)
{
    if (m_bOuter)
        s_pBatch = this;
}

CReadFailureBatch::~CReadFailureBatch()
{
    if (!m_bOuter)
        return;
    // Cleared before the message box, which runs its own event loop: a read that fails meanwhile
    // gets its own box instead of joining a list whose text is already made.
    s_pBatch = nullptr;
    const QString strText = MessageText();
    if (!strText.isEmpty())
        CPlatform::Get().MessageBox(m_pOwner, strText, AppTitle(), EMessageIcon::Exclamation,
                                    EMessageButtons::Ok);
}

CReadFailureBatch* CReadFailureBatch::Current()
{
    return s_pBatch;
}

void CReadFailureBatch::Add(const QString& strPath, const QString& strText)
{
    m_failures.push_back({strPath, strText});
}

QString CReadFailureBatch::MessageText() const
{
    if (m_failures.empty())
        return QString();
    if (m_failures.size() == 1)
        return m_failures.front().m_strText;
    QStringList names;
    // With 25 failures the first 20 names are listed and the line after them counts the other 5;
    // with exactly 20 there is no such line.
    for (size_t i = 0; i < m_failures.size() && i < size_t{s_nNamesShown}; ++i)
        names << QFileInfo(m_failures[i].m_strPath).fileName();
    if (m_failures.size() > size_t{s_nNamesShown})
        names << LoadString(Str::MoreFilesNotOpened).arg(m_failures.size() - s_nNamesShown);
    return LoadString(Str::FilesNotOpened).arg(names.join(QLatin1Char('\n')));
}
