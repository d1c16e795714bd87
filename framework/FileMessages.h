#pragma once

// The messages of the document machinery for a failed read or write,
// chosen by the cause the core reports.

#include <QString>

#include "core/framework/FileError.h"

class QWidget;

enum class EFileOp { Read, Write };

// The text for a failure; strPath stands for %1.
QString FileErrorText(EFileOp op, EFileCause cause, const QString& strPath);
// Shows it in a message box with an exclamation icon and an OK button.
void ReportFileError(QWidget* pOwner, EFileOp op, EFileCause cause, const QString& strPath);
