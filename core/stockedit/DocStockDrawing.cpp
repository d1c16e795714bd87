/*
 * Ties the strokes and operations of CStockDrawing to a stock inside a document. Show copies that
 * stock into the base class, drawing changes the copy, and OnStockChanged writes image and hotspot
 * back. One CDocEdit is held from OnBeginChange to OnEndChange.
 */
#include "core/stockedit/DocStockDrawing.h"

#include "core/document/DocEdit.h"
#include "core/document/UpdateHint.h"
#include "core/document/VornakDoc.h"

CDocStockDrawing::CDocStockDrawing() = default;

CDocStockDrawing::~CDocStockDrawing()
{
    // Ended here because virtual calls made from the base destructor no longer reach this class's
    // OnEndChange, which commits the edit.
    if (IsStroking())
        EndStroke();
}

CStock* CDocStockDrawing::DocumentStock() const
{
    return m_pDoc && m_nPos >= 0 ? m_pDoc->GetStock(m_nPos) : nullptr;
}

void CDocStockDrawing::Show(CVornakDoc* pDoc, int nPos)
{
    // Must precede the new m_pDoc and m_nPos, so that the open edit is committed while they still
    // name its own stock.
    if (IsStroking())
        EndStroke();
    m_pDoc = pDoc;
    m_nPos = pDoc && pDoc->GetStock(nPos) ? nPos : -1;
    const CStock* pStock = DocumentStock();
    SetStock(pStock ? *pStock : CStock());
}

void CDocStockDrawing::Reload()
{
    if (IsStroking())
        return;
    const CStock* pStock = DocumentStock();
    if (!pStock) {
        if (m_nPos >= 0)
            Show(m_pDoc, -1);
        return;
    }
    if (!SamePixels(*pStock, GetStock()))
        SetStock(*pStock);
}

void CDocStockDrawing::OnBeginChange()
{
    if (m_pDoc && !m_pEdit)
        m_pEdit = std::make_unique<CDocEdit>(*m_pDoc);
}

void CDocStockDrawing::OnStockChanged()
{
    if (CStock* pStock = DocumentStock()) {
        pStock->SetImageBlock(GetStock().ImageBlock());
        pStock->SetHotspot(GetStock().GetHotspotX(), GetStock().GetHotspotY());
        m_pDoc->UpdateAllViews(nullptr, UpdateHint::StockImage(m_nPos));
    }
    CStockDrawing::OnStockChanged();
}

// The edit records the change as one step, sets the modified flag and
// updates every view.
void CDocStockDrawing::OnEndChange(const CStock&, bool bChanged)
{
    // Moved out first, so m_pEdit is already null if a view updated by Commit starts another
    // change.
    std::unique_ptr<CDocEdit> pEdit = std::move(m_pEdit);
    if (pEdit)
        pEdit->Commit(bChanged);
}
