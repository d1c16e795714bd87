#include "Info.h"

#include "Commands.h"
#include "Json.h"
#include "ToolError.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"
#include "core/formats/CursorIconFile.h"
#include "core/formats/FileKind.h"
#include "core/framework/File.h"

namespace {

const char* KindName(EFileKind kind)
{
    switch (kind) {
    case EFileKind::Document:
        return "vx";
    case EFileKind::Cursor:
        return "cur";
    case EFileKind::Icon:
        return "ico";
    case EFileKind::AnimatedCursor:
        return "ani";
    case EFileKind::Unknown:
        break;
    }
    return "unknown";
}

void OpenOrThrow(CFile& file, const std::string& strPath)
{
    EFileCause cause = file.Open(strPath);
    if (cause != EFileCause::Ok)
        throw CToolError(strPath, FileCauseText(cause));
}

void WriteText(CJsonWriter& json, const char* pszKey, const std::string& strBytes)
{
    json.BeginObject(pszKey)
        .String("text", Cp932ToUtf8(strBytes))
        .String("hex", Hex(strBytes))
        .EndObject();
}

// The 40-byte bitmap header at p.
void WriteBitmapHeader(CJsonWriter& json, const uint8_t* p)
{
    using namespace LittleEndian;
    json.BeginObject("header")
        .Number("size", Load32(p))
        .Number("width", static_cast<int32_t>(Load32(p + 4)))
        .Number("height", static_cast<int32_t>(Load32(p + 8)))
        .Number("planes", Load16(p + 12))
        .Number("bitCount", Load16(p + 14))
        .Number("compression", Load32(p + 16))
        .Number("imageSize", Load32(p + 20))
        .Number("xPelsPerMeter", static_cast<int32_t>(Load32(p + 24)))
        .Number("yPelsPerMeter", static_cast<int32_t>(Load32(p + 28)))
        .Number("colorsUsed", Load32(p + 32))
        .Number("colorsImportant", Load32(p + 36))
        .EndObject();
}

void WriteStock(CJsonWriter& json, const CStock& stock, const char* pszKey = nullptr)
{
    const uint8_t* pBlock = stock.ImageBlock();
    json.BeginObject(pszKey)
        .BeginObject("hotspot")
        .Number("x", stock.GetHotspotX())
        .Number("y", stock.GetHotspotY())
        .EndObject();
    WriteBitmapHeader(json, pBlock);
    json.String("palette", Hex(pBlock + CStock::kPaletteOffset, CStock::kPaletteSize))
        .String("xor", Hex(pBlock + CStock::kXorOffset, CStock::kMaskSize))
        .String("and", Hex(pBlock + CStock::kAndOffset, CStock::kMaskSize))
        .EndObject();
}

void DescribeDocument(CJsonWriter& json, const std::string& strPath)
{
    CVornakDoc doc;
    CFileStatus status = doc.OnOpenDocument(strPath);
    if (!status)
        throw CToolError(strPath, status.Describe());
    std::string strTitle, strProducer;
    doc.GetProductionInfo(strTitle, strProducer);
    WriteText(json, "title", strTitle);
    WriteText(json, "producer", strProducer);
    json.BeginObject("imageSize")
        .Number("width", doc.GetImageWidth())
        .Number("height", doc.GetImageHeight())
        .EndObject();
    json.BeginArray("stocks");
    for (int i = 0; i < doc.GetStockCount(); ++i)
        WriteStock(json, *doc.GetStock(i));
    json.EndArray();
    json.BeginArray("chart");
    for (int i = 0; i < doc.GetChartCount(); ++i) {
        const CChartStep& step = *doc.GetChartStep(i);
        json.BeginObject()
            .Number("stock", doc.FindStock(step.GetStock()))
            .Number("wait", step.GetWait())
            .Number("moveX", step.GetMoveX())
            .Number("moveY", step.GetMoveY())
            .EndObject();
    }
    json.EndArray();
}

void DescribeIconDirectory(CJsonWriter& json, const std::string& strPath, bool bCursor)
{
    using namespace CursorIconFile;
    CFile file;
    OpenOrThrow(file, strPath);
    uint8_t abHeader[kFileHeaderSize];
    if (!file.ReadExact(abHeader, sizeof abHeader))
        throw CToolError(strPath, "file ends inside the header");
    const CFileHeader header = ParseFileHeader(abHeader);
    json.Number("reserved", header.m_nReserved)
        .Number("type", header.m_nType)
        .Number("count", header.m_nImageCount);
    json.BeginArray("entries");
    for (uint16_t i = 0; i < header.m_nImageCount; ++i) {
        CDirEntry e;
        if (!ReadEntry(file, e))
            break; // the count claims more entries than the file holds
        json.BeginObject()
            .Number("width", e.m_nWidth)
            .Number("height", e.m_nHeight)
            .Number("colorCount", e.m_nColourCount)
            .Number("reserved", e.m_nReserved)
            .Number(bCursor ? "hotspotX" : "planes", e.m_nHotspotX)
            .Number(bCursor ? "hotspotY" : "bitCount", e.m_nHotspotY)
            .Number("bytesInImage", e.m_nBytesInImage)
            .Number("imageOffset", e.m_nImageOffset)
            .EndObject();
    }
    json.EndArray();
    file.Close();

    CStock stock;
    CFileStatus status =
        bCursor ? stock.ReadCursorFile(strPath, 32, 32) : stock.ReadIconFile(strPath, 32, 32);
    if (status)
        WriteStock(json, stock, "image");
    else
        json.Null("image").String("imageError", status.Describe());
}

void DescribeAnimatedCursor(CJsonWriter& json, const std::string& strPath)
{
    CAniCursor ani;
    if (CFileStatus status = ani.Read(strPath); !status)
        throw CToolError(strPath, status.Describe());
    json.BeginObject("info");
    for (size_t i = 0; i < CAniCursor::s_nInfoCount; ++i)
        if (!ani.m_astrInfo[i].empty())
            WriteText(json, std::string(CAniCursor::s_astrInfoIds[i]).c_str(), ani.m_astrInfo[i]);
    json.EndObject();
    const CAniHeader& h = ani.m_header;
    json.BeginObject("header")
        .Number("size", h.m_nHeaderSize)
        .Number("frames", h.m_nFrames)
        .Number("steps", h.m_nSteps)
        .Number("width", h.m_nWidth)
        .Number("height", h.m_nHeight)
        .Number("bitCount", h.m_nBitCount)
        .Number("planes", h.m_nPlanes)
        .Number("displayRate", h.m_nDisplayRate)
        .Number("flags", h.m_nFlags)
        .EndObject();
    json.BeginArray("rates");
    for (uint32_t n : ani.m_anRates)
        json.Number(n);
    json.EndArray().BeginArray("sequence");
    for (uint32_t n : ani.m_anSequence)
        json.Number(n);
    json.EndArray().BeginArray("frames");
    for (const auto& pFrame : ani.m_apFrames) {
        json.BeginObject()
            .Number("type", pFrame->m_nResourceType)
            .Number("count", pFrame->m_nImageCount)
            .BeginArray("images");
        for (const auto& pImage : pFrame->m_apImages) {
            const CAniDirEntry& e = pImage->m_entry;
            json.BeginObject()
                .Number("width", e.m_nWidth)
                .Number("height", e.m_nHeight)
                .Number("colorCount", e.m_nColourCount)
                .Number("bitCount", pImage->GetBitCount())
                .Number("hotspotX", e.m_nHotspotX)
                .Number("hotspotY", e.m_nHotspotY)
                .Bool("hasImage", pImage->HasBlock())
                .EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    ReportTimingRounding(strPath, AniImportTiming(ani));
}

} // namespace

std::string DescribeFile(const std::string& strPath)
{
    EFileKind kind = EFileKind::Unknown;
    if (CFileStatus status = ReadFileKind(strPath, kind); !status)
        throw CToolError(strPath, status.Describe());
    if (kind == EFileKind::Unknown)
        throw CToolError(strPath, "not a Pomrel, cursor, icon or animated cursor file");
    CJsonWriter json;
    json.BeginObject().String("kind", KindName(kind));
    switch (kind) {
    case EFileKind::Document:
        DescribeDocument(json, strPath);
        break;
    case EFileKind::Cursor:
        DescribeIconDirectory(json, strPath, true);
        break;
    case EFileKind::Icon:
        DescribeIconDirectory(json, strPath, false);
        break;
    case EFileKind::AnimatedCursor:
        DescribeAnimatedCursor(json, strPath);
        break;
    case EFileKind::Unknown:
        break;
    }
    json.EndObject();
    return json.Text();
}
