#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/document/ChartStep.h"
#include "core/document/DocHistory.h"
#include "core/document/Stock.h"
#include "core/formats/VxFile.h"
#include "core/framework/Document.h"

class CAniCursor;
class CDocEdit;
class CDocState;

// One animated cursor being edited: a pool of stocks, the chart that plays
// them, the production information and the history of its states. The
// editing operations expect valid positions from their callers; a position
// out of range changes nothing (an insertion position out of range
// appends). Commands change the document inside a CDocEdit (DocEdit.h),
// which records each change in the history.
class CVornakDoc : public CDocument {
public:
    static constexpr int kMaxStocks = 256;
    static constexpr int kMaxChartSteps = 256;
    static constexpr size_t kMaxTextBytes = 31;
    static constexpr size_t kFixedPartSize = VxFile::kFixedPartSize;
    static constexpr const char* kNoneText = "(none)";

    using CStockArray = std::vector<std::unique_ptr<CStock>>;
    using CChart = std::vector<std::unique_ptr<CChartStep>>;

    explicit CVornakDoc(size_t nMaxHistoryBytes = CDocHistory::kMaxBytes);
    ~CVornakDoc() override;

    bool OnNewDocument() override;
    // A document read from a file starts its history afresh; a saved one
    // keeps it, and knows which of its states the file holds.
    CFileStatus OnOpenDocument(const std::string& strPathName) override;
    CFileStatus OnSaveDocument(const std::string& strPathName) override;

    // Production information, Shift-JIS bytes.
    void GetProductionInfo(std::string& strTitle, std::string& strProducer) const;
    void SetProductionInfo(const std::string& strTitle, const std::string& strProducer);
    uint16_t GetImageWidth() const { return m_nImageWidth; }
    uint16_t GetImageHeight() const { return m_nImageHeight; }

    // The stock pool.
    int GetStockCount() const { return static_cast<int>(m_stocks.size()); }
    CStock* GetStock(int nPos) const;
    // A negative position or the count appends. False only when memory runs out.
    bool InsertStock(int nPos, std::unique_ptr<CStock> pStock);
    // Leaves the chart alone: remove the stock's steps first.
    void DeleteStock(int nPos);
    void MoveStock(int nFrom, int nTo);
    // False when the copy cannot be made; nothing is inserted then.
    bool DuplicateStock(int nFrom, int nTo);
    int FindStock(const CStock* pStock) const;
    bool IsStockInChart(const CStock* pStock) const;
    void RemoveChartStepsOfStock(const CStock* pStock);

    // The chart.
    int GetChartCount() const { return static_cast<int>(m_chart.size()); }
    CChartStep* GetChartStep(int nPos) const;
    bool InsertChartStep(int nPos, std::unique_ptr<CChartStep> pStep);
    void DeleteChartStep(int nPos);
    void MoveChartStep(int nFrom, int nTo);
    bool DuplicateChartStep(int nFrom, int nTo);

    // Undo and redo: one step back or on in the history. The document takes
    // the state there, is modified unless it is the state its file holds,
    // and updates all views. False when there is no step, while an edit is
    // open, or when memory runs out (nothing changes then).
    bool CanUndo() const { return !IsEditing() && m_history.CanUndo(); }
    bool CanRedo() const { return !IsEditing() && m_history.CanRedo(); }
    bool Undo();
    bool Redo();
    bool IsEditing() const { return m_nEditDepth > 0; }
    const CDocHistory& GetHistory() const { return m_history; }

    void Serialize(CArchive& ar) override;

    // Writes one stock; no stock at nPos fails with Other.
    CFileStatus ExportStockAsCursor(const std::string& strPath, int nPos, uint16_t nVariant) const;
    CFileStatus ExportStockAsIcon(const std::string& strPath, int nPos, uint16_t nVariant) const;

    // Conversions to and from animated cursors (ani/).
    std::unique_ptr<CAniCursor> ToAniCursor() const;
    void FromAniCursor(const CAniCursor& ani);

private:
    friend void VxFile::Load(CArchive& ar, CVornakDoc& doc);
    friend class CDocEdit;

    void OpenEdit();
    void CloseEdit(bool bOutermost, bool bChanged);
    bool TakeState(const CDocState& state);

    // Replaces everything the file holds, once a whole file was accepted.
    void AdoptContents(std::string strTitle, std::string strProducer, uint16_t nWidth,
                       uint16_t nHeight, CStockArray stocks, CChart chart);

    std::string m_strProductionTitle;
    std::string m_strProducer;
    CChart m_chart;
    uint16_t m_nImageWidth = CStock::kSide;
    uint16_t m_nImageHeight = CStock::kSide;
    CStockArray m_stocks;
    CDocHistory m_history;
    int m_nEditDepth = 0;
    bool m_bJoinedChange = false; // an edit inside the open one changed the document
};
