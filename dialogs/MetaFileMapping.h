#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

#include "core/framework/Types.h"

// The isotropic mapping from a picture's logical units to pixels. Both axes
// get the same scale: whenever an extent changes, the viewport extent of the
// axis that would be stretched more is shrunk to the other axis's scale,
// keeping its sign, as the platform's isotropic mode does.
class CMetaFileMapping {
public:
    void SetWindowOrg(int nX, int nY) { m_ptWindowOrg = {nX, nY}; }
    void SetViewportOrg(int nX, int nY) { m_ptViewportOrg = {nX, nY}; }
    // A zero extent is refused and leaves the mapping as it was.
    bool SetWindowExt(int nX, int nY);
    bool SetViewportExt(int nX, int nY);

    QPoint WindowOrg() const { return m_ptWindowOrg; }
    QPoint WindowExt() const { return m_ptWindowExt; }
    QPoint ViewportOrg() const { return m_ptViewportOrg; }
    QPoint ViewportExt() const { return m_ptViewportExt; }

    // A logical point in pixels, rounded to the nearest.
    QPoint ToDevice(int nX, int nY) const;
    // A logical length along x in pixels (pen widths), at least 1.
    int WidthToDevice(int nWidth) const;

private:
    void FixIsotropic();

    QPoint m_ptWindowOrg{0, 0};
    QPoint m_ptWindowExt{1, 1};
    QPoint m_ptViewportOrg{0, 0};
    QPoint m_ptViewportExt{1, 1};
};

// The mapping that fits a picture with the given bounding box into an item of
// the given size: the window extent is the box's extent, the viewport the
// item, and the shrunk viewport is centred, halving with truncation. The
// window origin stays at (0, 0); the picture sets its own. Nothing when the
// box or the item is empty.
std::optional<CMetaFileMapping> FitPicture(const CRect& rcBounds, const QSize& itemSize);
