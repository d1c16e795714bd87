/*
 * Combines a pixel's two bits with the stock's palette colours to get the colour shown over a
 * background, and sorts pixels by how far that background matters.
 */
#include "core/document/PixelLook.h"

namespace {

constexpr uint32_t kAllBits = 0xFFFFFF;

uint32_t AndColour(const CStock& stock, CPixelBits bits)
{
    return stock.GetPaletteColour(bits.m_bAnd ? 1 : 0);
}

uint32_t XorColour(const CStock& stock, CPixelBits bits)
{
    return stock.GetPaletteColour(bits.m_bXor ? 1 : 0);
}

} // namespace

uint32_t DrawnColour(const CStock& stock, CPixelBits bits, uint32_t rgbBackground)
{
    return ((rgbBackground & AndColour(stock, bits)) ^ XorColour(stock, bits)) & kAllBits;
}

EPixelLook LookOf(const CStock& stock, CPixelBits bits)
{
    const uint32_t rgbAnd = AndColour(stock, bits);
    // Background AND 0 is 0, leaving just the XOR colour.
    if (rgbAnd == 0)
        return EPixelLook::Opaque;
    // All bits pass and none is inverted.
    if (rgbAnd == kAllBits && XorColour(stock, bits) == 0)
        return EPixelLook::Clear;
    return EPixelLook::Changing;
}
