#include "dialogs/EditorSettingsDialog.h"

#include <QDir>
#include <QFileInfo>

#include "core/framework/CommandLine.h"
#include "dialogs/DialogStrings.h"
#include "dialogs/DialogTemplates.h"
#include "framework/DataExchange.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"

CEditorSettingsDialog::CEditorSettingsDialog(QWidget* pParent)
    : CDialog(FindDialogTemplate(IDD_EDITOR_SETTINGS), pParent)
{
    RegisterDialogStrings();
    MapCommand(IDC_EDIT_BY_CURSOR, [this] {
        CheckRadioButton(IDC_EDIT_BY_CURSOR, IDC_EDIT_BY_ICON, IDC_EDIT_BY_CURSOR);
    });
    MapCommand(IDC_EDIT_BY_ICON, [this] {
        CheckRadioButton(IDC_EDIT_BY_CURSOR, IDC_EDIT_BY_ICON, IDC_EDIT_BY_ICON);
    });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

CEditorSettingsDialog::~CEditorSettingsDialog() = default;

// Typing stops at the limit; a longer line set by the program (a chosen
// file) is still shown whole and refused at OK.
bool CEditorSettingsDialog::OnInitDialog()
{
    const bool bFocusFirst = CDialog::OnInitDialog();
    LimitText(IDC_COMMAND_LINE, s_nMaxCommandLine);
    return bFocusFirst;
}

// The limit is checked on the bytes the settings file will hold, so the
// line is never cut when it is read back.
void CEditorSettingsDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COMMAND_LINE, m_strCommandLine);
    DDV_MaxChars(pDX, m_strCommandLine, s_nMaxCommandLine);
    if (pDX->Failed())
        return;
    if (pDX->m_bSaveAndValidate) {
        const int nChecked = GetCheckedRadioButton(IDC_EDIT_BY_CURSOR, IDC_EDIT_BY_ICON);
        m_nCursorFlag = nChecked == IDC_EDIT_BY_CURSOR ? 1 : 0;
    } else {
        CheckRadioButton(IDC_EDIT_BY_CURSOR, IDC_EDIT_BY_ICON,
                         m_nCursorFlag != 0 ? IDC_EDIT_BY_CURSOR : IDC_EDIT_BY_ICON);
    }
}

// Programs here have no extension of their own: every file is listed and
// none is added. The path is quoted when it must be, since the command line
// is split into words; a file that cannot be run is taken but warned about.
void CEditorSettingsDialog::OnBrowse()
{
    CFileDialogOptions options;
    options.m_filters = {LoadString(Str::EditorFilter)};
    options.m_bMustExist = true;
    QString strPath;
    if (!CPlatform::Get().GetOpenFileName(this, options, strPath))
        return;
    SetDlgItemText(IDC_COMMAND_LINE,
                   QString::fromStdString(QuoteCommandWord(strPath.toStdString())));
    QFileInfo info(strPath);
    if (!info.isFile() || !info.isExecutable())
        CPlatform::Get().MessageBox(
            this, LoadString(Str::EditorNotExecutable).arg(QDir::toNativeSeparators(strPath)),
            AppTitle(), EMessageIcon::Exclamation, EMessageButtons::Ok);
}
