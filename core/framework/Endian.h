/*
 * Assembles and splits numbers byte by byte, so neither the machine's byte order nor the pointer's
 * alignment matters; the caller provides the 2 or 4 bytes.
 */
#pragma once

#include <cstdint>

// Little-endian numbers inside byte blocks: every number in our files.
namespace LittleEndian {
inline uint16_t Load16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Load32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Keeps the low 16 bits only: 0x12345 is stored as 45 23.
inline void Store16(uint8_t* p, uint32_t n)
{
    p[0] = static_cast<uint8_t>(n);
    p[1] = static_cast<uint8_t>(n >> 8);
}
inline void Store32(uint8_t* p, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(n >> (8 * i));
}
} // namespace LittleEndian
