#pragma once

// The widgets that stand for the controls of a dialog template. Buttons,
// edits and spin bars keep the mouse presses they get; labels, group boxes,
// icons and frames let them through to the dialog beneath.

class QWidget;
struct CDialogItem;

// The widget for one template item, made on pDialog; its text is the
// item's. Null for a kind it does not know.
QWidget* CreateDialogControl(const CDialogItem& item, QWidget* pDialog);

// A label's or group box's mnemonic moves the focus to pTarget.
void SetMnemonicTarget(QWidget* pStatic, QWidget* pTarget);
