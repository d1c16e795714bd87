#include "core/formats/VxFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "core/document/ChartStep.h"
#include "core/document/Stock.h"
#include "core/document/VornakDoc.h"
#include "core/framework/Archive.h"

namespace {

constexpr size_t kTextFieldSize = 32;
constexpr size_t kChartSlots = 256;

[[noreturn]] void Refuse(CArchive& ar, EFileCause cause, const std::string& strReason)
{
    throw CFileException(cause, ar.GetFilePath(), strReason);
}

void WriteTextField(CArchive& ar, const std::string& str)
{
    std::array<uint8_t, kTextFieldSize> abField{};
    std::memcpy(abField.data(), str.data(), std::min(str.size(), CVornakDoc::kMaxTextBytes));
    ar.Write(abField.data(), abField.size());
}

// The text ends at the first zero byte; a field without one keeps what fits.
std::string ReadTextField(CArchive& ar, const char* pszField)
{
    std::array<char, kTextFieldSize> abField{};
    if (ar.Read(abField.data(), abField.size()) != abField.size())
        Refuse(ar, EFileCause::EndOfFile, std::string("the file ends inside the ") + pszField);
    auto itEnd = std::find(abField.begin(), abField.begin() + CVornakDoc::kMaxTextBytes, '\0');
    return std::string(abField.begin(), itEnd);
}

// Refuses a count that claims more than the file still holds, before
// anything is made for it.
void RequireBytes(CArchive& ar, uint64_t nBytes, const std::string& strWhat)
{
    if (ar.GetRemaining() < nBytes)
        Refuse(ar, EFileCause::EndOfFile,
               strWhat + " needs " + std::to_string(nBytes) + " bytes where the file holds " +
                   std::to_string(ar.GetRemaining()));
}

// A document outside the limits would be written as a file that cannot be
// read back: refuse it before anything is written.
void CheckStorable(CArchive& ar, const CVornakDoc& doc)
{
    if (doc.GetStockCount() > CVornakDoc::kMaxStocks)
        Refuse(ar, EFileCause::Other, std::to_string(doc.GetStockCount()) + " stocks, above 256");
    if (doc.GetChartCount() > 0xFFFF)
        Refuse(ar, EFileCause::Other, "more chart steps than the file can count");
    for (int i = 0; i < doc.GetChartCount(); ++i)
        if (doc.FindStock(doc.GetChartStep(i)->GetStock()) < 0)
            Refuse(ar, EFileCause::Other,
                   "chart step " + std::to_string(i) + " shows a stock outside the pool");
}

} // namespace

namespace VxFile {

CFileStatus Read(const std::string& strPath, CVornakDoc& doc)
{
    return LoadFileWith(strPath, [&](CArchive& ar) { Load(ar, doc); });
}

CFileStatus Write(const std::string& strPath, const CVornakDoc& doc)
{
    return StoreFileWith(strPath, [&](CArchive& ar) { Store(ar, doc); });
}

void Store(CArchive& ar, const CVornakDoc& doc)
{
    CheckStorable(ar, doc);
    ar.Write(kMagic, sizeof kMagic);
    ar << static_cast<uint16_t>(kFixedPartSize);
    ar << static_cast<uint32_t>(kFixedPartSize +
                                CStock::kRecordSize * static_cast<size_t>(doc.GetStockCount()));
    std::string strTitle;
    std::string strProducer;
    doc.GetProductionInfo(strTitle, strProducer);
    WriteTextField(ar, strTitle);
    WriteTextField(ar, strProducer);
    ar << static_cast<uint16_t>(doc.GetChartCount());
    for (int i = 0; i < doc.GetChartCount(); ++i) {
        CChartStep* pStep = doc.GetChartStep(i);
        pStep->SetStockIndex(static_cast<uint8_t>(doc.FindStock(pStep->GetStock())));
        StoreStep(ar, *pStep);
    }
    CChartStep filler;
    for (size_t i = static_cast<size_t>(doc.GetChartCount()); i < kChartSlots; ++i)
        StoreStep(ar, filler);
    ar << static_cast<uint16_t>(doc.GetStockCount()) << doc.GetImageWidth() << doc.GetImageHeight();
    for (int i = 0; i < doc.GetStockCount(); ++i)
        StoreStock(ar, *doc.GetStock(i));
}

// Everything is read into local objects and moved into the document only
// when the whole file was accepted.
void Load(CArchive& ar, CVornakDoc& doc)
{
    uint8_t abMagic[sizeof kMagic];
    size_t nMagic = ar.Read(abMagic, sizeof abMagic);
    if (nMagic == 0)
        return; // an empty file opens as an empty document
    // Anything else that is not ours is refused: saving over it would lose it.
    if (nMagic < sizeof abMagic)
        Refuse(ar, EFileCause::BadFormat, "shorter than the 8-byte magic");
    if (std::memcmp(abMagic, kMagic, sizeof kMagic) != 0)
        Refuse(ar, EFileCause::BadFormat, "the magic is not KASVIND");
    uint16_t nFormat;
    ar >> nFormat;
    if (nFormat != kFixedPartSize)
        Refuse(ar, EFileCause::BadFormat,
               "format word " + std::to_string(nFormat) + " where 1110 is required");
    uint32_t nFileLength;
    ar >> nFileLength; // not trusted: the records are counted instead
    std::string strTitle = ReadTextField(ar, "title");
    std::string strProducer = ReadTextField(ar, "producer");

    uint16_t nSteps;
    ar >> nSteps;
    RequireBytes(ar, CChartStep::kSlotSize * std::max<size_t>(nSteps, kChartSlots),
                 "a chart of " + std::to_string(nSteps) + " steps");
    CVornakDoc::CChart chart;
    chart.reserve(nSteps);
    for (uint16_t i = 0; i < nSteps; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        LoadStep(ar, *pStep);
        chart.push_back(std::move(pStep));
    }
    CChartStep filler;
    for (size_t i = nSteps; i < kChartSlots; ++i)
        LoadStep(ar, filler);

    uint16_t nStocks;
    uint16_t nWidth;
    uint16_t nHeight;
    ar >> nStocks;
    if (nStocks > CVornakDoc::kMaxStocks)
        Refuse(ar, EFileCause::BadFormat, "stock count " + std::to_string(nStocks) + " above 256");
    ar >> nWidth >> nHeight;
    RequireBytes(ar, uint64_t{CStock::kRecordSize} * nStocks,
                 std::to_string(nStocks) + " stock records");
    CVornakDoc::CStockArray stocks;
    stocks.reserve(nStocks);
    for (uint16_t i = 0; i < nStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        LoadStock(ar, *pStock);
        stocks.push_back(std::move(pStock));
    }

    for (size_t i = 0; i < chart.size(); ++i) {
        CChartStep& step = *chart[i];
        if (step.GetStockIndex() >= nStocks)
            Refuse(ar, EFileCause::BadFormat,
                   "chart step " + std::to_string(i) + " names stock " +
                       std::to_string(step.GetStockIndex()) + " of " + std::to_string(nStocks));
        step.SetStock(stocks[step.GetStockIndex()].get());
    }
    doc.AdoptContents(std::move(strTitle), std::move(strProducer), nWidth, nHeight,
                      std::move(stocks), std::move(chart));
}

void StoreStock(CArchive& ar, const CStock& stock)
{
    ar << stock.GetHotspotX() << stock.GetHotspotY();
    ar.Write(stock.ImageBlock(), CStock::kImageBlockSize);
}

void LoadStock(CArchive& ar, CStock& stock)
{
    int16_t nX;
    int16_t nY;
    ar >> nX >> nY;
    std::array<uint8_t, CStock::kImageBlockSize> abBlock;
    // A record cut short is refused rather than kept half read.
    if (ar.Read(abBlock.data(), abBlock.size()) != abBlock.size())
        Refuse(ar, EFileCause::EndOfFile, "the file ends inside a stock record");
    stock.SetHotspot(nX, nY);
    stock.SetImageBlock(abBlock.data());
}

// All four bytes are read as numbers: a slot cut by the end of the file is
// refused, not half filled.
void StoreStep(CArchive& ar, const CChartStep& step)
{
    ar << step.GetStockIndex() << step.GetWait() << step.GetMoveX() << step.GetMoveY();
}

void LoadStep(CArchive& ar, CChartStep& step)
{
    uint8_t nIndex;
    uint8_t nWait;
    int8_t nMoveX;
    int8_t nMoveY;
    ar >> nIndex >> nWait >> nMoveX >> nMoveY;
    step.SetStockIndex(nIndex);
    step.SetWait(nWait);
    step.SetMove(nMoveX, nMoveY);
}

} // namespace VxFile
