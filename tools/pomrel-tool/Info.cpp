#include "Info.h"

#include <algorithm>
#include <cstring>

#include "Commands.h"
#include "Json.h"
#include "ToolError.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"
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
    using namespace LittleEndian;
    CFile file;
    OpenOrThrow(file, strPath);
    uint8_t abHeader[6];
    if (!file.ReadExact(abHeader, sizeof abHeader))
        throw CToolError(strPath, "file ends inside the header");
    uint16_t nCount = Load16(abHeader + 4);
    json.Number("reserved", Load16(abHeader))
        .Number("type", Load16(abHeader + 2))
        .Number("count", nCount);
    json.BeginArray("entries");
    for (uint16_t i = 0; i < nCount; ++i) {
        uint8_t e[16];
        if (!file.ReadExact(e, sizeof e))
            break; // the count claims more entries than the file holds
        json.BeginObject()
            .Number("width", e[0])
            .Number("height", e[1])
            .Number("colorCount", e[2])
            .Number("reserved", e[3])
            .Number(bCursor ? "hotspotX" : "planes", Load16(e + 4))
            .Number(bCursor ? "hotspotY" : "bitCount", Load16(e + 6))
            .Number("bytesInImage", Load32(e + 8))
            .Number("imageOffset", Load32(e + 12))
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
                .Number("colorCount", e.m_nColorCount)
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

EFileKind DetectFileKind(const std::string& strPath)
{
    CFile file;
    OpenOrThrow(file, strPath);
    uint8_t ab[12] = {};
    size_t n = file.Read(ab, sizeof ab);
    if (n >= 8 && std::memcmp(ab, "KASVIND", 8) == 0)
        return EFileKind::Document;
    if (n >= 12 && std::memcmp(ab, "RIFF", 4) == 0 && std::memcmp(ab + 8, "ACON", 4) == 0)
        return EFileKind::AnimatedCursor;
    if (n >= 4 && ab[0] == 0 && ab[1] == 0 && ab[3] == 0 && (ab[2] == 1 || ab[2] == 2))
        return ab[2] == 2 ? EFileKind::Cursor : EFileKind::Icon;
    return EFileKind::Unknown;
}

std::string DescribeFile(const std::string& strPath)
{
    EFileKind kind = DetectFileKind(strPath);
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
