// A ".vx" file of any content: it loads or is refused. A file that loaded
// saves and loads again to the same model, and exports as an animated cursor
// with one whole frame per stock.

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "ModelCompare.h"
#include "core/ani/AniCursor.h"
#include "core/ani/RiffReader.h"
#include "core/document/VornakDoc.h"

namespace {

std::vector<uint32_t> IconChunkSizes(const std::string& strPath)
{
    std::vector<uint32_t> anSizes;
    CRiffReader reader;
    CRiffChunk riff;
    CRiffChunk chunk;
    CRiffChunk icon;
    if (reader.Open(strPath) != EFileCause::Ok || !reader.FindRiff("ACON", riff))
        return anSizes;
    while (reader.EnterNextChunk(riff, chunk)) {
        if (chunk.IsList() && chunk.GetType() == "fram") {
            while (reader.EnterNextChunk(chunk, icon)) {
                anSizes.push_back(icon.m_nSize);
                reader.LeaveChunk(icon);
            }
        }
        reader.LeaveChunk(chunk);
    }
    return anSizes;
}

} // namespace

void FuzzVx(const uint8_t* pData, size_t nSize)
{
    const std::string strIn = WriteFuzzFile("in.vx", pData, nSize);
    CVornakDoc doc;
    CFileStatus status = VxFile::Read(strIn, doc);
    if (!status) {
        FUZZ_CHECK(status.m_cause != EFileCause::Ok);
        return;
    }
    const std::string strOut = FuzzPath("out.vx");
    FUZZ_CHECK(VxFile::Write(strOut, doc));
    CVornakDoc again;
    FUZZ_CHECK(VxFile::Read(strOut, again));
    FUZZ_CHECK(SameDocument(doc, again));

    // Every stock becomes a whole frame, whatever its stored header says.
    const std::string strAni = FuzzPath("out.ani");
    FUZZ_CHECK(doc.ToAniCursor()->Write(strAni));
    FUZZ_CHECK(IconChunkSizes(strAni) ==
               std::vector<uint32_t>(static_cast<size_t>(doc.GetStockCount()), 326));
}

POMREL_FUZZ_TARGET(FuzzVx)
