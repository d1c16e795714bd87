/*
 * Moves an animated cursor between its RIFF file and the model, chunk by chunk. Writing is one
 * chain of steps that stops at the first false, after which Write turns the writer's cause and
 * reason into the status. Reading goes down from the ACON form through its lists to frames and
 * images, taking the form's chunks in whatever order they come. Rates, sequence values and frames
 * are appended to the model, while the header and INFO texts replace what was there. A created
 * chunk must be closed and an entered one left before its neighbour is handled; early returns skip
 * that when the whole operation is given up.
 */
#include "core/ani/AniFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ani/AniCursor.h"
#include "core/ani/RiffReader.h"
#include "core/ani/RiffWriter.h"

using namespace LittleEndian;

namespace {

// ---------------------------------------------------------------- images

size_t BlockSizeFor(int nBitCount)
{
    // Zero stands for a depth whose bits are not held; WrittenSizeFor and ReadImage both test for
    // it.
    switch (nBitCount) {
    case 1:
        return CAniImage::s_nBlockSize1Bit;
    case 4:
        return CAniImage::s_nBlockSize4Bit;
    default:
        return 0;
    }
}

// How much of the block is written: all of it for the two kinds held, only
// the header otherwise, unless the image asks for its whole block.
size_t WrittenSizeFor(const CAniImage& image)
{
    if (image.m_bWholeBlock)
        return image.m_abyBlock.size();
    size_t nSize = BlockSizeFor(image.GetBitCount());
    return nSize != 0 ? nSize : CAniImage::s_nInfoHeaderSize;
}

std::array<uint8_t, CAniImage::s_nEntrySize> StoreEntry(const CAniDirEntry& entry)
{
    // The layout is four single bytes, two 16-bit values at 4 and 6, and two 32-bit values at 8
    // and 12. Image size and offset go out as the entry holds them and are not worked out from the
    // block, so code that changes a block must keep its entry in step.
    std::array<uint8_t, CAniImage::s_nEntrySize> ab{};
    ab[0] = entry.m_nWidth;
    ab[1] = entry.m_nHeight;
    ab[2] = entry.m_nColourCount;
    ab[3] = entry.m_nReserved;
    Store16(ab.data() + 4, entry.m_nHotspotX);
    Store16(ab.data() + 6, entry.m_nHotspotY);
    Store32(ab.data() + 8, entry.m_nBytesInImage);
    Store32(ab.data() + 12, entry.m_nImageOffset);
    return ab;
}

// ---------------------------------------------------------------- header and values

std::array<uint32_t, 9> FieldsOf(const CAniHeader& h)
{
    // This order is the stored order of the record, 9 x 4 = 36 bytes, and must match the one in
    // HeaderOf.
    return {h.m_nHeaderSize, h.m_nFrames, h.m_nSteps,       h.m_nWidth, h.m_nHeight,
            h.m_nBitCount,   h.m_nPlanes, h.m_nDisplayRate, h.m_nFlags};
}

CAniHeader HeaderOf(const uint8_t* p)
{
    CAniHeader h;
    // Field n is loaded from byte 4n, so the display rate, at index 7, comes from byte 28. The
    // caller must supply 36 readable bytes.
    uint32_t* apnFields[] = {&h.m_nHeaderSize, &h.m_nFrames,      &h.m_nSteps,
                             &h.m_nWidth,      &h.m_nHeight,      &h.m_nBitCount,
                             &h.m_nPlanes,     &h.m_nDisplayRate, &h.m_nFlags};
    for (uint32_t* pnField : apnFields) {
        *pnField = Load32(p);
        p += 4;
    }
    return h;
}

bool WriteValues(CRiffWriter& writer, const std::vector<uint32_t>& anValues)
{
    for (uint32_t n : anValues) {
        if (!writer.WriteU32(n))
            return false;
    }
    return true;
}

// Appends the chunk's 32-bit values; a remainder of its size is ignored.
// The array grows geometrically: many small chunks must not each copy all
// the values read before them.
void ReadValues(CRiffReader& reader, const CRiffChunk& chunk, std::vector<uint32_t>& anValues)
{
    uint64_t nCount = chunk.GetDataSize() / 4;
    uint8_t abBlock[4096];
    while (nCount > 0) {
        // One block holds 1024 values, so a chunk of 5000 bytes, or 1250 values, is read as 1024
        // and then 226.
        size_t nWanted = static_cast<size_t>(std::min<uint64_t>(nCount, sizeof abBlock / 4));
        size_t nGot = reader.Read(chunk, abBlock, nWanted * 4) / 4;
        for (size_t i = 0; i < nGot; ++i)
            anValues.push_back(Load32(abBlock + 4 * i));
        // A short read means that the data ends before the chunk's stated size. The values already
        // read stay, and stopping here keeps the loop from running on with nothing to read.
        if (nGot < nWanted)
            return;
        nCount -= nGot;
    }
}

// ---------------------------------------------------------------- writing the form

bool WriteInfo(CRiffWriter& writer, const CAniCursor& ani, bool bNameAndArtistOnly)
{
    if (!writer.CreateList("INFO"))
        return false;
    for (size_t i = 0; i < CAniCursor::s_nInfoCount; ++i) {
        const std::string& strText = ani.m_astrInfo[i];
        std::string_view strId = CAniCursor::s_astrInfoIds[i];
        // An empty text means that the item is absent, so it gets no chunk. The list itself is
        // written even when no item is left in it.
        if (strText.empty() || (bNameAndArtistOnly && strId != "INAM" && strId != "IART"))
            continue;
        if (!writer.CreateChunk(CAniCursor::s_astrInfoIds[i]) ||
            !writer.Write(strText.data(), strText.size()) || !writer.Write("", 1) ||
            !writer.CloseChunk())
            return false;
    }
    return writer.CloseChunk();
}

bool WriteHeader(CRiffWriter& writer, const CAniCursor& ani)
{
    if (!writer.CreateChunk("anih"))
        return false;
    // The fields go out as the model holds them. The frame and step counts are not taken from the
    // frames or the sequence, so they must be set before writing.
    for (uint32_t n : FieldsOf(ani.m_header)) {
        if (!writer.WriteU32(n))
            return false;
    }
    return writer.CloseChunk();
}

bool WriteRates(CRiffWriter& writer, const CAniCursor& ani)
{
    // With no rates there is no chunk, and the header's display rate holds for the steps.
    if (ani.m_anRates.empty())
        return true;
    return writer.CreateChunk("rate") && WriteValues(writer, ani.m_anRates) && writer.CloseChunk();
}

bool WriteSequence(CRiffWriter& writer, const CAniCursor& ani)
{
    if (!writer.CreateChunk("seq "))
        return false;
    // A stored sequence is written unchanged; its indexes are not compared with the number of
    // frames. Without one, three frames give 0, 1, 2.
    if (!ani.m_anSequence.empty()) {
        if (!WriteValues(writer, ani.m_anSequence))
            return false;
    } else {
        // Without a sequence every frame plays once, in order.
        for (size_t i = 0; i < ani.m_apFrames.size(); ++i) {
            if (!writer.WriteU32(static_cast<uint32_t>(i)))
                return false;
        }
    }
    return writer.CloseChunk();
}

bool WriteFrames(CRiffWriter& writer, const CAniCursor& ani)
{
    if (!writer.CreateList("fram"))
        return false;
    for (const auto& pFrame : ani.m_apFrames) {
        // A null slot cannot be skipped, as that would shift the later frames against the indexes
        // in the sequence.
        if (!pFrame)
            return writer.Fail(EFileCause::BadFormat, "a frame slot is empty");
        if (!writer.CreateChunk("icon") || !AniFile::WriteFrame(writer, *pFrame) ||
            !writer.CloseChunk())
            return false;
    }
    return writer.CloseChunk();
}

// ---------------------------------------------------------------- reading the form

// A record shorter than 36 bytes gives zero for the fields it lacks; the
// bytes of the next chunk are never taken.
void ReadHeader(CRiffReader& reader, const CRiffChunk& chunk, CAniCursor& ani)
{
    uint8_t abRecord[CAniHeader::s_nSize] = {};
    reader.Read(chunk, abRecord, sizeof abRecord);
    // The whole header is replaced, defaults included. A 20-byte record sets the first five fields
    // and leaves the display rate at 0, not at the model's default of 6.
    ani.m_header = HeaderOf(abRecord);
}

void ReadInfo(CRiffReader& reader, const CRiffChunk& list, CAniCursor& ani)
{
    CRiffChunk item;
    while (reader.EnterNextChunk(list, item)) {
        // An item with an unknown id is passed over, and a repeated id overwrites the earlier
        // text.
        int nIndex = CAniCursor::FindInfo(item.GetId());
        if (nIndex >= 0) {
            // The text keeps the stored bytes, its zero byte included.
            std::string strText(static_cast<size_t>(item.GetDataSize()), '\0');
            // The string is first made as long as the chunk claims, then cut to what was really
            // read: a claim of 100 bytes with 40 present leaves 40.
            strText.resize(reader.Read(item, strText.data(), strText.size()));
            ani.m_astrInfo[static_cast<size_t>(nIndex)] = std::move(strText);
        }
        reader.LeaveChunk(item);
    }
}

bool ReadFrames(CRiffReader& reader, const CRiffChunk& list, CAniCursor& ani)
{
    CRiffChunk icon;
    while (reader.EnterNextChunk(list, icon)) {
        // The chunk is not left here, because the refusal ends the whole reading.
        if (icon.GetId() != "icon")
            return false;
        auto pFrame = std::make_unique<CAniFrame>();
        AniFile::ReadFrame(reader, icon, *pFrame);
        // The frame is kept even when ReadFrame found no image in it, so that later frames keep
        // their indexes.
        ani.m_apFrames.push_back(std::move(pFrame));
        reader.LeaveChunk(icon);
    }
    return true;
}

// Returns the reason of a refusal, or nullptr.
const char* ReadForm(CRiffReader& reader, CAniCursor& ani)
{
    CRiffChunk riff;
    if (!reader.FindRiff("ACON", riff))
        return "not an animated cursor: no RIFF form of type ACON";
    CRiffChunk chunk;
    while (reader.EnterNextChunk(riff, chunk)) {
        // Several chunks of one kind are accepted: values and frames join up in file order, and a
        // later header wins. The last condition of this chain also does the work of reading the
        // frames; when that succeeds it is false, and control goes on to LeaveChunk like the other
        // branches.
        if (chunk.GetId() == "seq ")
            ReadValues(reader, chunk, ani.m_anSequence);
        else if (chunk.GetId() == "rate")
            ReadValues(reader, chunk, ani.m_anRates);
        else if (chunk.GetId() == "anih")
            ReadHeader(reader, chunk, ani);
        else if (chunk.IsList() && chunk.GetType() == "INFO")
            ReadInfo(reader, chunk, ani);
        else if (chunk.IsList() && chunk.GetType() == "fram" && !ReadFrames(reader, chunk, ani))
            return "the frame list holds a chunk other than icon";
        reader.LeaveChunk(chunk);
    }
    return nullptr;
}

} // namespace

namespace AniFile {

CFileStatus Read(const std::string& strPath, CAniCursor& ani)
{
    CRiffReader reader;
    EFileCause cause = reader.Open(strPath);
    if (cause != EFileCause::Ok)
        return CFileStatus::Fail(cause,
                                 std::string("cannot open the file: ") + FileCauseText(cause));
    // Most of the reading helpers return nothing, so a failed read reaches this point as an
    // exception. What was read before it stays in ani.
    try {
        if (const char* pszReason = ReadForm(reader, ani))
            return CFileStatus::Fail(EFileCause::BadFormat, pszReason);
    } catch (const CFileException& e) {
        return CFileStatus::Fail(e.m_cause,
                                 std::string("cannot read the file: ") + FileCauseText(e.m_cause));
    } catch (const std::bad_alloc&) {
        // Sizes stated in the file decide how much is allocated, so running out of memory is
        // reported as an ordinary failure.
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
    return CFileStatus::Ok();
}

CFileStatus Write(const std::string& strPath, const CAniCursor& ani, EAniChunkOrder order)
{
    CRiffWriter writer;
    bool bHeaderFirst = order == EAniChunkOrder::HeaderFirst;
    bool bOk = false;
    try {
        // Exactly one of the two WriteInfo calls runs, before or after the header. The last
        // CloseChunk ends the RIFF form opened by CreateRiff, and Close must follow it, since the
        // form has to be complete before the file is finished.
        bOk = writer.Open(strPath) == EFileCause::Ok && writer.CreateRiff("ACON") &&
              (bHeaderFirst || WriteInfo(writer, ani, false)) && WriteHeader(writer, ani) &&
              (!bHeaderFirst || WriteInfo(writer, ani, true)) && WriteRates(writer, ani) &&
              WriteSequence(writer, ani) && WriteFrames(writer, ani) && writer.CloseChunk() &&
              writer.Close();
    } catch (const std::bad_alloc&) {
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
    if (bOk)
        return CFileStatus::Ok();
    return CFileStatus::Fail(writer.GetCause(), writer.GetReason());
}

bool WriteFrame(CRiffWriter& writer, const CAniFrame& frame)
{
    // The count is a field of its own, separate from the vector, and it bounds the loop below. A
    // count lower than the number held is accepted, and the images past it are not written.
    if (frame.m_nImageCount > frame.m_apImages.size())
        return writer.Fail(EFileCause::BadFormat, "a frame counts more images than it holds");
    if (!writer.WriteU16(frame.m_nReserved) || !writer.WriteU16(frame.m_nResourceType) ||
        !writer.WriteU16(frame.m_nImageCount))
        return false;
    for (size_t i = 0; i < frame.m_nImageCount; ++i) {
        if (!frame.m_apImages[i])
            return writer.Fail(EFileCause::BadFormat, "a frame has an empty image slot");
        if (!WriteImage(writer, *frame.m_apImages[i]))
            return false;
    }
    return true;
}

void ReadFrame(CRiffReader& reader, const CRiffChunk& chunk, CAniFrame& frame)
{
    // The bytes as stored, for the second reading and the conversion.
    reader.ReadWholeData(chunk, frame.m_abyContent);
    uint8_t abHeader[CAniFrame::s_nHeaderSize];
    // A chunk too short for the header still gives a frame, with its stored bytes but no images.
    if (reader.Read(chunk, abHeader, sizeof abHeader) != sizeof abHeader)
        return;
    const CursorIconFile::CFileHeader header = CursorIconFile::ParseFileHeader(abHeader);
    frame.m_nReserved = header.m_nReserved;
    frame.m_nResourceType = header.m_nType;
    // The count stays as claimed even when the loop stops early, so it can exceed the images held;
    // WriteFrame refuses such a frame.
    frame.m_nImageCount = header.m_nImageCount;
    // Each image takes at least its entry and header, so the chunk's size
    // bounds the loop whatever the count claims.
    for (uint32_t i = 0; i < frame.m_nImageCount; ++i) {
        auto pImage = std::make_unique<CAniImage>();
        if (!ReadImage(reader, chunk, *pImage))
            break;
        frame.m_apImages.push_back(std::move(pImage));
    }
}

bool WriteImage(CRiffWriter& writer, const CAniImage& image)
{
    // ReadImage leaves the block empty for depths other than 1 and 4, and an image without a block
    // cannot be written.
    if (!image.HasBlock())
        return writer.Fail(EFileCause::BadFormat, "an image has no image data");
    size_t nWritten = WrittenSizeFor(image);
    // For a whole block nWritten is the block's own size, so the first operand alone would let a
    // tiny block through. The maximum makes sure that the header copied below is there, and that
    // the subtraction in the last write cannot wrap.
    if (image.m_abyBlock.size() < std::max(nWritten, CAniImage::s_nInfoHeaderSize))
        return writer.Fail(EFileCause::BadFormat, "an image holds fewer bytes than it needs");

    // The header is changed in a copy, so the stored block keeps its own size field.
    std::array<uint8_t, CAniImage::s_nInfoHeaderSize> abHeader;
    std::memcpy(abHeader.data(), image.m_abyBlock.data(), abHeader.size());
    if (image.GetBitCount() == 1 || image.m_bWholeBlock)
        // Readers expect the size of the XOR bits here, whatever was stored.
        Store32(abHeader.data() + CAniImage::s_nImageSizeOffset,
                static_cast<uint32_t>(CAniImage::s_nMaskSize1Bit));
    auto abEntry = StoreEntry(image.m_entry);
    // The order is entry, changed header, then the rest of the block. When just the header is
    // wanted, the last write has length 0.
    return writer.Write(abEntry.data(), abEntry.size()) &&
           writer.Write(abHeader.data(), abHeader.size()) &&
           writer.Write(image.m_abyBlock.data() + CAniImage::s_nInfoHeaderSize,
                        nWritten - CAniImage::s_nInfoHeaderSize);
}

bool ReadImage(CRiffReader& reader, const CRiffChunk& chunk, CAniImage& image)
{
    // Both records must fit before anything is read: the two arrays start uninitialized, and the
    // results of their reads are not tested.
    if (reader.GetRemaining(chunk) < CAniImage::s_nEntrySize + CAniImage::s_nInfoHeaderSize)
        return false;
    std::array<uint8_t, CAniImage::s_nEntrySize> abEntry;
    std::array<uint8_t, CAniImage::s_nInfoHeaderSize> abHeader;
    reader.Read(chunk, abEntry.data(), abEntry.size());
    reader.Read(chunk, abHeader.data(), abHeader.size());
    image.m_entry = CursorIconFile::ParseEntry(abEntry.data());

    size_t nBlockSize = BlockSizeFor(Load16(abHeader.data() + CAniImage::s_nBitCountOffset));
    image.m_abyBlock.clear();
    // Such an image counts as read, with its entry but an empty block, so ReadFrame keeps it and
    // goes on.
    if (nBlockSize == 0)
        return true;
    // The zero fill covers a chunk that ends inside the block: the bytes that are missing stay 0,
    // and the block still has its full size for its depth.
    image.m_abyBlock.assign(nBlockSize, 0);
    std::memcpy(image.m_abyBlock.data(), abHeader.data(), abHeader.size());
    reader.Read(chunk, image.m_abyBlock.data() + CAniImage::s_nInfoHeaderSize,
                nBlockSize - CAniImage::s_nInfoHeaderSize);
    return true;
}

} // namespace AniFile
