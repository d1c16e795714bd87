#pragma once

// The messages of the document machinery for a failed read or write,
// chosen by the cause the core reports.

#include <QString>

#include <vector>

#include "core/framework/FileError.h"

class QWidget;

enum class EFileOp { Read, Write };

// The text for a failure; strPath stands for %1.
QString FileErrorText(EFileOp op, EFileCause cause, const QString& strPath);
// Shows it in a message box with an exclamation icon and an OK button, or
// adds it to the batch of failed reads under way.
void ReportFileError(QWidget* pOwner, EFileOp op, EFileCause cause, const QString& strPath);

// While one lives, the failed reads told to ReportFileError are gathered
// instead of shown one by one (files handed over from outside may be many);
// when it ends, one message tells of them all: a single failure's own
// message, or for several the files' names, up to 20 and then how many
// more. A batch made inside another adds to the outer one.
class CReadFailureBatch {
public:
    static constexpr int s_nNamesShown = 20;

    explicit CReadFailureBatch(QWidget* pOwner);
    ~CReadFailureBatch();
    CReadFailureBatch(const CReadFailureBatch&) = delete;
    CReadFailureBatch& operator=(const CReadFailureBatch&) = delete;

    // The batch under way, if any.
    static CReadFailureBatch* Current();
    void Add(const QString& strPath, const QString& strText);
    // The one message for what was gathered; empty when nothing failed.
    QString MessageText() const;

private:
    struct CFailure {
        QString m_strPath;
        QString m_strText;
    };
    QWidget* m_pOwner;
    bool m_bOuter;
    std::vector<CFailure> m_failures;
};
