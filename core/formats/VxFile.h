#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/framework/FileError.h"

class CArchive;
class CChartStep;
class CStock;
class CVornakDoc;

// The document file (".vx"): "KASVIND", a fixed part of 1110 bytes with
// 256 chart slots, then one 308-byte record per stock.
namespace VxFile {

constexpr size_t kFixedPartSize = 1110;
// The first bytes of every such file.
constexpr uint8_t kMagic[8] = {'K', 'A', 'S', 'V', 'I', 'N', 'D', 0};

// Reads the file into a fresh document, which changes only when the whole
// file was accepted. An empty file reads as an empty document.
CFileStatus Read(const std::string& strPath, CVornakDoc& doc);
// Replaces the file; on failure the old file stays as it was.
CFileStatus Write(const std::string& strPath, const CVornakDoc& doc);

// The same over an archive the caller opened; failures throw CFileException.
void Store(CArchive& ar, const CVornakDoc& doc);
void Load(CArchive& ar, CVornakDoc& doc);

// One stock record, one chart slot.
void StoreStock(CArchive& ar, const CStock& stock);
void LoadStock(CArchive& ar, CStock& stock);
void StoreStep(CArchive& ar, const CChartStep& step);
void LoadStep(CArchive& ar, CChartStep& step);

} // namespace VxFile
