/*
 * Copies a chart step and passes it through an archive; the archive's direction picks storing or
 * loading, and VxFile does the byte work.
 */
#include "core/document/ChartStep.h"

#include <new>

#include "core/formats/VxFile.h"
#include "core/framework/Archive.h"

std::unique_ptr<CChartStep> CChartStep::Clone() const
{
    return std::unique_ptr<CChartStep>(new (std::nothrow) CChartStep(*this));
}

void CChartStep::SetMove(int8_t nX, int8_t nY)
{
    m_nMoveX = nX;
    m_nMoveY = nY;
}

void CChartStep::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        VxFile::StoreStep(ar, *this);
    else
        VxFile::LoadStep(ar, *this);
}
