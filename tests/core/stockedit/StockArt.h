#pragma once

// Stock pixels as text, one character per pixel: 'K' black, 'W' white,
// '.' transparent, 'I' inverted. Art rows may be short and fewer than 32;
// what they leave out is transparent.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/stockedit/StockInk.h"

inline char InkChar(EStockInk ink)
{
    switch (ink) {
    case EStockInk::Black:
        return 'K';
    case EStockInk::White:
        return 'W';
    case EStockInk::Inverted:
        return 'I';
    case EStockInk::Transparent:
        break;
    }
    return '.';
}

inline EStockInk CharInk(char c)
{
    switch (c) {
    case 'K':
        return EStockInk::Black;
    case 'W':
        return EStockInk::White;
    case 'I':
        return EStockInk::Inverted;
    default:
        return EStockInk::Transparent;
    }
}

using CArt = std::vector<std::string>;

// All 32 rows of 32 characters.
inline CArt Art(std::initializer_list<const char*> rows)
{
    CArt art(CStock::kSide, std::string(CStock::kSide, '.'));
    size_t y = 0;
    for (const char* pszRow : rows) {
        std::string strRow = pszRow;
        art[y++].replace(0, strRow.size(), strRow);
    }
    return art;
}

inline CArt ArtOf(const CStock& stock)
{
    CArt art(CStock::kSide, std::string(CStock::kSide, '.'));
    for (int y = 0; y < CStock::kSide; ++y)
        for (int x = 0; x < CStock::kSide; ++x)
            art[y][x] = InkChar(GetInk(stock, x, y));
    return art;
}

inline CStock StockOf(const CArt& art)
{
    CStock stock;
    for (int y = 0; y < CStock::kSide; ++y)
        for (int x = 0; x < CStock::kSide; ++x)
            SetInk(stock, x, y, CharInk(art[y][x]));
    return stock;
}
