/*
 * Checks how a metafile is fitted to an item and drawn, from the computed mapping to the pixels of
 * the finished image. The tests compose records with CMetaFileBuilder, Play() runs the bytes
 * through a CMetaFilePlayer onto a grey image, and the assertions read single pixels back. The
 * fitted-rows test goes through PaintPicture() instead, so it covers the control's own drawing.
 * Malformed records take both routes, and the two must agree on the centre pixel. Object slots are
 * handed out in order of creation, so the numbers given to Select() and Delete() depend on the
 * calls before them.
 */
#include <QTest>

#include "MetaFileBuilder.h"
#include "PictureTestUtil.h"
#include "dialogs/MetaFileMapping.h"
#include "dialogs/MetaFilePlayer.h"

using namespace MetaFile;

// Both types travel through QTest data columns, and addColumn and QFETCH accept a custom type only
// once it is declared as a metatype.
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(CMetaFileBuilder)

namespace {

const QColor s_clrRed(255, 0, 0);
const QColor s_clrBlue(0, 0, 255);

// A builder for a 200 x 100 picture at one pixel per unit, null pen, red brush.
CMetaFileBuilder RedPicture()
{
    CMetaFileBuilder builder;
    // The pen takes slot 0 and the brush slot 1, so the next object a test creates goes to slot 2.
    // The null pen leaves shapes without an outline.
    builder.Window(0, 0, 200, 100).Pen(kPsNull, 0, Qt::black).Select(0).Brush(s_clrRed).Select(1);
    return builder;
}

QByteArray RawRecord(quint32 nWords, quint16 nFunction, const QByteArray& params = {})
{
    // A record starts with six bytes: its size in 16-bit words, header included, in four bytes,
    // then the function in two. The size is written as given and not computed from params, so a
    // test can make it disagree with the bytes that follow.
    QByteArray bytes(6, '\0');
    qToLittleEndian<quint32>(nWords, bytes.data());
    qToLittleEndian<quint16>(nFunction, bytes.data() + 4);
    return bytes + params;
}

// Plays the metafile of a builder into a 200 x 100 grey item.
QImage Play(const CMetaFileBuilder& builder, bool* pbComplete = nullptr)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Grey());
    // Box and image have the same size, so one unit is one pixel and the origin stays at 0. The
    // result can be dereferenced unchecked because neither is empty.
    CMetaFileMapping mapping = *FitPicture({0, 0, 200, 100}, image.size());
    QPainter painter(&image);
    CMetaFilePlayer player(painter, mapping);
    const bool bComplete = player.Play(builder.MetaFileBits());
    if (pbComplete)
        *pbComplete = bComplete;
    return image;
}

} // namespace

// Qt Test runs each slot that has a _data partner once for every row that partner adds.
class CMetaFilePlayerTest : public QObject {
    Q_OBJECT
private slots:
    void fitPicture_data();
    void fitPicture();
    void fittedPictureFillsTheCentredRows_data();
    void fittedPictureFillsTheCentredRows();
    void objectsTakeTheLowestFreeSlot();
    void rasterOperations_data();
    void rasterOperations();
    void fillModes();
    void hostileRecords_data();
    void hostileRecords();
};

void CMetaFilePlayerTest::fitPicture_data()
{
    QTest::addColumn<CRect>("rcBounds");
    QTest::addColumn<QSize>("item");
    QTest::addColumn<QPoint>("ptExt");
    QTest::addColumn<QPoint>("ptOrg");

    // The tighter side fixes the scale and the other side is centred: 180 * 100 / 200 = 90 high,
    // and (180 - 90) / 2 = 45 down.
    QTest::newRow("wide in square")
        << CRect{0, 0, 200, 100} << QSize(180, 180) << QPoint(180, 90) << QPoint(0, 45);
    QTest::newRow("tall in square")
        << CRect{0, 0, 100, 200} << QSize(180, 180) << QPoint(90, 180) << QPoint(45, 0);
    QTest::newRow("same shape") << CRect{0, 0, 1800, 880} << QSize(360, 176) << QPoint(360, 176)
                                << QPoint(0, 0);
    QTest::newRow("only the extent counts")
        << CRect{-300, 50, -100, 150} << QSize(180, 180) << QPoint(180, 90) << QPoint(0, 45);
    // 181 * 100 / 200 = 90.5 rounds up.
    QTest::newRow("extent rounded")
        << CRect{0, 0, 200, 100} << QSize(181, 181) << QPoint(181, 91) << QPoint(0, 45);
    // The remainder is 181 - 90 = 91 rows. Half of it is 45.5 and becomes 45, so the odd row ends
    // up below the picture.
    QTest::newRow("odd remainder truncated")
        << CRect{0, 0, 200, 100} << QSize(180, 181) << QPoint(180, 90) << QPoint(0, 45);
    QTest::newRow("upside-down box keeps the viewport's signs")
        << CRect{0, 100, 200, 0} << QSize(180, 180) << QPoint(180, 90) << QPoint(0, 45);
}

void CMetaFilePlayerTest::fitPicture()
{
    QFETCH(CRect, rcBounds);
    QFETCH(QSize, item);
    QFETCH(QPoint, ptExt);
    QFETCH(QPoint, ptOrg);

    const auto mapping = FitPicture(rcBounds, item);
    QVERIFY(mapping);
    QCOMPARE(mapping->ViewportExt(), ptExt);
    QCOMPARE(mapping->ViewportOrg(), ptOrg);
    // The window origin stays at 0 even for the box that starts at -300, because the metafile sets
    // its own origin with a record when it plays.
    QCOMPARE(mapping->WindowOrg(), QPoint(0, 0));

    // A box without width, a box without height and an item without width give no mapping, since
    // there is no ratio to scale by.
    QVERIFY(!FitPicture({0, 0, 0, 100}, item));
    QVERIFY(!FitPicture({0, 50, 200, 50}, item));
    QVERIFY(!FitPicture(rcBounds, QSize(0, 180)));
}

void CMetaFilePlayerTest::fittedPictureFillsTheCentredRows_data()
{
    QTest::addColumn<CRect>("rcBounds");

    QTest::newRow("origin at 0") << CRect{0, 0, 200, 100};
    QTest::newRow("origin left and above") << CRect{-130, -70, 70, 30};
}

void CMetaFilePlayerTest::fittedPictureFillsTheCentredRows()
{
    QFETCH(CRect, rcBounds);
    const int nL = rcBounds.left, nT = rcBounds.top;
    CMetaFileBuilder builder;
    // The window record carries the same corner as the box. Both rows must therefore paint the
    // same pixels, although one has its origin at (-130, -70).
    builder.Window(nL, nT, 200, 100).Pen(kPsNull, 0, Qt::black).Select(0).Brush(s_clrBlue);
    builder.Select(1).Rect(nL, nT, rcBounds.right, rcBounds.bottom).Eof();

    const QImage image = PaintPicture(builder.Build(rcBounds), QSize(180, 180));
    QList<int> expected;
    // The picture is 90 rows high in an item of 180, so it covers rows 45 to 134. Checking the
    // first and last columns shows that it also reaches both sides.
    for (int y = 45; y <= 134; ++y)
        expected.append(y);
    for (int x : {0, 90, 179})
        QCOMPARE(RowsOf(image, x, s_clrBlue), expected);
    // PaintPicture() starts from magenta, so grey above and below proves that the control painted
    // the background itself.
    QCOMPARE(RowsOf(image, 90, Grey()).size(), 180 - 90);
}

void CMetaFilePlayerTest::objectsTakeTheLowestFreeSlot()
{
    // Slots 0 pen, 1 red, 2 green; freeing 1 gives the blue brush slot 1.
    CMetaFileBuilder builder = RedPicture();
    // The red brush is deleted while it is still selected. If blue went to a new slot instead of
    // the freed one, Select(1) further down would not bring it up and the right half would not
    // turn blue.
    builder.Brush(Qt::green).Delete(1).Brush(s_clrBlue).Select(2).Rect(0, 0, 100, 100);
    builder.Select(1).Rect(100, 0, 200, 100);
    const QImage image = Play(builder);
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::green));
    QCOMPARE(image.pixelColor(150, 50), s_clrBlue);
}

void CMetaFilePlayerTest::rasterOperations_data()
{
    QTest::addColumn<int>("nRop2");
    QTest::addColumn<QRgb>("result");

    // Brush P = 0x0FF033 over D = 0xC0C0C0, as the operations are defined.
    const QRgb p = 0x0FF033, d = 0xC0C0C0, all = 0xFFFFFF;
    // Entry i is the result of operation i + 1. For example, operation 7 is P xor D: 0x0FF033 ^
    // 0xC0C0C0 = 0xCF30F3. The inversions set the top eight bits too, and "& all" clears them
    // where nothing else does.
    const QRgb results[16] = {0,
                              ~(p | d) & all,
                              ~p & d,
                              ~p & all,
                              p & ~d & all,
                              ~d & all,
                              p ^ d,
                              ~(p & d) & all,
                              p & d,
                              ~(p ^ d) & all,
                              d,
                              (~p | d) & all,
                              p,
                              (p | ~d) & all,
                              p | d,
                              all};
    for (int i = 0; i < 16; ++i)
        QTest::addRow("%d", i + 1) << i + 1 << results[i];
}

void CMetaFilePlayerTest::rasterOperations()
{
    QFETCH(int, nRop2);
    QFETCH(QRgb, result);

    CMetaFileBuilder builder;
    builder.Window(0, 0, 200, 100).Pen(kPsNull, 0, Qt::black).Select(0);
    builder.Brush(QColor(0x0F, 0xF0, 0x33))
        .Select(1)
        .Record(kSetRop2, {nRop2})
        .Rect(0, 0, 100, 100);
    // An unknown operation keeps the one in force.
    builder.Record(kSetRop2, {17}).Rect(100, 0, 200, 100);
    const QImage image = Play(builder);
    // An RGB32 pixel reads back with its top byte set, so that byte is masked off before
    // comparing. The right square was also grey before it was drawn, hence the same expected
    // result.
    QCOMPARE(image.pixel(50, 50) & 0xFFFFFF, result);
    QCOMPARE(image.pixel(150, 50) & 0xFFFFFF, result);
}

void CMetaFilePlayerTest::fillModes()
{
    // Two overlapping squares turning the same way: a hole only by the
    // alternate rule.
    auto build = [](int nMode) {
        CMetaFileBuilder builder = RedPicture();
        builder.Record(kSetPolyFillMode, {nMode});
        // The parameters are the number of polygons, the point count of each, then the points as
        // x, y pairs. The squares span x 0 to 120 and 80 to 200, so they overlap from 80 to 120.
        builder.Record(kPolyPolygon,
                       {2, 4, 4, 0, 0, 120, 0, 120, 100, 0, 100, 80, 0, 200, 0, 200, 100, 80, 100});
        return builder;
    };
    const QImage alternate = Play(build(kAlternate));
    QCOMPARE(alternate.pixelColor(40, 50), s_clrRed);
    // At x = 100 a point lies inside both squares. The count of 2 is even, which the alternate
    // rule leaves empty, but it is not zero, so the winding rule fills it.
    QCOMPARE(alternate.pixelColor(100, 50), Grey());
    QCOMPARE(alternate.pixelColor(160, 50), s_clrRed);
    const QImage winding = Play(build(kWinding));
    QCOMPARE(winding.pixelColor(100, 50), s_clrRed);
}

void CMetaFilePlayerTest::hostileRecords_data()
{
    QTest::addColumn<CMetaFileBuilder>("builder");
    QTest::addColumn<bool>("bComplete");
    QTest::addColumn<QColor>("clrCentre");

    // The parameters of a polygon record, nine words long: the count 4, then (0, 0), (200, 0),
    // (200, 100) and (0, 100), little-endian. It would cover the whole image if drawn.
    const QByteArray square = QByteArray::fromHex("0400") + QByteArray::fromHex("0000"
                                                                                "0000"
                                                                                "c800"
                                                                                "0000"
                                                                                "c800"
                                                                                "6400"
                                                                                "0000"
                                                                                "6400");
    // A size of 0 would not move on to the next record, so playing has to stop there. The valid
    // rectangle behind it is not reached and the image stays grey.
    QTest::newRow("size 0") << RedPicture().Raw(RawRecord(0, kPolygon)).Rect(0, 0, 200, 100)
                            << false << Grey();
    QTest::newRow("size smaller than a record header")
        << RedPicture().Raw(RawRecord(2, kPolygon, square)).Rect(0, 0, 200, 100) << false << Grey();
    // Header and parameters take 3 + 9 = 12 words, but the record claims 13, one more than is
    // left.
    QTest::newRow("record running past the end")
        << RedPicture().Raw(RawRecord(3 + 9 + 1, kPolygon, square)) << false << Grey();
    // Doubled to bytes this size wraps in 32 bits, to 0xFFFFFFFE, so the bounds check must not
    // rest on such a product.
    QTest::newRow("size of all words")
        << RedPicture().Raw(RawRecord(0xFFFFFFFF, kPolygon, square)) << false << Grey();
    // Three stray bytes are too few for a header. Playing reports failure, but what was drawn
    // before them stays.
    QTest::newRow("record header cut")
        << RedPicture().Rect(0, 0, 200, 100).Raw(QByteArray::fromHex("0500ff")) << false
        << s_clrRed;
    // From here on the record sizes are right and the contents are wrong. Such a record is skipped
    // and playing still counts as complete.
    QTest::newRow("polygon count larger than its record")
        << RedPicture().Raw(RawRecord(3 + 9, kPolygon, QByteArray::fromHex("0500") + square.mid(2)))
        << true << Grey();
    QTest::newRow("polygon count negative")
        << RedPicture().Raw(RawRecord(3 + 9, kPolygon, QByteArray::fromHex("fcff") + square.mid(2)))
        << true << Grey();
    QTest::newRow("polypolygon points beyond its record")
        << RedPicture().Record(kPolyPolygon, {1, 5, 0, 0, 200, 0, 200, 100, 0, 100}) << true
        << Grey();
    QTest::newRow("polypolygon counts beyond its record")
        << RedPicture().Record(kPolyPolygon, {0x7FFF, 4, 0, 0, 200, 0, 200, 100, 0, 100}) << true
        << Grey();
    QTest::newRow("polypolygon of no polygons")
        << RedPicture().Record(kPolyPolygon, {0}) << true << Grey();
    QTest::newRow("polygon after a skipped one is drawn")
        << RedPicture().Record(kPolygon, {9, 0, 0}).Rect(0, 0, 200, 100) << true << s_clrRed;
    QTest::newRow("unknown record skipped by its size")
        << RedPicture().Record(0x0999, {1, 2, 3, 4, 5}).Rect(0, 0, 200, 100) << true << s_clrRed;
    QTest::newRow("nothing after the end record")
        << RedPicture().Eof().Rect(0, 0, 200, 100) << true << Grey();
    QTest::newRow("slot never made selects nothing")
        << RedPicture().Select(7).Select(0xFFFF).Rect(0, 0, 200, 100) << true << s_clrRed;
    // Slot 1 holds the brush in use. The rectangle still comes out red, so deleting gives up the
    // slot but not the current selection.
    QTest::newRow("deleting twice")
        << RedPicture().Delete(1).Delete(1).Delete(0xFFFF).Rect(0, 0, 200, 100) << true << s_clrRed;
    QTest::newRow("deleted slot selects nothing")
        << RedPicture().Brush(s_clrBlue).Delete(2).Select(2).Rect(0, 0, 200, 100) << true
        << s_clrRed;
    // The palette has to occupy slot 2 although it is not used for drawing. Otherwise blue would
    // land in slot 2, and Select(3) would leave the red brush in place.
    QTest::newRow("slot made by an object we cannot draw with")
        << RedPicture()
               .Record(kCreatePalette, {0x300, 0})
               .Brush(s_clrBlue)
               .Select(3)
               .Rect(0, 0, 200, 100)
        << true << s_clrBlue;
    QTest::newRow("huge object count")
        << RedPicture().Objects(0xFFFF).Rect(0, 0, 200, 100) << true << s_clrRed;
    // The count holds for the whole picture, although it is set after the pen and brush were
    // added. With no slots both objects are lost and the selections find nothing.
    QTest::newRow("no object table: the default white brush")
        << RedPicture().Objects(0).Rect(0, 0, 200, 100) << true << QColor(Qt::white);
    QTest::newRow("full table loses the new object")
        << RedPicture().Objects(2).Brush(s_clrBlue).Select(2).Rect(0, 0, 200, 100) << true
        << s_clrRed;
    QTest::newRow("zero window extent refused")
        << RedPicture().Record(kSetWindowExt, {0, 0}).Rect(0, 0, 200, 100) << true << s_clrRed;
    // One unit now spans 200 x 100 pixels, so x = -32768 maps to -6,553,600. The polygon must
    // still cover the image at such distances.
    QTest::newRow("far points of a tiny window")
        << RedPicture()
               .Window(0, 0, 1, 1)
               .Polygon({{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}})
        << true << s_clrRed;
}

void CMetaFilePlayerTest::hostileRecords()
{
    QFETCH(CMetaFileBuilder, builder);
    QFETCH(bool, bComplete);
    QFETCH(QColor, clrCentre);

    bool bPlayed = false;
    const QImage image = Play(builder, &bPlayed);
    QCOMPARE(bPlayed, bComplete);
    QCOMPARE(image.pixelColor(100, 50), clrCentre);

    // The same bytes as a resource load and paint.
    const QByteArray resource = builder.Build();
    // Loading succeeds even for the broken records: the loader accepts the bytes, and bad records
    // show up only in playing.
    CResourceMetaFile picture;
    QVERIFY(picture.LoadFromBytes(resource));
    QCOMPARE(PaintPicture(resource, QSize(200, 100)).pixelColor(100, 50), clrCentre);
}

QTEST_MAIN(CMetaFilePlayerTest)
#include "MetaFilePlayerTest.moc"
