// Speed of the core on a full document (256 stocks, 256 steps), each beside
// a plain copy of the same number of bytes measured in the same run, so
// that the ratio shows the overhead of our own code; and the heap the
// document's history takes for 1,000 hotspot changes, measured.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ani/AniCursor.h"
#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"

namespace {

std::string ScratchPath(const char* pszName)
{
    // The folder is made once, on the first call, and the process id in its name keeps runs at the
    // same time apart.
    static const std::filesystem::path s_dir = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("pomrel-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return (s_dir / pszName).string();
}

std::unique_ptr<CVornakDoc> MakeFullDocument()
{
    auto pDoc = std::make_unique<CVornakDoc>();
    pDoc->SetProductionInfo("benchmark", "pomrel");
    for (int i = 0; i < CVornakDoc::kMaxStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        // Both coordinates stay within 0 to 31 and no two stocks share a hotspot: stock 100 gets
        // (4, 12), stock 255 gets (31, 31).
        pStock->SetHotspot(static_cast<int16_t>(i % 32), static_cast<int16_t>(i / 8));
        // One pixel a row makes a diagonal that wraps at column 32. The picture repeats every 32
        // stocks, but the hotspot still tells those stocks apart.
        for (int y = 0; y < 32; ++y)
            pStock->SetPixel((i + y) % 32, y, {false, (y & 1) != 0});
        pDoc->InsertStock(-1, std::move(pStock));
    }
    for (int i = 0; i < CVornakDoc::kMaxChartSteps; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        // 7 has no factor in common with 256, so the 256 steps use each stock once, out of order:
        // step 37 takes 259 % 256 = stock 3.
        pStep->SetStock(pDoc->GetStock((i * 7) % CVornakDoc::kMaxStocks));
        pStep->SetWait(static_cast<uint8_t>(1 + i % 9));
        pDoc->InsertChartStep(-1, std::move(pStep));
    }
    return pDoc;
}

size_t FileSize(const std::string& strPath)
{
    return static_cast<size_t>(std::filesystem::file_size(strPath));
}

// The plain baselines: the same number of bytes written to or read from a
// file with stdio, or copied in memory.
void PlainWrite(const std::string& strPath, const std::vector<char>& bytes)
{
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    // The order matters: fflush hands stdio's buffer to the system, and only then can fsync push
    // those bytes to the disk. The baseline's time thus includes the wait for the disk.
    std::fflush(pFile);
    ::fsync(::fileno(pFile));
    std::fclose(pFile);
}

void PlainRead(const std::string& strPath, std::vector<char>& bytes)
{
    // Reads as many bytes as the buffer already holds, so the caller sets the size beforehand.
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    size_t nRead = std::fread(bytes.data(), 1, bytes.size(), pFile);
    benchmark::DoNotOptimize(nRead);
    std::fclose(pFile);
}

void BM_SaveDocument(benchmark::State& state)
{
    // Built before the loop, so only the saving is timed.
    auto pDoc = MakeFullDocument();
    std::string strPath = ScratchPath("save.vx");
    for (auto _ : state)
        benchmark::DoNotOptimize(pDoc->OnSaveDocument(strPath));
    // Every round writes the same path, so the size of the file left by the last one stands for
    // all rounds.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(strPath)));
}

void BM_PlainWriteOfSaveSize(benchmark::State& state)
{
    // 79,958 bytes, written out rather than taken from a saved file: if the document's size on
    // disk changes, this and the same sum in BM_PlainReadOfLoadSize must change with it, or the
    // ratios mislead.
    std::vector<char> bytes(1110 + 308 * 256, 'x');
    std::string strPath = ScratchPath("plain-save.bin");
    for (auto _ : state)
        PlainWrite(strPath, bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadDocument(benchmark::State& state)
{
    std::string strPath = ScratchPath("load.vx");
    // The file is written once, outside the timing; after SkipWithError the loop below does not
    // run.
    if (!MakeFullDocument()->OnSaveDocument(strPath))
        state.SkipWithError("cannot write the document");
    for (auto _ : state) {
        // A new document each round, so making and destroying it is part of the measured time.
        CVornakDoc doc;
        benchmark::DoNotOptimize(doc.OnOpenDocument(strPath));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(strPath)));
}

void BM_PlainReadOfLoadSize(benchmark::State& state)
{
    std::vector<char> bytes(1110 + 308 * 256, 'x');
    std::string strPath = ScratchPath("plain-load.bin");
    PlainWrite(strPath, bytes);
    for (auto _ : state)
        PlainRead(strPath, bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void EditHotspot(CVornakDoc& doc, int nStock, int16_t nX, int16_t nY)
{
    // The edit object must exist before the change and be committed after it, for the change to
    // become a step that Undo and Redo can act on.
    CDocEdit edit(doc);
    doc.GetStock(nStock)->SetHotspot(nX, nY);
    edit.Commit();
}

// One hotspot change recorded, undone and redone: a step of the history and
// two whole states taken by the document.
void BM_HotspotStepUndoRedo(benchmark::State& state)
{
    auto pDoc = MakeFullDocument();
    int16_t n = 0;
    for (auto _ : state) {
        EditHotspot(*pDoc, 100, n, n);
        pDoc->Undo();
        pDoc->Redo();
        // Redo leaves the hotspot at n, so the next round needs another value to be a real change.
        // Wrapping at 32 keeps it inside the image.
        n = static_cast<int16_t>((n + 1) % 32);
    }
}

// A copy of the whole pool there and back, as a snapshot and its restore
// would make.
void BM_PlainCopyOfThePool(benchmark::State& state)
{
    // The block size follows CStock, but the counts of 256 are fixed here and must match what
    // MakeFullDocument builds.
    const size_t nBytes = 256 * (CStock::kImageBlockSize + 4) + 256 * 4;
    std::vector<char> source(nBytes, 'x'), snapshot(nBytes), restored(nBytes);
    for (auto _ : state) {
        std::memcpy(snapshot.data(), source.data(), nBytes);
        std::memcpy(restored.data(), snapshot.data(), nBytes);
        benchmark::ClobberMemory();
    }
}

void BM_ExportAndImportAni(benchmark::State& state)
{
    auto pDoc = MakeFullDocument();
    std::string strPath = ScratchPath("round.ani");
    for (auto _ : state) {
        // One round goes from document to cursor to file and back through a new cursor and a new
        // document, so both conversions are timed along with the file access.
        benchmark::DoNotOptimize(pDoc->ToAniCursor()->Write(strPath));
        CAniCursor ani;
        benchmark::DoNotOptimize(ani.Read(strPath));
        CVornakDoc back;
        back.FromAniCursor(ani);
        benchmark::DoNotOptimize(back.GetChartCount());
    }
    // Twice the size, since each round writes the file and reads it again; the baseline counts the
    // same way.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * FileSize(strPath)));
}

void BM_PlainWriteAndReadOfAniSize(benchmark::State& state)
{
    std::string strAni = ScratchPath("size.ani");
    // Here the baseline's size comes from a real export, so it follows any change in the format.
    if (!MakeFullDocument()->ToAniCursor()->Write(strAni))
        state.SkipWithError("cannot write the animated cursor");
    std::vector<char> bytes(FileSize(strAni), 'x');
    std::string strPath = ScratchPath("plain.ani");
    for (auto _ : state) {
        PlainWrite(strPath, bytes);
        PlainRead(strPath, bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * bytes.size()));
}

// A measurement and its baseline must keep the same unit: the reporter divides their times as
// given, so microseconds over nanoseconds would be wrong by a factor of 1,000.
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteOfSaveSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadOfLoadSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HotspotStepUndoRedo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopyOfThePool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportAndImportAni)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteAndReadOfAniSize)->Unit(benchmark::kMicrosecond);

// Prints the table as usual, then each measurement over its baseline.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Kept by name for PrintRatios; when a benchmark is repeated, a later run of the same name
        // replaces the earlier one.
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const
    {
        // These names must equal the registered functions' names; a pair that does not match is
        // dropped from the table without a message.
        const char* pairs[][2] = {{"BM_SaveDocument", "BM_PlainWriteOfSaveSize"},
                                  {"BM_LoadDocument", "BM_PlainReadOfLoadSize"},
                                  {"BM_HotspotStepUndoRedo", "BM_PlainCopyOfThePool"},
                                  {"BM_ExportAndImportAni", "BM_PlainWriteAndReadOfAniSize"}};
        std::printf("\n%-24s %14s\n", "measurement", "x plain copy");
        for (auto& pair : pairs) {
            auto it = m_times.find(pair[0]);
            auto itBase = m_times.find(pair[1]);
            // A filter on the command line can leave out either half of a pair, and a zero
            // baseline cannot be divided by. Adding 3 to the name skips "BM_".
            if (it != m_times.end() && itBase != m_times.end() && itBase->second > 0)
                std::printf("%-24s %14.2f\n", pair[0] + 3, it->second / itBase->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

size_t HeapInUse()
{
    // glibc's total for blocks in use, so the allocator's own overhead on many small blocks counts
    // too.
    return mallinfo2().uordblks;
}

// 1,000 changes of one hotspot each, one step each, on a full document: the
// heap they add beyond the document itself (bound: 2 MiB), measured by the
// allocator, beside the history's own count.
void PrintHistoryMemory()
{
    auto pDoc = MakeFullDocument();
    EditHotspot(*pDoc, 0, 1, 1); // the history's first state is part of the document
    malloc_trim(0);
    // Both starting figures are taken after the first edit, so the differences below cover just
    // the 1,000 changes.
    const size_t nBefore = HeapInUse();
    const size_t nCountedBefore = pDoc->GetHistory().GetBytes();
    // 37 is odd, so all 256 stocks come round before one repeats. The coordinates stay within 0 to
    // 31, as 999 / 32 = 31, and no two changes use the same pair.
    for (int i = 0; i < 1000; ++i)
        EditHotspot(*pDoc, (i * 37) % CVornakDoc::kMaxStocks, static_cast<int16_t>(i % 32),
                    static_cast<int16_t>(i / 32));
    // Read before printing, so that memory printf may take is not counted.
    const size_t nAfter = HeapInUse();
    std::printf("\n1000 hotspot changes on 256 stocks and 256 steps: %d steps, heap %.3f MiB "
                "beyond the document (history's count %.3f MiB; bound 2 MiB)\n",
                pDoc->GetHistory().GetStepCount(),
                static_cast<double>(nAfter - nBefore) / (1024.0 * 1024.0),
                static_cast<double>(pDoc->GetHistory().GetBytes() - nCountedBefore) /
                    (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter's times.
    reporter.PrintRatios();
    PrintHistoryMemory();
    std::error_code ec;
    // The name "x" serves only to reach the scratch folder. With an error code the removal does
    // not throw, so a failed clean-up does not spoil a finished run.
    std::filesystem::remove_all(std::filesystem::path(ScratchPath("x")).parent_path(), ec);
    benchmark::Shutdown();
    return 0;
}
