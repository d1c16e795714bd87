#include "document/ChartStep.h"

#include <new>

#include "framework/core/Archive.h"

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
    // All four bytes are read as numbers: a slot cut by the end of the file
    // is refused, not half filled.
    if (ar.IsStoring())
        ar << m_nStockIndex << m_nWait << m_nMoveX << m_nMoveY;
    else
        ar >> m_nStockIndex >> m_nWait >> m_nMoveX >> m_nMoveY;
}
