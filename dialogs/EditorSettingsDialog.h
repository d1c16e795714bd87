#pragma once

// The outside stock editor: its command line and whether stocks go to it
// as cursor files or icon files. The command line is only edited here.

#include <string>

#include "framework/Dialog.h"

class CEditorSettingsDialog : public CDialog {
    Q_OBJECT
public:
    explicit CEditorSettingsDialog(QWidget* pParent = nullptr);
    ~CEditorSettingsDialog() override;

    std::string m_strCommandLine; // CP932
    int m_nCursorFlag = 1;        // 1: cursor files, 0: icon files

    static constexpr int s_nMaxCommandLine = 255;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
};
