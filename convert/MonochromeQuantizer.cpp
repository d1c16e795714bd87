#include "convert/MonochromeQuantizer.h"

#include <array>
#include <vector>

namespace {

constexpr int kSide = CStock::kSide;
constexpr int kPixels = kSide * kSide;

// The source pixels that one target pixel covers along one axis, with the
// share of each: the target's span in source units is nSource / 32.
struct CCoverage {
    int m_nSource;
    double m_dWeight;
};

std::array<std::vector<CCoverage>, kSide> CoverageOf(int nSource)
{
    std::array<std::vector<CCoverage>, kSide> coverage;
    double dSpan = static_cast<double>(nSource) / kSide;
    for (int t = 0; t < kSide; ++t) {
        double dStart = t * dSpan;
        double dEnd = dStart + dSpan;
        for (int s = static_cast<int>(dStart); s < nSource && s < dEnd; ++s) {
            double dFrom = s > dStart ? s : dStart;
            double dTo = s + 1 < dEnd ? s + 1 : dEnd;
            if (dTo > dFrom)
                coverage[static_cast<size_t>(t)].push_back({s, (dTo - dFrom) / dSpan});
        }
    }
    return coverage;
}

// Planes of the 32 x 32 result, each value from 0 to 1.
struct CScaled {
    std::array<double, kPixels> m_adAlpha{};     // opacity, or 1 - AND share
    std::array<double, kPixels> m_adLuminance{}; // of the colour where it is seen
};

double LuminanceOf(QRgb rgb)
{
    return (0.299 * qRed(rgb) + 0.587 * qGreen(rgb) + 0.114 * qBlue(rgb)) / 255.0;
}

double OpacityAt(const CDecodedEntry& decoded, int nX, int nY, QRgb rgb)
{
    if (decoded.m_bAlpha)
        return qAlpha(rgb) / 255.0;
    size_t nAt = static_cast<size_t>(nY) * static_cast<size_t>(decoded.m_image.width()) +
                 static_cast<size_t>(nX);
    return decoded.m_abyAnd[nAt] ? 0.0 : 1.0;
}

// The luminance of a target pixel is the average over what is seen of it
// when it is seen, else over what is not seen: the colour of transparent
// pixels does not darken an edge, and light pixels under an AND mask stay
// inverted.
CScaled Scale(const CDecodedEntry& decoded)
{
    const QImage& image = decoded.m_image;
    auto columns = CoverageOf(image.width());
    auto rows = CoverageOf(image.height());
    CScaled scaled;
    for (int ty = 0; ty < kSide; ++ty)
        for (int tx = 0; tx < kSide; ++tx) {
            double dAlpha = 0, dSeenLuminance = 0, dHiddenLuminance = 0;
            for (const CCoverage& row : rows[static_cast<size_t>(ty)]) {
                auto* pLine = reinterpret_cast<const QRgb*>(image.constScanLine(row.m_nSource));
                for (const CCoverage& column : columns[static_cast<size_t>(tx)]) {
                    double dWeight = row.m_dWeight * column.m_dWeight;
                    QRgb rgb = pLine[column.m_nSource];
                    double dOpacity = OpacityAt(decoded, column.m_nSource, row.m_nSource, rgb);
                    dAlpha += dWeight * dOpacity;
                    dSeenLuminance += dWeight * dOpacity * LuminanceOf(rgb);
                    dHiddenLuminance += dWeight * (1 - dOpacity) * LuminanceOf(rgb);
                }
            }
            size_t n = static_cast<size_t>(ty * kSide + tx);
            scaled.m_adAlpha[n] = dAlpha;
            if (dAlpha >= 0.5)
                scaled.m_adLuminance[n] = dSeenLuminance / dAlpha;
            else
                scaled.m_adLuminance[n] = dAlpha < 1 ? dHiddenLuminance / (1 - dAlpha) : 0.0;
        }
    return scaled;
}

// Error diffusion over the pixels that are seen; transparent and inverted
// pixels neither take nor pass on error.
void Dither(std::array<double, kPixels>& adLuminance, const std::array<bool, kPixels>& abSeen,
            std::array<bool, kPixels>& abWhite)
{
    auto spread = [&](int x, int y, double dError) {
        if (x < 0 || x >= kSide || y >= kSide || !abSeen[static_cast<size_t>(y * kSide + x)])
            return;
        adLuminance[static_cast<size_t>(y * kSide + x)] += dError;
    };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            size_t n = static_cast<size_t>(y * kSide + x);
            if (!abSeen[n])
                continue;
            abWhite[n] = adLuminance[n] >= 0.5;
            double dError = adLuminance[n] - (abWhite[n] ? 1.0 : 0.0);
            spread(x + 1, y, dError * 7 / 16);
            spread(x - 1, y + 1, dError * 3 / 16);
            spread(x, y + 1, dError * 5 / 16);
            spread(x + 1, y + 1, dError * 1 / 16);
        }
}

} // namespace

void QuantizeToStock(const CDecodedEntry& decoded, const CConvertOptions& options, CStock& stock)
{
    CScaled scaled = Scale(decoded);
    std::array<bool, kPixels> abSeen{};  // AND 0
    std::array<bool, kPixels> abWhite{}; // XOR 1
    for (size_t n = 0; n < kPixels; ++n) {
        abSeen[n] = scaled.m_adAlpha[n] >= 0.5;
        // Under an AND mask, a light colour where AND is 1 inverts the
        // background; with alpha such a pixel is simply transparent.
        if (abSeen[n] || !decoded.m_bAlpha)
            abWhite[n] = scaled.m_adLuminance[n] >= 0.5;
    }
    if (options.m_bDither)
        Dither(scaled.m_adLuminance, abSeen, abWhite);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            size_t n = static_cast<size_t>(y * kSide + x);
            stock.SetPixel(x, y, {!abSeen[n], abWhite[n]});
        }
}
