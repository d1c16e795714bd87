#pragma once

// A numeric field with a spin bar beside it. The bar's position runs
// against the value (position = offset - value), so the upper arrow, which
// lowers the position, raises the value, and the bar's range is exactly the
// field's range turned round.

struct CSpinField {
    int m_nEditId;
    int m_nBarId;
    int m_nOffset;
    int m_nMin; // the field's range, as Clamp keeps it
    int m_nMax;
    int m_nLineStep;
    int m_nPageStep;

    constexpr int PositionOf(int nValue) const { return m_nOffset - nValue; }
    constexpr int ValueOf(int nPos) const { return m_nOffset - nPos; }
    constexpr int BarMin() const { return m_nOffset - m_nMax; }
    constexpr int BarMax() const { return m_nOffset - m_nMin; }
};
