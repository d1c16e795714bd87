#pragma once

// The numeric fields of the editing dialogs that have spin bars: field,
// bar, the value's range and the steps. Each bar's position is the value
// turned round, so its upper arrow raises the value.

#include "dialogs/DialogTemplates.h"
#include "framework/SpinField.h"

// Hotspot dialog: position = size - 1 - value.
constexpr CSpinField HotspotXSpin(int nImageSize)
{
    return {IDC_STOCK_HOTSPOT_X, IDC_SPIN_HOTSPOT_X, nImageSize - 1, 0, nImageSize - 1, 1, 4};
}
constexpr CSpinField HotspotYSpin(int nImageSize)
{
    return {IDC_STOCK_HOTSPOT_Y, IDC_SPIN_HOTSPOT_Y, nImageSize - 1, 0, nImageSize - 1, 1, 4};
}

// Chart step dialog: position = -value.
constexpr CSpinField kWaitSpin{IDC_WAIT, IDC_SPIN_WAIT, 0, 1, 99, 1, 10};
constexpr CSpinField kMoveXSpin{IDC_STEP_MOVE_X, IDC_SPIN_MOVE_X, 0, -128, 127, 1, 4};
constexpr CSpinField kMoveYSpin{IDC_STEP_MOVE_Y, IDC_SPIN_MOVE_Y, 0, -128, 127, 1, 4};

static_assert(HotspotXSpin(32).BarMin() == 0 && HotspotXSpin(32).BarMax() == 31);
static_assert(kWaitSpin.BarMin() == -99 && kWaitSpin.BarMax() == -1);
static_assert(kMoveXSpin.BarMin() == -127 && kMoveXSpin.BarMax() == 128);
