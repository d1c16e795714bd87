/*
 * Writes and reads a RIFF form of type ACON: texts, a header of nine 32-bit fields, optional
 * rates, a play sequence and a list of frames. Write sends these parts through one CRiffWriter in
 * a fixed order and stops at the first that fails, the writer keeping the cause. Read takes the
 * chunks in whatever order the file has them and fills the members as it meets them. It clears
 * none of them first, so rates, sequence and frames would be added to those already held; read
 * into a fresh object.
 */
#include "ani/AniCursor.h"

#include <algorithm>
#include <utility>

#include "ani/RiffReader.h"
#include "ani/RiffWriter.h"

namespace {

// Either pointer may be null when the caller wants the result alone. The result is true for None
// and false otherwise, so an exit of Read or Write is a single return of this call.
bool Report(EFileCause cause, std::string strReason, EFileCause* pCause, std::string* pstrReason)
{
    if (pCause)
        *pCause = cause;
    if (pstrReason)
        *pstrReason = std::move(strReason);
    return cause == EFileCause::None;
}

// The order here is the order in the file. HeaderOf lists the same nine fields in the same order;
// a change to one needs the same change in the other, or fields come back swapped.
std::array<uint32_t, 9> FieldsOf(const CAniHeader& h)
{
    return {h.m_nHeaderSize, h.m_nFrames, h.m_nSteps,       h.m_nWidth, h.m_nHeight,
            h.m_nBitCount,   h.m_nPlanes, h.m_nDisplayRate, h.m_nFlags};
}

CAniHeader HeaderOf(const uint8_t* p)
{
    CAniHeader h;
    uint32_t* apnFields[] = {&h.m_nHeaderSize, &h.m_nFrames,      &h.m_nSteps,
                             &h.m_nWidth,      &h.m_nHeight,      &h.m_nBitCount,
                             &h.m_nPlanes,     &h.m_nDisplayRate, &h.m_nFlags};
    for (uint32_t* pnField : apnFields) {
        *pnField = LittleEndian::Load32(p);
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
// The chunk's data is cut to the file, so the values justify the memory.
void ReadValues(CRiffReader& reader, const CRiffChunk& chunk, std::vector<uint32_t>& anValues)
{
    uint64_t nCount = chunk.GetDataSize() / 4;
    anValues.reserve(anValues.size() + static_cast<size_t>(nCount));
    uint8_t abBlock[4096];
    while (nCount > 0) {
        // The block holds 1024 values, so 2500 of them come in reads of 1024, 1024 and 452.
        size_t nWanted = static_cast<size_t>(std::min<uint64_t>(nCount, sizeof abBlock / 4));
        size_t nGot = reader.Read(chunk, abBlock, nWanted * 4) / 4;
        for (size_t i = 0; i < nGot; ++i)
            anValues.push_back(LittleEndian::Load32(abBlock + 4 * i));
        // The data ended early: the whole values got so far are kept. Going on could loop forever,
        // since a read of nothing leaves nCount as it is.
        if (nGot < nWanted)
            return;
        nCount -= nGot;
    }
}

} // namespace

// Returns the place of the id in s_astrInfoIds, which is also the index of its text in m_astrInfo,
// or -1 for an id not listed.
int CAniCursor::FindInfo(std::string_view strId)
{
    auto it = std::find(s_astrInfoIds.begin(), s_astrInfoIds.end(), strId);
    return it == s_astrInfoIds.end() ? -1 : static_cast<int>(it - s_astrInfoIds.begin());
}

// An empty slot counts as a frame without the image; a cursor with no frames at all gives true.
bool CAniCursor::HasImageInEveryFrame(int nWidth, int nHeight, int nBitCount) const
{
    return std::all_of(m_apFrames.begin(), m_apFrames.end(), [&](const auto& pFrame) {
        return pFrame && pFrame->FindImage(nWidth, nHeight, nBitCount) >= 0;
    });
}

// ---------------------------------------------------------------- writing

bool CAniCursor::Write(const std::string& strPath, EFileCause* pCause,
                       std::string* pstrReason) const
{
    return Write(strPath, EOrder::InfoFirst, pCause, pstrReason);
}

bool CAniCursor::Write(const std::string& strPath, EOrder order, EFileCause* pCause,
                       std::string* pstrReason) const
{
    CRiffWriter writer;
    bool bHeaderFirst = order == EOrder::HeaderFirst;
    // This chain is the file's layout. InfoFirst gives INFO, anih, rate, seq, fram; HeaderFirst
    // puts anih before INFO and cuts INFO to INAM and IART. The last CloseChunk ends the form that
    // CreateRiff began, so it comes before Close.
    bool bOk = writer.Open(strPath) == EFileCause::None && writer.CreateRiff("ACON") &&
               (bHeaderFirst || WriteInfo(writer, false)) && WriteHeader(writer) &&
               (!bHeaderFirst || WriteInfo(writer, true)) && WriteRates(writer) &&
               WriteSequence(writer) && WriteFrames(writer) && writer.CloseChunk() &&
               writer.Close();
    if (bOk)
        return Report(EFileCause::None, std::string(), pCause, pstrReason);
    return Report(writer.GetCause(), writer.GetReason(), pCause, pstrReason);
}

bool CAniCursor::WriteInfo(CRiffWriter& writer, bool bNameAndArtistOnly) const
{
    if (!writer.CreateList("INFO"))
        return false;
    for (size_t i = 0; i < s_nInfoCount; ++i) {
        const std::string& strText = m_astrInfo[i];
        if (strText.empty() ||
            (bNameAndArtistOnly && s_astrInfoIds[i] != "INAM" && s_astrInfoIds[i] != "IART"))
            continue;
        if (!writer.CreateChunk(s_astrInfoIds[i]) ||
            !writer.Write(strText.data(), strText.size()) || !writer.Write("", 1) ||
            !writer.CloseChunk())
            return false;
    }
    return writer.CloseChunk();
}

bool CAniCursor::WriteHeader(CRiffWriter& writer) const
{
    if (!writer.CreateChunk("anih"))
        return false;
    for (uint32_t n : FieldsOf(m_header)) {
        if (!writer.WriteU32(n))
            return false;
    }
    return writer.CloseChunk();
}

bool CAniCursor::WriteRates(CRiffWriter& writer) const
{
    if (m_anRates.empty())
        return true;
    return writer.CreateChunk("rate") && WriteValues(writer, m_anRates) && writer.CloseChunk();
}

bool CAniCursor::WriteSequence(CRiffWriter& writer) const
{
    // Unlike the rates, this chunk is written even when no sequence is stored: with three frames
    // it then holds 0, 1, 2, and a later Read gets those as an explicit sequence.
    if (!writer.CreateChunk("seq "))
        return false;
    if (!m_anSequence.empty()) {
        if (!WriteValues(writer, m_anSequence))
            return false;
    } else {
        // Without a sequence every frame plays once, in order.
        for (size_t i = 0; i < m_apFrames.size(); ++i) {
            if (!writer.WriteU32(static_cast<uint32_t>(i)))
                return false;
        }
    }
    return writer.CloseChunk();
}

bool CAniCursor::WriteFrames(CRiffWriter& writer) const
{
    if (!writer.CreateList("fram"))
        return false;
    for (const auto& pFrame : m_apFrames) {
        // The failure is set on the writer because Write takes its cause and reason from there.
        if (!pFrame)
            return writer.Fail(EFileCause::BadFormat, "a frame slot is empty");
        if (!writer.CreateChunk("icon") || !pFrame->Write(writer) || !writer.CloseChunk())
            return false;
    }
    return writer.CloseChunk();
}

// ---------------------------------------------------------------- reading

bool CAniCursor::Read(const std::string& strPath, EFileCause* pCause, std::string* pstrReason)
{
    CRiffReader reader;
    EFileCause cause = reader.Open(strPath);
    if (cause != EFileCause::None)
        return Report(cause, std::string("cannot open the file: ") + FileCauseText(cause), pCause,
                      pstrReason);
    // Two kinds of failure meet here: ReadForm returns a text for a file of the wrong form, while
    // a CFileException carries its own cause. Members filled before either one stay filled.
    try {
        if (const char* pszReason = ReadForm(reader))
            return Report(EFileCause::BadFormat, pszReason, pCause, pstrReason);
    } catch (const CFileException& e) {
        return Report(e.m_cause, std::string("cannot read the file: ") + FileCauseText(e.m_cause),
                      pCause, pstrReason);
    }
    return Report(EFileCause::None, std::string(), pCause, pstrReason);
}

const char* CAniCursor::ReadForm(CRiffReader& reader)
{
    CRiffChunk riff;
    if (!reader.FindRiff("ACON", riff))
        return "not an animated cursor: no RIFF form of type ACON";
    CRiffChunk chunk;
    // ReadFrames runs inside the last condition, so a good frame list goes on to LeaveChunk like
    // the others. So does a chunk that no branch knows, which is thereby skipped.
    while (reader.EnterNextChunk(riff, chunk)) {
        if (chunk.GetId() == "seq ")
            ReadValues(reader, chunk, m_anSequence);
        else if (chunk.GetId() == "rate")
            ReadValues(reader, chunk, m_anRates);
        else if (chunk.GetId() == "anih")
            ReadHeader(reader, chunk);
        else if (chunk.IsList() && chunk.GetType() == "INFO")
            ReadInfo(reader, chunk);
        else if (chunk.IsList() && chunk.GetType() == "fram" && !ReadFrames(reader, chunk))
            return "the frame list holds a chunk other than icon";
        reader.LeaveChunk(chunk);
    }
    return nullptr;
}

// A record shorter than 36 bytes gives zero for the fields it lacks; the
// bytes of the next chunk are never taken.
void CAniCursor::ReadHeader(CRiffReader& reader, const CRiffChunk& chunk)
{
    uint8_t abRecord[CAniHeader::s_nSize] = {};
    reader.Read(chunk, abRecord, sizeof abRecord);
    m_header = HeaderOf(abRecord);
}

void CAniCursor::ReadInfo(CRiffReader& reader, const CRiffChunk& list)
{
    CRiffChunk item;
    while (reader.EnterNextChunk(list, item)) {
        int nIndex = FindInfo(item.GetId());
        // Ids not listed are passed over; an id that comes twice keeps its later text.
        if (nIndex >= 0) {
            // The text keeps the stored bytes, its zero byte included.
            std::string strText(static_cast<size_t>(item.GetDataSize()), '\0');
            // Cuts the text to the bytes really read, should the chunk give fewer than its size.
            strText.resize(reader.Read(item, strText.data(), strText.size()));
            m_astrInfo[nIndex] = std::move(strText);
        }
        reader.LeaveChunk(item);
    }
}

bool CAniCursor::ReadFrames(CRiffReader& reader, const CRiffChunk& list)
{
    CRiffChunk icon;
    while (reader.EnterNextChunk(list, icon)) {
        if (icon.GetId() != "icon")
            return false;
        auto pFrame = std::make_unique<CAniFrame>();
        pFrame->Read(reader, icon);
        // A frame too short for its header is added all the same, so the frames after it keep the
        // numbers a sequence refers to.
        m_apFrames.push_back(std::move(pFrame));
        reader.LeaveChunk(icon);
    }
    return true;
}
