#pragma once

#include <cstdint>
#include <string>

#include "core/ani/AniFile.h"
#include "core/document/TimingRounding.h"

class CAniCursor;
class CAniFrame;

// The creator text written into every exported animated cursor.
inline constexpr const char* kAniCreatorText = "Pomrel Editor Version 1.2";

// The chunk order the editor's export writes: the one every reader takes.
inline constexpr EAniChunkOrder kAniExportOrder = EAniChunkOrder::HeaderFirst;

// What keeps an animated cursor from becoming a document.
enum class EAniImportProblem {
    None,
    NoMatchingImage,    // some frame has no 32 x 32 image of 1 bit per pixel
    SequenceOutOfRange, // a sequence entry names a frame that does not exist
    TooManyFrames,      // more frames than a document holds stocks
    TooManySteps,       // more steps than a document's chart holds
};

// Whether the import finds a 32 x 32 monochrome image in the frame: by the
// strict search, or behind the frame's own directory.
bool HasStockImage(const CAniFrame& frame);

// Checks a model read from a file before it is imported.
EAniImportProblem CheckAniImport(const CAniCursor& ani);
const char* AniImportProblemText(EAniImportProblem problem);

// The wait, in units of 100 ms, that step nStep of an import gets: its rate
// (or the header's default rate) in jiffies, unsigned, divided by 6, at
// least 1 and at most 255.
uint8_t AniImportWait(const CAniCursor& ani, size_t nStep);
// The stock a sequence entry names: its low 16 bits.
uint16_t AniSequenceStock(uint32_t nEntry);

// What the import's waits change in the file's timing: rates that are not a
// whole number of 100 ms ticks, and rates beyond the longest wait.
CTimingRounding AniImportTiming(const CAniCursor& ani);
