#pragma once

// A dialog template held in a C++ table: the caption, the size and every
// control with its place, all in dialog units. Texts are UTF-8.

#include <span>

// The id of controls the program never addresses (labels, frames).
enum : int { IDC_STATIC = -1 };

enum class EDialogControl {
    Label,      // left-aligned text
    RightLabel, // right-aligned text
    Edit,       // single-line, bordered, scrolls horizontally
    PushButton,
    DefPushButton, // pressed by Enter
    RadioButton,   // plain: the dialog marks it itself
    CheckBox,      // automatic: a click toggles it
    GroupBox,
    Icon, // the application's icon
    BlackFrame,
    OwnerDrawButton, // draws nothing itself; a picture control takes it over
    SpinBar,         // a vertical scroll bar showing only its two arrows
};

enum class EDialogStyle {
    Caption,   // caption and system menu
    NoCaption, // a bare frame
};

struct CDialogItem {
    int m_nId;
    EDialogControl m_eKind;
    const char* m_pszText;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
};

struct CDialogTemplate {
    int m_nId;
    const char* m_pszCaption;
    int m_nWidth;
    int m_nHeight;
    const char* m_pszFont; // "System" is the program's user-interface font
    int m_nPointSize;
    EDialogStyle m_eStyle;
    std::span<const CDialogItem> m_items; // in tab order
};
