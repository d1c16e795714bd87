#pragma once

// What a file dialog lists, in the program's language and locale rather
// than the system's: the sizes, the type of a folder or a drive, and the
// dates of the files as the program's locale writes them. Everything else
// comes from the dialog's own model.

#include <QIdentityProxyModel>

class QFileDialog;

class CFileDialogModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;

    // The columns of the dialog's list.
    enum EColumn { Name, Size, Type, Modified };
};

// The dialog of this toolkit (a desktop's own would follow the system's
// language), listing through a CFileDialogModel.
void UseProgramLocale(QFileDialog& dialog);
