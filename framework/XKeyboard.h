#pragma once

// The lock keys' state as the X server keeps it, read through libX11's
// keyboard extension. libX11 is loaded when first needed, so the program
// runs on displays without it.

struct CKeyLockState;

// False when the program does not run on an X display or the server has
// no keyboard extension; the state is then left as it was.
bool ReadXKeyLockState(CKeyLockState& state);
// Lights or darkens the keyboard's Scroll Lock light; false where that
// cannot be done.
bool WriteXScrollLockLight(bool bOn);
