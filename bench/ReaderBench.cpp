// Reading time of hostile files against their size: each reader should be
// linear in its input (benchmark's complexity fit shows it as O(N)).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ani/AniCursor.h"
#include "core/picture/MetaFileRecordReader.h"
#include "core/settings/Settings.h"

namespace {

std::string ReaderScratchPath(const std::string& strName)
{
    static const std::filesystem::path s_dir = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("pomrel-reader-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return (s_dir / strName).string();
}

void Put32(std::string& str, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        str += static_cast<char>(n >> (8 * i));
}

void Save(const std::string& strPath, const std::string& strBytes)
{
    std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
}

// An animated cursor of N "seq " and "rate" chunks of one value each.
void BM_ReadAniOfSmallChunks(benchmark::State& state)
{
    const auto nChunks = static_cast<uint32_t>(state.range(0));
    std::string strBody = "ACON";
    for (uint32_t i = 0; i < nChunks; ++i) {
        strBody += i % 2 ? "rate" : "seq ";
        Put32(strBody, 4);
        Put32(strBody, i);
    }
    std::string strFile = "RIFF";
    Put32(strFile, static_cast<uint32_t>(strBody.size()));
    const std::string strPath = ReaderScratchPath("chunks.ani");
    Save(strPath, strFile + strBody);
    for (auto _ : state) {
        CAniCursor ani;
        benchmark::DoNotOptimize(ani.Read(strPath));
    }
    state.SetComplexityN(state.range(0));
}

// Creating and deleting objects in a full table of N slots.
void BM_MetaFileObjectChurn(benchmark::State& state)
{
    const auto nSlots = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        CMetaObjectTable table;
        table.Reset(nSlots);
        for (size_t i = 0; i < nSlots; ++i)
            table.Create({CMetaObject::EKind::Brush, 0, 0, {}, 0});
        for (size_t i = 0; i < nSlots; ++i) {
            table.Delete(i / 2);
            table.Create({CMetaObject::EKind::Pen, 0, 0, {}, 0});
        }
        benchmark::DoNotOptimize(table.Get(0));
    }
    state.SetComplexityN(state.range(0));
}

// A settings file of N bytes, nearly all one line (1 MiB is the most read).
void BM_ReadSettingsOfOneLine(benchmark::State& state)
{
    const std::string strPath = ReaderScratchPath("line.ini");
    const std::string strHead = "[Default]\nTiitle=";
    Save(strPath, strHead + std::string(static_cast<size_t>(state.range(0)) - strHead.size(), 'x'));
    for (auto _ : state) {
        CSettings settings;
        ExchangeSettings(settings, true, strPath);
        benchmark::DoNotOptimize(settings.m_strDefTitle.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ReadAniOfSmallChunks)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MetaFileObjectChurn)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 65535)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsOfOneLine)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
