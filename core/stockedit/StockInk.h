#pragma once

// The four inks a monochrome cursor pixel can take, from its two mask bits.

#include "core/document/Stock.h"

enum class EStockInk {
    Black,       // AND 0, XOR 0: palette colour 0
    White,       // AND 0, XOR 1: palette colour 1
    Transparent, // AND 1, XOR 0: the background shows
    Inverted,    // AND 1, XOR 1: the background inverted
};

constexpr CPixelBits BitsOfInk(EStockInk ink)
{
    switch (ink) {
    case EStockInk::Black:
        return {false, false};
    case EStockInk::White:
        return {false, true};
    case EStockInk::Inverted:
        return {true, true};
    case EStockInk::Transparent:
        break;
    }
    return {true, false};
}

constexpr EStockInk InkOfBits(CPixelBits bits)
{
    if (bits.m_bAnd)
        return bits.m_bXor ? EStockInk::Inverted : EStockInk::Transparent;
    return bits.m_bXor ? EStockInk::White : EStockInk::Black;
}

inline EStockInk GetInk(const CStock& stock, int x, int y)
{
    return InkOfBits(stock.GetPixel(x, y));
}

inline void SetInk(CStock& stock, int x, int y, EStockInk ink)
{
    stock.SetPixel(x, y, BitsOfInk(ink));
}
