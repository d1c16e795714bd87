#pragma once

#include <cstdint>

// Numbers of the standard metafile format that the picture player knows.
namespace MetaFile {

// Function numbers of records. A record is a 32-bit size in 16-bit words,
// header included, the function, then its 16-bit parameters; points are
// written y before x in the one-point records.
enum EFunction : uint16_t {
    kEof = 0x0000,
    kSetBkMode = 0x0102,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kSetBkColor = 0x0201,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kCreatePenIndirect = 0x02FA,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyPolygon = 0x0538,
    // Records that make objects the player cannot draw with; they still
    // take a slot, so that later objects get the numbers their file expects.
    kCreatePalette = 0x00F7,
    kDibCreatePatternBrush = 0x0142,
    kCreatePatternBrush = 0x01F9,
    kCreateFontIndirect = 0x02FB,
    kCreateRegion = 0x06FF,
};

constexpr int kHeaderSize = 18; // the metafile header, before the records
constexpr int kObjectCountOffset = 10;
constexpr int kRecordHeaderSize = 6; // size and function

enum EFillMode : int { kAlternate = 1, kWinding = 2 };
enum EBkMode : int { kTransparent = 1, kOpaque = 2 };

enum EPenStyle : int {
    kPsSolid = 0,
    kPsDash = 1,
    kPsDot = 2,
    kPsDashDot = 3,
    kPsDashDotDot = 4,
    kPsNull = 5,
    kPsInsideFrame = 6,
};

enum EBrushStyle : int { kBsSolid = 0, kBsNull = 1, kBsHatched = 2 };

enum EHatch : int {
    kHsHorizontal = 0,
    kHsVertical = 1,
    kHsFDiagonal = 2,
    kHsBDiagonal = 3,
    kHsCross = 4,
    kHsDiagCross = 5,
};

// Binary raster operations of pens and fills, 1 (black) to 16 (white).
enum ERop2 : int {
    kR2Black = 1,
    kR2NotMergePen = 2,
    kR2MaskNotPen = 3,
    kR2NotCopyPen = 4,
    kR2MaskPenNot = 5,
    kR2Not = 6,
    kR2XorPen = 7,
    kR2NotMaskPen = 8,
    kR2MaskPen = 9,
    kR2NotXorPen = 10,
    kR2Nop = 11,
    kR2MergeNotPen = 12,
    kR2CopyPen = 13,
    kR2MergePenNot = 14,
    kR2MergePen = 15,
    kR2White = 16,
};

} // namespace MetaFile
