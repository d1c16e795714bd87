/*
 * Converts a picture's logical coordinates to pixels with one scale for both axes. FitPicture
 * builds the starting mapping for an item, and the metafile player then changes its own copy as
 * records arrive. Each accepted extent runs through FixIsotropic, which can only shrink the
 * viewport, so the order in which extents are set affects the result.
 */
#include "dialogs/MetaFileMapping.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// a * b / c rounded to the nearest, for a, b >= 0 and c > 0; never 0, so an
// extent stays usable.
int ScaleExtent(int64_t nA, int64_t nB, int64_t nC)
{
    int64_t n = (nA * nB + nC / 2) / nC;
    return n < 1 ? 1 : static_cast<int>(n);
}

int WithSign(int nMagnitude, int nSignOf)
{
    return nSignOf < 0 ? -nMagnitude : nMagnitude;
}

} // namespace

bool CMetaFileMapping::SetWindowExt(int nX, int nY)
{
    // ToDevice and FixIsotropic divide by the window extent, so a zero must not get in.
    if (nX == 0 || nY == 0)
        return false;
    m_ptWindowExt = {nX, nY};
    FixIsotropic();
    return true;
}

bool CMetaFileMapping::SetViewportExt(int nX, int nY)
{
    if (nX == 0 || nY == 0)
        return false;
    m_ptViewportExt = {nX, nY};
    FixIsotropic();
    return true;
}

// With a window of 100 by 50 and a viewport of 60 by 60, 60 * 50 is less than 60 * 100, so y
// shrinks to 60 * 50 / 100 = 30.
void CMetaFileMapping::FixIsotropic()
{
    const int64_t nVx = std::abs(int64_t{m_ptViewportExt.x()});
    const int64_t nVy = std::abs(int64_t{m_ptViewportExt.y()});
    const int64_t nWx = std::abs(int64_t{m_ptWindowExt.x()});
    const int64_t nWy = std::abs(int64_t{m_ptWindowExt.y()});
    // Compare the scales vx / wx and vy / wy without dividing.
    if (nVx * nWy > nVy * nWx)
        m_ptViewportExt.setX(WithSign(ScaleExtent(nVy, nWx, nWy), m_ptViewportExt.x()));
    else if (nVx * nWy < nVy * nWx)
        m_ptViewportExt.setY(WithSign(ScaleExtent(nVx, nWy, nWx), m_ptViewportExt.y()));
}

QPoint CMetaFileMapping::ToDevice(int nX, int nY) const
{
    const double dX = double(nX - m_ptWindowOrg.x()) * m_ptViewportExt.x() / m_ptWindowExt.x();
    const double dY = double(nY - m_ptWindowOrg.y()) * m_ptViewportExt.y() / m_ptWindowExt.y();
    return {static_cast<int>(std::lround(dX)) + m_ptViewportOrg.x(),
            static_cast<int>(std::lround(dY)) + m_ptViewportOrg.y()};
}

int CMetaFileMapping::WidthToDevice(int nWidth) const
{
    const double dWidth = std::abs(double(nWidth) * m_ptViewportExt.x() / m_ptWindowExt.x());
    const long nPixels = std::lround(dWidth);
    return nPixels < 1 ? 1 : static_cast<int>(nPixels);
}

std::optional<CMetaFileMapping> FitPicture(const CRect& rcBounds, const QSize& itemSize)
{
    // The window must be set first. Against the initial 1 by 1 window, a 60 by 40 item would
    // already be cut to 40 by 40, and the lost width would not come back.
    CMetaFileMapping mapping;
    if (itemSize.isEmpty() || !mapping.SetWindowExt(rcBounds.Width(), rcBounds.Height()) ||
        !mapping.SetViewportExt(itemSize.width(), itemSize.height()))
        return std::nullopt;
    const QPoint ptExt = mapping.ViewportExt();
    // Integer division truncates toward zero.
    mapping.SetViewportOrg((itemSize.width() - ptExt.x()) / 2, (itemSize.height() - ptExt.y()) / 2);
    return mapping;
}
