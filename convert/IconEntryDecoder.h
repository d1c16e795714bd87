#pragma once

// What one entry of a cursor or icon file holds, found from its own bytes
// (the directory's size and colour fields are often wrong), and its
// decoding into pixels.

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

struct CIconEntryView;

enum class EEntryKind { None, Dib, Png };

struct CEntryProbe {
    EEntryKind m_kind = EEntryKind::None;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nColourBits = 0;   // bits per pixel: the "most colours" of a choice
    std::string m_strReason; // why the entry cannot be decoded, for None
};

// The pixels of a decoded entry. Images with an alpha channel give their
// alpha; the others keep their AND mask, which a converted stock keeps.
struct CDecodedEntry {
    QImage m_image; // ARGB32, alpha 255 for images without alpha
    bool m_bAlpha = false;
    std::vector<uint8_t> m_abyAnd; // one byte (0 or 1) per pixel, row by row from the top
};

// The largest side decoded: far beyond the 256 pixels an entry can have,
// and small enough that its pixels always fit in memory.
inline constexpr int kMaxDecodedSide = 1024;

// Looks at the entry's image without decoding it; a PNG claiming more
// than kMaxDecodedSide is refused here, before any decoding.
CEntryProbe ProbeEntry(const CIconEntryView& entry);

// The bytes from the entry's image on that its decoding reads: a PNG's up
// to its end, a bitmap's to the end of the file. Entries that start at the
// same place and read as many bytes decode alike.
size_t DecodedBytes(const CIconEntryView& entry);

// Decodes an entry that ProbeEntry accepted from the entry's own bytes;
// false, with a reason, for a PNG whose data is broken or inflates past
// what its size needs, and when Qt's reader fails.
bool DecodeEntry(const CIconEntryView& entry, const CEntryProbe& probe, CDecodedEntry& decoded,
                 std::string& strReason);
