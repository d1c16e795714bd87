// Speed of taking in cursors made elsewhere and of writing the X cursor
// file: the second reading, the conversion of a large colour image, and
// the export of a full chart.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>

#include "IconFileFixtures.h"
#include "convert/StockConversion.h"
#include "core/document/VornakDoc.h"
#include "core/formats/LenientStockReading.h"
#include "xcursor/XCursorFile.h"

namespace {

// An opaque disc of radius 120 around (128, 128), transparent outside it. The grey follows the
// squared distance, so the rings narrow outwards: 0 at the centre, 148 at the rim (14399 / 97).
// The modulo matters only in the transparent part, where corner (0, 0) gives 337 and wraps to 81.
CFixturePixel Rings(int x, int y)
{
    int d = (x - 128) * (x - 128) + (y - 128) * (y - 128);
    uint32_t nAlpha = d < 120 * 120 ? 255 : 0;
    uint32_t nGrey = static_cast<uint32_t>((d / 97) % 256);
    return {nAlpha << 24 | nGrey << 16 | nGrey << 8 | nGrey, false};
}

// The disc of Rings does not scale with nSide: only a side of 256 shows it whole and centred.
Bytes PngOf(int nSide)
{
    QImage image(nSide, nSide, QImage::Format_ARGB32);
    for (int y = 0; y < nSide; ++y)
        for (int x = 0; x < nSide; ++x)
            image.setPixel(x, y, Rings(x, y).m_nArgb);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

void BM_SecondReadingOfAThreeSizeCursor(benchmark::State& state)
{
    // A checkerboard: the lowest bit of x ^ y is set where one coordinate is odd and the other
    // even, so (0, 0) is black and (1, 0) white.
    auto pattern = [](int x, int y) {
        return CFixturePixel{(x ^ y) & 1 ? 0xFFFFFFFFu : 0xFF000000u, false};
    };
    Bytes file = DirectoryFile(2, {{16, 16, 2, 1, 1, MonochromeDib(16, pattern)},
                                   {48, 48, 2, 2, 2, MonochromeDib(48, pattern)},
                                   {32, 32, 2, 3, 3, MonochromeDib(32, pattern)}});
    for (auto _ : state) {
        CMonochromeImage image;
        benchmark::DoNotOptimize(FindMonochromeImage(file.data(), file.size(), image));
    }
}
BENCHMARK(BM_SecondReadingOfAThreeSizeCursor);

// A 256 x 256 PNG icon scaled to 32 x 32, plain and dithered.
void BM_ConvertPng256(benchmark::State& state)
{
    // An icon directory keeps width and height in one byte each, so 256 is written as 0.
    Bytes file = DirectoryFile(1, {{0, 0, 0, 1, 32, PngOf(256)}});
    CConvertOptions options;
    options.m_bDither = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertIconFileBytes(file.data(), file.size(), options));
}
BENCHMARK(BM_ConvertPng256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 256 steps at 32, 48 and 64 pixels.
void BM_WriteXCursorOfAFullChart(benchmark::State& state)
{
    CVornakDoc doc;
    for (int i = 0; i < CVornakDoc::kMaxStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        // A diagonal that moves one column per stock and repeats after 32. Rows 0 to 3 already use
        // all four combinations of the two flags.
        for (int y = 0; y < 32; ++y)
            pStock->SetPixel((i + y) % 32, y, {(y % 3) == 0, (y & 1) != 0});
        // The move empties pStock, so the address that the step needs is taken first.
        CStock* pAdded = pStock.get();
        doc.InsertStock(-1, std::move(pStock));
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(pAdded);
        doc.InsertChartStep(-1, std::move(pStep));
    }
    std::string strPath = (std::filesystem::temp_directory_path() /
                           ("pomrel-bench-" + std::to_string(::getpid()) + ".xcur"))
                              .string();
    CXCursorOptions options;
    options.m_anSizes = {32, 48, 64};
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteXCursorFile(doc, strPath, options));
    // Every iteration wrote to this same path, so one removal after the timed loop is enough.
    std::filesystem::remove(strPath);
}
BENCHMARK(BM_WriteXCursorOfAFullChart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
