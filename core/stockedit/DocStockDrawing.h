#pragma once

// Drawing in place on one stock of a document. Every change reaches the
// document's stock at once, and the views are told with a hint that names
// the stock, so that they repaint only what shows it; each stroke or
// operation is one edit of the document (one step of its history), open
// from the press to the release. The stock is found by its position
// whenever it is written, and a position that names no stock draws nothing.

#include <memory>

#include "core/stockedit/StockDrawing.h"

class CDocEdit;
class CVornakDoc;

class CDocStockDrawing : public CStockDrawing {
public:
    CDocStockDrawing();
    ~CDocStockDrawing() override;

    // Shows stock nPos of pDoc; nothing for a null document or a position
    // that names no stock. A stroke in progress is finished first.
    void Show(CVornakDoc* pDoc, int nPos);
    CVornakDoc* GetDocument() const { return m_pDoc; }
    // The stock shown, or -1.
    int GetPosition() const { return m_nPos; }
    bool HasStock() const override { return m_nPos >= 0; }

    // Takes the document's stock again after a change made elsewhere (an
    // undo, a paste, a dialog); follows Show's rules when the stock is gone.
    // Does nothing while a stroke is in progress.
    void Reload();

protected:
    void OnBeginChange() override;
    void OnStockChanged() override;
    void OnEndChange(const CStock& before, bool bChanged) override;

private:
    CStock* DocumentStock() const;

    CVornakDoc* m_pDoc = nullptr;
    int m_nPos = -1;
    std::unique_ptr<CDocEdit> m_pEdit;
};
