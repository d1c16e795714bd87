/*
 * Replaces the display text of the size, type and date columns in a Qt file dialog and leaves all
 * other data to the proxy's base class.
 */
#include "framework/FileDialogModel.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

QVariant CFileDialogModel::data(const QModelIndex& index, int nRole) const
{
    const auto* pFiles = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (nRole != Qt::DisplayRole || !pFiles || !index.isValid())
        return QIdentityProxyModel::data(index, nRole);
    // The index belongs to this proxy; the file system model understands only its own, hence the
    // mapping.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = pFiles->fileInfo(source);
    const QLocale locale;
    switch (index.column()) {
    case Size:
        return pFiles->isDir(source) ? QString() : locale.formattedDataSize(info.size());
    case Type:
        // Tested before isDir, because the root of a drive is a directory too.
        if (info.isRoot())
            return QString::fromUtf8("ドライブ");
        if (pFiles->isDir(source))
            return QString::fromUtf8("フォルダ");
        // Other types are the desktop's names for them, in the program's language.
        return QIdentityProxyModel::data(index, nRole);
    case Modified:
        return locale.toString(pFiles->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, nRole);
    }
}

void UseProgramLocale(QFileDialog& dialog)
{
    // This must come before setProxyModel, which has no effect on a native dialog. The dialog is
    // the model's parent and deletes it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new CFileDialogModel(&dialog));
}
