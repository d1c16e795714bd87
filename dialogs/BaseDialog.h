#pragma once

// The base of most of the program's dialogs: each opens with its top-left
// corner at the mouse pointer, moved left or up only as far as keeps it
// inside the full-screen area, its left edge on a multiple of 8 pixels.
// Colours are the framework's: there is no 3-D controls library here.

#include "framework/Dialog.h"

class CBaseDialog : public CDialog {
    Q_OBJECT
public:
    // An unknown template number makes a dialog whose DoModal returns -1.
    CBaseDialog(int nTemplateId, QWidget* pParent = nullptr);
    ~CBaseDialog() override;

protected:
    // The framework's opening, then the placement at the mouse pointer.
    bool OnInitDialog() override;
    void PlaceNearMouse();
};

// The 3-D controls library does not exist on this platform: nothing is
// loaded and the dialogs keep the toolkit's look. Start-up and the end
// still call these at their place in the order, right after the dialog
// colours are set and right after the settings are saved, so that the
// order of both stays whole and visible in one place.
bool Load3dControls();
void Unload3dControls();
