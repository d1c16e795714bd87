/*
 * Compares stocks and documents by their contents, so that two objects loaded separately can be
 * equal. Texts, sizes and counts are settled first; the walk over stocks and chart steps relies on
 * equal counts to stay within both documents.
 */
#pragma once

// Equality of what the file formats keep, for round-trip properties.

#include <cstring>

#include "core/document/VornakDoc.h"

inline bool SameStock(const CStock& a, const CStock& b)
{
    return a.GetHotspot() == b.GetHotspot() &&
           std::memcmp(a.ImageBlock(), b.ImageBlock(), CStock::kImageBlockSize) == 0;
}

inline bool SameDocument(const CVornakDoc& a, const CVornakDoc& b)
{
    std::string strTitleA, strProducerA, strTitleB, strProducerB;
    a.GetProductionInfo(strTitleA, strProducerA);
    b.GetProductionInfo(strTitleB, strProducerB);
    if (strTitleA != strTitleB || strProducerA != strProducerB ||
        a.GetImageWidth() != b.GetImageWidth() || a.GetImageHeight() != b.GetImageHeight() ||
        a.GetStockCount() != b.GetStockCount() || a.GetChartCount() != b.GetChartCount())
        return false;
    for (int i = 0; i < a.GetStockCount(); ++i)
        if (!SameStock(*a.GetStock(i), *b.GetStock(i)))
            return false;
    for (int i = 0; i < a.GetChartCount(); ++i) {
        const CChartStep& sa = *a.GetChartStep(i);
        const CChartStep& sb = *b.GetChartStep(i);
        // The steps point to stocks of their own documents, so the addresses differ even in equal
        // models. Positions are compared instead: two steps that both show stock 2 match.
        if (a.FindStock(sa.GetStock()) != b.FindStock(sb.GetStock()) ||
            sa.GetWait() != sb.GetWait() || sa.GetMoveX() != sb.GetMoveX() ||
            sa.GetMoveY() != sb.GetMoveY())
            return false;
    }
    return true;
}
