#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/document/ChartStep.h"
#include "core/document/Stock.h"
#include "core/formats/VxFile.h"
#include "core/framework/Document.h"

class CAniCursor;

// One animated cursor being edited: a pool of stocks, the chart that plays
// them, the production information and one level of undo. The editing
// operations expect valid positions from their callers; a position out of
// range changes nothing (an insertion position out of range appends).
class CVornakDoc : public CDocument {
public:
    static constexpr int kMaxStocks = 256;
    static constexpr int kMaxChartSteps = 256;
    static constexpr size_t kMaxTextBytes = 31;
    static constexpr size_t kFixedPartSize = VxFile::kFixedPartSize;
    static constexpr const char* kNoneText = "(none)";

    using CStockArray = std::vector<std::unique_ptr<CStock>>;
    using CChart = std::vector<std::unique_ptr<CChartStep>>;

    CVornakDoc();
    ~CVornakDoc() override;

    bool OnNewDocument() override;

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

    // One level of undo. SaveUndo returns false when memory runs out; no
    // snapshot is kept then.
    bool SaveUndo();
    bool CanUndo() const { return m_pUndo != nullptr; }
    void Undo();
    // For a command that may end without changing anything: BeginEdit takes
    // the snapshot and keeps the previous one aside; EndEdit(false) puts the
    // previous one back, so that the user's undo of the change before stays.
    void BeginEdit();
    void EndEdit(bool bChanged);

    void Serialize(CArchive& ar) override;

    // Writes one stock; no stock at nPos fails with Other.
    CFileStatus ExportStockAsCursor(const std::string& strPath, int nPos, uint16_t nVariant) const;
    CFileStatus ExportStockAsIcon(const std::string& strPath, int nPos, uint16_t nVariant) const;

    // Conversions to and from animated cursors (ani/).
    std::unique_ptr<CAniCursor> ToAniCursor() const;
    void FromAniCursor(const CAniCursor& ani);

private:
    friend void VxFile::Load(CArchive& ar, CVornakDoc& doc);

    // Replaces everything the file holds, once a whole file was accepted.
    void AdoptContents(std::string strTitle, std::string strProducer, uint16_t nWidth,
                       uint16_t nHeight, CStockArray stocks, CChart chart);
    std::unique_ptr<CVornakDoc> MakeSnapshot() const;

    std::string m_strProductionTitle;
    std::string m_strProducer;
    CChart m_chart;
    uint16_t m_nImageWidth = CStock::kSide;
    uint16_t m_nImageHeight = CStock::kSide;
    CStockArray m_stocks;
    std::unique_ptr<CVornakDoc> m_pUndo;
    std::unique_ptr<CVornakDoc> m_pUndoAside;
    bool m_bEditPending = false;
};
