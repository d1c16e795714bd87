#pragma once

#include <string>

#include "core/framework/FileError.h"

class CAniCursor;
class CAniFrame;
class CAniImage;
class CRiffReader;
class CRiffWriter;
struct CRiffChunk;

// The animated cursor file (".ani"): a RIFF form "ACON" with an INFO list,
// "anih", "rate", "seq " and a "fram" list of "icon" chunks, over the RIFF
// reader and writer.
// Chunk order of a written file: the INFO list first, or the "anih" chunk
// first, for GTK's loader. That loader also gives up (and the usual call
// aborts the program) on any INFO item but INAM and IART, so the INFO list
// written after the header holds those two only.
enum class EAniChunkOrder { InfoFirst, HeaderFirst };

namespace AniFile {

// Appends what the file holds to the model; parts the file lacks stay as
// they were. Fails only when the file cannot be opened or read, holds no
// "ACON" form, or its frame list holds a chunk other than "icon".
CFileStatus Read(const std::string& strPath, CAniCursor& ani);
// Replaces the file; on failure the old file stays as it was.
CFileStatus Write(const std::string& strPath, const CAniCursor& ani,
                  EAniChunkOrder order = EAniChunkOrder::InfoFirst);

// One frame (the content of an "icon" chunk) and one of its images.
bool WriteFrame(CRiffWriter& writer, const CAniFrame& frame);
void ReadFrame(CRiffReader& reader, const CRiffChunk& chunk, CAniFrame& frame);
bool WriteImage(CRiffWriter& writer, const CAniImage& image);
bool ReadImage(CRiffReader& reader, const CRiffChunk& chunk, CAniImage& image);

} // namespace AniFile
