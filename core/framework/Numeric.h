#pragma once

#include <cstdint>
#include <string>

// min when nValue < nMin; otherwise nMax when nValue >= nMax; otherwise nValue.
int Clamp(int nValue, int nMin, int nMax);

// The pixel of an image nTo pixels wide that shows pixel n of the same image
// nFrom pixels wide: the one under the centre of pixel n, floor((2n + 1) x
// nTo / (2 nFrom)), kept within the image. Hotspots move between sizes by it.
int ScalePixelPosition(int n, int nFrom, int nTo);

// What a click or drag on a spin bar asks for.
enum ESpinRequest : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// A spin bar's state: its position and its range.
struct CSpinBar {
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
};

// The bar's new position for a request, within the bar's range. Codes other
// than the moving ones leave the position as it is.
int SpinPosition(ESpinRequest request, int nThumbPos, int nLineStep, int nPageStep,
                 const CSpinBar& bar);

// Reads an integer field's text: one optionally signed decimal number with
// blanks or tabs around it, within -32768 ... 32767. Only the first 63 bytes
// count. A result of 0 is accepted only when the text starts with the digit 0,
// so "-0" and "+0" fail. On failure nValue is left as it was.
bool ReadIntegerField(const std::string& strText, int16_t& nValue);

// The text an integer field shows: a signed decimal.
std::string FormatInteger(int nValue);
