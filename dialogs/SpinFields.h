#pragma once

// The numeric fields of the editing dialogs that have spin bars: field,
// bar, the value's range and the steps. Each bar's position is the value
// turned round, so its upper arrow raises the value.

#include "framework/SpinField.h"

// Hotspot dialog: position = size - 1 - value.
constexpr CSpinField HotspotXSpin(int nImageSize)
{
    return {1004, 1007, nImageSize - 1, 0, nImageSize - 1, 1, 4};
}
constexpr CSpinField HotspotYSpin(int nImageSize)
{
    return {1005, 1008, nImageSize - 1, 0, nImageSize - 1, 1, 4};
}

// Chart step dialog: position = -value.
constexpr CSpinField kWaitSpin{1009, 1010, 0, 1, 99, 1, 10};
constexpr CSpinField kMoveXSpin{1011, 1013, 0, -128, 127, 1, 4};
constexpr CSpinField kMoveYSpin{1012, 1014, 0, -128, 127, 1, 4};

static_assert(HotspotXSpin(32).BarMin() == 0 && HotspotXSpin(32).BarMax() == 31);
static_assert(kWaitSpin.BarMin() == -99 && kWaitSpin.BarMax() == -1);
static_assert(kMoveXSpin.BarMin() == -127 && kMoveXSpin.BarMax() == 128);
