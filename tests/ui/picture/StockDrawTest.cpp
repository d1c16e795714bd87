/*
 * Checks how a stock's image block is drawn: its two one-bit masks are combined with the
 * background, and the hotspot is marked in red. Helpers read the block, change masks or header
 * fields and write it back, then Draw() paints the stock on a plain 60 x 60 image for comparison
 * pixel by pixel. The background is first ANDed with the colour of the AND bit, then XORed with
 * that of the XOR bit, so most expectations depend on the background chosen. Later tests cover the
 * palette, the header and scaled screens.
 */
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <functional>

#include "core/document/Stock.h"
#include "document/StockDraw.h"

namespace {

const QColor s_clrRed(255, 0, 0);

void FillMasks(CStock& stock, uint8_t nAnd, uint8_t nXor)
{
    // The block is read first so that the header and palette survive, and only the two masks are
    // overwritten. The drawing depends on both.
    uint8_t abBlock[CStock::kImageBlockSize];
    stock.GetImageBlock(abBlock);
    std::memset(abBlock + CStock::kAndOffset, nAnd, CStock::kMaskSize);
    std::memset(abBlock + CStock::kXorOffset, nXor, CStock::kMaskSize);
    stock.SetImageBlock(abBlock);
}

// Hands the callback a copy of the block, and the stock sees the changes only when that copy is
// written back.
void EditBlock(CStock& stock, const std::function<void(uint8_t*)>& edit)
{
    uint8_t abBlock[CStock::kImageBlockSize];
    stock.GetImageBlock(abBlock);
    edit(abBlock);
    stock.SetImageBlock(abBlock);
}

QImage Draw(const CStock& stock, QColor clrBack, int x = 10, int y = 10)
{
    // With the default corner the 32 x 32 square covers 10 to 41 in both directions, which leaves
    // background on all sides to catch drawing outside it.
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(clrBack);
    QPainter painter(&image);
    DrawStock(stock, painter, x, y);
    return image;
}

// Every pixel of the 32 x 32 square at (10, 10) but the hotspot has clrInside,
// every other pixel but the hotspot clrOutside.
void CheckSquare(const QImage& image, QPoint ptHotspot, QColor clrInside, QColor clrOutside,
                 QSize size = QSize(32, 32))
{
    const QRect rcSquare(QPoint(10, 10), size);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint pt(x, y);
            const QColor clr = pt == ptHotspot         ? s_clrRed
                               : rcSquare.contains(pt) ? clrInside
                                                       : clrOutside;
            // QFAIL returns from this helper only. The first wrong pixel is reported and the test
            // is marked as failed, but the calling function goes on.
            if (image.pixelColor(pt) != clr)
                QFAIL(qPrintable(QString("(%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(pt).name(), clr.name())));
        }
}

// A widget that paints its background and a stock, as the lists do.
class CStockWidget : public QWidget {
public:
    // The widget keeps a reference to the stock and not a copy, so the stock must outlive it.
    CStockWidget(const CStock& stock, QColor clrBack) : m_stock(stock), m_clrBack(clrBack)
    {
        resize(60, 60);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_clrBack);
        DrawStock(m_stock, painter, 10, 10);
    }

private:
    const CStock& m_stock;
    QColor m_clrBack;
};

} // namespace

class CStockDrawTest : public QObject {
    Q_OBJECT
private slots:
    void pixelTable_data();
    void pixelTable();
    void hotspotIsMarkedRelativeToTheCorner();
    void corners();
    void usesTheBlocksPalette();
    void headerSizeIsHonoured();
    void headerTheBlockCannotHoldDrawsOnlyTheHotspot();
    void sharpOnHighDensityScreens_data();
    void sharpOnHighDensityScreens();
};

void CStockDrawTest::pixelTable_data()
{
    QTest::addColumn<int>("nAnd");
    QTest::addColumn<int>("nXor");
    QTest::addColumn<QColor>("clrBack");
    QTest::addColumn<QColor>("clrInside");

    const QColor white(Qt::white), black(Qt::black), grey(192, 192, 192);
    QTest::newRow("new stock on white") << 0xFF << 0x00 << white << white;
    QTest::newRow("new stock on grey") << 0xFF << 0x00 << grey << grey;
    QTest::newRow("AND 0 XOR 0 on white") << 0x00 << 0x00 << white << black;
    QTest::newRow("AND 0 XOR 0 on grey") << 0x00 << 0x00 << grey << black;
    QTest::newRow("AND 0 XOR 1 on black") << 0x00 << 0xFF << black << white;
    QTest::newRow("AND 0 XOR 1 on grey") << 0x00 << 0xFF << grey << white;
    QTest::newRow("inverted on white") << 0xFF << 0xFF << white << black;
    QTest::newRow("inverted on black") << 0xFF << 0xFF << black << white;
    // 192 & 255 = 192, then 192 ^ 255 = 63. On a grey background an inverted pixel is thus dark
    // grey and not black.
    QTest::newRow("inverted on grey") << 0xFF << 0xFF << grey << QColor(63, 63, 63);
}

void CStockDrawTest::pixelTable()
{
    QFETCH(int, nAnd);
    QFETCH(int, nXor);
    QFETCH(QColor, clrBack);
    QFETCH(QColor, clrInside);

    CStock stock;
    FillMasks(stock, uint8_t(nAnd), uint8_t(nXor));
    // The stock's hotspot has not been moved from (0, 0), so the red mark falls on the square's
    // corner at (10, 10).
    CheckSquare(Draw(stock, clrBack), QPoint(10, 10), clrInside, clrBack);

    // A widget shows the same.
    CStockWidget widget(stock, clrBack);
    // Painting through a widget uses a different paint device, and the combination with the
    // background has to come out the same there.
    CheckSquare(widget.grab().toImage(), QPoint(10, 10), clrInside, clrBack);
}

void CStockDrawTest::hotspotIsMarkedRelativeToTheCorner()
{
    CStock stock;
    FillMasks(stock, 0x00, 0x00);
    // The last pixel of the stock: 10 + 31 = 41 in both directions, still inside the square.
    stock.SetHotspot(31, 31);
    CheckSquare(Draw(stock, Qt::white), QPoint(41, 41), Qt::black, Qt::white);
    stock.SetHotspot(3, 20);
    // A corner with unequal coordinates and an uneven hotspot would expose swapped axes: 25 + 3 =
    // 28 and 5 + 20 = 25.
    const QImage image = Draw(stock, Qt::white, 25, 5);
    QCOMPARE(image.pixelColor(28, 25), s_clrRed);
    QCOMPARE(image.pixelColor(25, 5), QColor(Qt::black));
}

void CStockDrawTest::corners()
{
    // Bytes 124 and 0 hold the top and the bottom row; the high bit is the
    // leftmost pixel.
    CStock stock;
    // Moves the red mark to (26, 26), away from the corner pixels that are compared below.
    stock.SetHotspot(16, 16);
    EditBlock(stock, [](uint8_t* p) {
        // A row takes four bytes and the rows run from the bottom up, so the top row starts at 31
        // * 4 = 124. 0x7F clears the high bit alone, which makes one opaque pixel at the left
        // edge.
        p[CStock::kAndOffset + 124] = 0x7F;
        p[CStock::kAndOffset + 0] = 0x7F;
        p[CStock::kXorOffset + 0] = 0x80;
    });
    const QImage image = Draw(stock, QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 41), QColor(Qt::white));
    // The neighbours of both corner pixels are still transparent, so a shifted bit order or row
    // order would show here.
    QCOMPARE(image.pixelColor(11, 10), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(41, 10), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(11, 41), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(10, 11), QColor(192, 192, 192));
}

void CStockDrawTest::usesTheBlocksPalette()
{
    // Palette entries are blue, green, red, reserved; both copies take their
    // colours from them, so entry 1 also tints the transparent part.
    CStock stock;
    // Puts the hotspot outside the square so that it cannot cover a sampled pixel.
    stock.SetHotspot(-1, -1);
    EditBlock(stock, [](uint8_t* p) {
        const uint8_t abEntry1[4] = {0xFF, 0x80, 0x10, 0x00};
        // An entry is four bytes long, so entry 1 starts 4 bytes into the palette. Entry 0 stays
        // black.
        std::memcpy(p + CStock::kPaletteOffset + 4, abEntry1, 4);
        std::memset(p + CStock::kAndOffset, 0x00, 64);      // bottom half: AND 0
        std::memset(p + CStock::kXorOffset, 0xFF, 32);      // bottom quarter: XOR 1
        std::memset(p + CStock::kXorOffset + 96, 0xFF, 32); // top quarter: XOR 1
    });
    // The square starts at y = 10, so the samples lie in stock rows 5, 10, 20 and 28. With 8 rows
    // to a quarter, that is one sample in each quarter.
    const QImage image = Draw(stock, Qt::white);
    const QColor entry1(0x10, 0x80, 0xFF);
    QCOMPARE(image.pixelColor(20, 15), QColor(Qt::black)); // AND 1 XOR 1: W & e1 ^ e1
    QCOMPARE(image.pixelColor(20, 20), entry1);            // AND 1 XOR 0
    QCOMPARE(image.pixelColor(20, 30), QColor(Qt::black)); // AND 0 XOR 0: entry 0
    QCOMPARE(image.pixelColor(20, 38), entry1);            // AND 0 XOR 1
}

void CStockDrawTest::headerSizeIsHonoured()
{
    CStock narrow;
    FillMasks(narrow, 0x00, 0x00);
    // The width field is at byte 4. Bitmap rows are padded to four bytes, so 16 pixels still take
    // as much room as 32 and the rows stay aligned.
    EditBlock(narrow, [](uint8_t* p) { LittleEndian::Store32(p + 4, 16); });
    CheckSquare(Draw(narrow, Qt::white), QPoint(10, 10), Qt::black, Qt::white, QSize(16, 32));

    // Half the height: the lower half of the XOR bits serves as the mask.
    CStock low;
    FillMasks(low, 0xFF, 0x00);
    // The height field at byte 8 counts the rows of both masks together, so 32 means 16 rows. The
    // real AND mask is 0xFF here and would leave the square white. Black shows that zeros from the
    // XOR bits were used instead.
    EditBlock(low, [](uint8_t* p) { LittleEndian::Store32(p + 8, 32); });
    CheckSquare(Draw(low, Qt::white), QPoint(10, 10), Qt::black, Qt::white, QSize(32, 16));
}

void CStockDrawTest::headerTheBlockCannotHoldDrawsOnlyTheHotspot()
{
    // Pairs of a field offset and a value: width at byte 4, height at byte 8. The values are too
    // large, zero, or negative when read as signed. A height of 66 is just one row too many in
    // each mask.
    const std::pair<size_t, uint32_t> cases[] = {{4, 64}, {4, 0}, {4, 0x80000000},
                                                 {8, 66}, {8, 0}, {8, uint32_t(-64)}};
    for (auto [nField, nValue] : cases) {
        CStock stock;
        FillMasks(stock, 0x00, 0x00);
        EditBlock(stock, [&](uint8_t* p) { LittleEndian::Store32(p + nField, nValue); });
        // Both masks are zero and would paint black, so a white square shows that the image was
        // left out. The hotspot is still marked.
        CheckSquare(Draw(stock, Qt::white), QPoint(10, 10), Qt::white, Qt::white);
    }
    CStock deep;
    FillMasks(deep, 0x00, 0x00);
    // The field at byte 14 holds the bits per pixel. With 4 instead of 1 the rows would need four
    // times the room.
    EditBlock(deep, [](uint8_t* p) { LittleEndian::Store16(p + 14, 4); });
    CheckSquare(Draw(deep, Qt::white), QPoint(10, 10), Qt::white, Qt::white);
}

void CStockDrawTest::sharpOnHighDensityScreens_data()
{
    QTest::addColumn<int>("nScale");
    QTest::addColumn<QColor>("clrBack");
    QTest::newRow("2 on grey") << 2 << QColor(192, 192, 192);
    QTest::newRow("3 on white") << 3 << QColor(Qt::white);
}

// At a scale factor each stock pixel is a square of device pixels with the
// colour it has at scale 1, even when the painter was set to smooth images.
void CStockDrawTest::sharpOnHighDensityScreens()
{
    QFETCH(int, nScale);
    QFETCH(QColor, clrBack);
    CStock stock;
    // Alternate columns of black and inverted pixels, and a few transparent ones.
    FillMasks(stock, 0x0F, 0x55);
    stock.SetHotspot(5, 7);
    const QImage reference = Draw(stock, clrBack);

    QImage image(reference.size() * nScale, QImage::Format_RGB32);
    // The ratio is set before the painter is created, so DrawStock() works in the same 60 x 60
    // coordinates as the reference.
    image.setDevicePixelRatio(nScale);
    image.fill(clrBack);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawStock(stock, painter, 10, 10);
    painter.end();

    // Dividing by the scale finds the stock's pixel: at scale 3 the device columns 30 to 32 all
    // compare with column 10. The red hotspot is included and must grow with the rest.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != reference.pixelColor(x / nScale, y / nScale))
                QFAIL(qPrintable(QString("device pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(x, y).name(),
                                          reference.pixelColor(x / nScale, y / nScale).name())));
}

QTEST_MAIN(CStockDrawTest)
#include "StockDrawTest.moc"
