// An animated cursor of any content: read, and when the import accepts it,
// made into a document that keeps the document's limits and saves, and
// exported again.

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"

void FuzzAni(const uint8_t* pData, size_t nSize)
{
    const std::string strIn = WriteFuzzFile("in.ani", pData, nSize);
    CAniCursor ani;
    if (CFileStatus status = ani.Read(strIn); !status) {
        FUZZ_CHECK(status.m_cause != EFileCause::Ok && !status.m_strReason.empty());
        return;
    }
    // The conversion must hold its limits even for a model the import refuses.
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    FUZZ_CHECK(doc.GetStockCount() <= CVornakDoc::kMaxStocks);
    FUZZ_CHECK(doc.GetChartCount() <= CVornakDoc::kMaxChartSteps);
    for (int i = 0; i < doc.GetChartCount(); ++i)
        FUZZ_CHECK(doc.FindStock(doc.GetChartStep(i)->GetStock()) >= 0);
    if (CheckAniImport(ani) != EAniImportProblem::None)
        return;
    FUZZ_CHECK(doc.GetStockCount() == static_cast<int>(ani.m_apFrames.size()));
    FUZZ_CHECK(doc.OnSaveDocument(FuzzPath("out.vx")));
    FUZZ_CHECK(doc.ToAniCursor()->Write(FuzzPath("out.ani")));
}

POMREL_FUZZ_TARGET(FuzzAni)
