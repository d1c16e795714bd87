/*
 * Supplies icons through a QIconEngine that chooses one picture, enlarges it by a whole factor and
 * keeps the result. Painting and size queries all go through scaledPixmap and share its cache.
 * Pictures calls the maker function on first need, and from then on the engine works from the
 * stored images.
 */
#include "framework/PixelArtIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <map>
#include <memory>
#include <tuple>

namespace {

class CPixelArtIconEngine : public QIconEngine {
public:
    explicit CPixelArtIconEngine(std::function<std::vector<QImage>()> makePictures)
        : m_makePictures(std::move(makePictures))
    {
    }

    // The copy takes over the maker, pictures and cache as they stand, so a clone made before
    // first use runs the maker itself.
    QIconEngine* clone() const override { return new CPixelArtIconEngine(*this); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal dScale) override
    {
        // Sizes are turned into device pixels first: 16x16 at a scale of 1.5 gives 24x24. The icon
        // state has no influence on the picture and is not in the key.
        const QSize deviceSize = (QSizeF(size) * dScale).toSize();
        const auto key = std::make_tuple(deviceSize.width(), deviceSize.height(), int(mode));
        if (auto it = m_cache.find(key); it != m_cache.end())
            return it->second;
        QPixmap pixmap = MakePixmap(deviceSize, mode);
        pixmap.setDevicePixelRatio(dScale);
        m_cache[key] = pixmap;
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0).size();
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const QImage& picture : Pictures())
            sizes << picture.size();
        return sizes;
    }

    // Asked when an icon is set: answered without making the pictures.
    bool isNull() override { return !m_makePictures && m_pictures.empty(); }

    void paint(QPainter* pPainter, const QRect& rc, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dScale = pPainter->device() ? pPainter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = scaledPixmap(rc.size(), mode, state, dScale);
        // The pixmap can be smaller than rc, so it is centred: a 32-pixel result in a 40-pixel
        // square starts 4 pixels in.
        const QSize logical = (QSizeF(pixmap.size()) / dScale).toSize();
        pPainter->drawPixmap(QRect(rc.topLeft() + QPoint((rc.width() - logical.width()) / 2,
                                                         (rc.height() - logical.height()) / 2),
                                   logical),
                             pixmap);
    }

private:
    const std::vector<QImage>& Pictures()
    {
        if (m_makePictures) {
            m_pictures = m_makePictures();
            // Clearing the maker marks the work as done, even when it gave no pictures, and frees
            // what it captured.
            m_makePictures = nullptr;
        }
        return m_pictures;
    }

    // The largest picture that fits, at the largest whole multiple that fits.
    QPixmap MakePixmap(const QSize& deviceSize, QIcon::Mode mode)
    {
        const QImage* pFit = nullptr;
        const QImage* pSmallest = nullptr;
        for (const QImage& picture : Pictures()) {
            if (!pSmallest || picture.width() < pSmallest->width())
                pSmallest = &picture;
            // Both sides must fit, but only widths decide which picture is larger; among equal
            // widths the first stays.
            if (picture.width() <= deviceSize.width() && picture.height() <= deviceSize.height() &&
                (!pFit || picture.width() > pFit->width()))
                pFit = &picture;
        }
        const QImage* pBest = pFit ? pFit : pSmallest;
        // Besides missing pictures this keeps a zero width or height out of the divisions below.
        if (!pBest || pBest->isNull() || deviceSize.isEmpty())
            return QPixmap();
        // A 16x16 picture in 40x56 allows factors 2 and 3; the smaller gives 32x32. When even the
        // smallest picture is too large the division gives 0, and the lower limit of 1 keeps it at
        // its own size.
        const int nScale = std::max(1, std::min(deviceSize.width() / pBest->width(),
                                                deviceSize.height() / pBest->height()));
        QPixmap pixmap = QPixmap::fromImage(
            pBest->scaled(pBest->size() * nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // Disabled and other modes are derived by the application's style, which needs a
        // QApplication.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    std::function<std::vector<QImage>()> m_makePictures;
    std::vector<QImage> m_pictures;
    std::map<std::tuple<int, int, int>, QPixmap> m_cache;
};

} // namespace

QIcon PixelArtIcon(const QImage& image)
{
    // The lambda keeps its own QImage, so the caller's may go away.
    return PixelArtIcon([image] { return std::vector<QImage>{image}; });
}

QIcon PixelArtIcon(std::function<std::vector<QImage>()> makePictures)
{
    // QIcon takes ownership of the engine.
    return QIcon(new CPixelArtIconEngine(std::move(makePictures)));
}
