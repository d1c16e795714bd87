/*
 * Checks how a picture resource is loaded and which byte sequences are refused. A resource is a
 * 22-byte placeable header followed by the metafile, whose own 18-byte header states its size in
 * words. The tests either load the program's picture by name or cut and alter a small built one,
 * then look at the loaded state, the kept bytes and the result of playing. Any failed load has to
 * leave the object empty, whatever it held before.
 */
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include "MetaFileBuilder.h"
#include "dialogs/MetaFileMapping.h"
#include "dialogs/ResourceMetaFile.h"

namespace {

QByteArray SmallPicture()
{
    // No shape is drawn, because the tests that use this picture look at its bytes and not at
    // pixels.
    return CMetaFileBuilder().Window(0, 0, 200, 100).Brush(Qt::blue).Select(0).Eof().Build();
}

QByteArray WithMetaSize(QByteArray bytes, quint32 nWords)
{
    // The metafile's size field lies 6 bytes into its header, which itself starts at byte 22. The
    // array is taken by value, so the caller's bytes stay as they were.
    qToLittleEndian<quint32>(nWords, bytes.data() + 22 + 6);
    return bytes;
}

} // namespace

class CResourceMetaFileTest : public QObject {
    Q_OBJECT
private slots:
    void programPictureLoadsAndPlaysToItsEnd();
    void programPictureStaysInsideItsBounds();
    void namesThatAreNoPicture();
    void placeableHeader_data();
    void placeableHeader();
    void failedLoadDropsThePicture();
};

void CResourceMetaFileTest::programPictureLoadsAndPlaysToItsEnd()
{
    CResourceMetaFile picture;
    QVERIFY(picture.LoadFromResource("MF_4PEOPLE"));
    QCOMPARE(picture.GetBounds(), (CRect{0, 0, 1800, 880}));

    // Other programs check the placeable header's sum of its first ten words.
    const uint8_t* p = picture.PlaceableHeader().data();
    quint16 nSum = 0;
    // The sum is an exclusive or over the words at bytes 0 to 18 and is stored right behind them,
    // at byte 20.
    for (int i = 0; i < 10; ++i)
        nSum ^= qFromLittleEndian<quint16>(p + 2 * i);
    QCOMPARE(qFromLittleEndian<quint16>(p + 20), nSum);

    // 360 x 176 is one fifth of the 1800 x 880 box, so the fit is exact. The image is not filled
    // first because only the return value of Play() is tested here.
    QImage image(360, 176, QImage::Format_RGB32);
    QPainter painter(&image);
    QVERIFY(picture.Play(painter, *FitPicture(picture.GetBounds(), image.size())));

    // Resource names are found whatever the case of their letters.
    CResourceMetaFile lower;
    QVERIFY(lower.LoadFromResource("mf_4People"));
    QCOMPARE(lower.MetaFileBits(), picture.MetaFileBits());
}

// Played with room around it, the picture leaves every pixel outside its
// bounding box as it was: nothing is cut off where the box ends.
void CResourceMetaFileTest::programPictureStaysInsideItsBounds()
{
    CResourceMetaFile picture;
    QVERIFY(picture.LoadFromResource("MF_4PEOPLE"));
    const QRect rcItem(40, 40, 360, 176);
    const QColor clrAround(255, 0, 255);
    // The item sits in a margin of 40 pixels on each side, which makes an image of 440 x 256. No
    // clipping is set, so shapes that leave the box show up in the margin.
    QImage image(rcItem.size() + QSize(80, 80), QImage::Format_RGB32);
    image.fill(clrAround);
    std::optional<CMetaFileMapping> mapping = FitPicture(picture.GetBounds(), rcItem.size());
    QVERIFY(mapping);
    QCOMPARE(mapping->ViewportExt(), QPoint(360, 176));
    // FitPicture() places the picture relative to an item at (0, 0), so the mapping has to be
    // moved to where the item really is.
    mapping->SetViewportOrg(rcItem.x(), rcItem.y());
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter painter(&image);
        QVERIFY(picture.Play(painter, *mapping));
    }
    int nOutside = 0;
    QRect rcSpilt;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (rcItem.contains(x, y) || image.pixelColor(x, y) == clrAround)
                continue;
            ++nOutside;
            // Uniting with a null rectangle gives the other one, so this grows from nothing to the
            // smallest rectangle around the stray pixels. The failure message then tells where to
            // look.
            rcSpilt |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(nOutside == 0, qPrintable(QStringLiteral("%1 pixels in %2,%3 %4x%5")
                                           .arg(nOutside)
                                           .arg(rcSpilt.x())
                                           .arg(rcSpilt.y())
                                           .arg(rcSpilt.width())
                                           .arg(rcSpilt.height())));
}

void CResourceMetaFileTest::namesThatAreNoPicture()
{
    CResourceMetaFile picture;
    // The last two point at a picture that does load under its plain name. They must fail because
    // a name is not a path.
    for (const char* pszName : {"", "MF_NOBODY", "/metafile/MF_4PEOPLE", "../metafile/MF_4PEOPLE"})
        QVERIFY2(!picture.LoadFromResource(pszName), pszName);
    QVERIFY(!picture.IsLoaded());
}

void CResourceMetaFileTest::placeableHeader_data()
{
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<bool>("bLoads");
    QTest::addColumn<int>("nBits"); // bytes held from byte 22

    const QByteArray good = SmallPicture();
    QByteArray wrongKey = good;
    // Changes just the last of the key's four bytes, so a comparison of part of the key would let
    // it through.
    wrongKey[3] = char(0x9B);
    QTest::newRow("exact") << good << true << int(good.size() - 22);
    // The length kept comes from the size in the metafile header and not from the length of the
    // resource, so the ten extra bytes are dropped.
    QTest::newRow("bytes after the metafile are not taken")
        << good + QByteArray(10, 'x') << true << int(good.size() - 22);
    QTest::newRow("wrong key") << wrongKey << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("placeable header cut") << good.left(21) << false << 0;
    // Both headers together take 22 + 18 = 40 bytes, and this is one byte short of them.
    QTest::newRow("metafile header cut") << good.left(39) << false << 0;
    QTest::newRow("one byte fewer than the size") << good.chopped(1) << false << 0;
    // The size field counts words, so half the metafile's bytes plus one asks for a single word
    // more than there is.
    QTest::newRow("size beyond the resource")
        << WithMetaSize(good, quint32(good.size() - 22) / 2 + 1) << false << 0;
    QTest::newRow("size of all words") << WithMetaSize(good, 0xFFFFFFFF) << false << 0;
    // The header alone is 9 words, or 18 bytes. A size of 8 is refused, while 9 is the smallest
    // that loads and keeps exactly those 18 bytes.
    QTest::newRow("size smaller than the header") << WithMetaSize(good, 8) << false << 0;
    QTest::newRow("header only") << WithMetaSize(good, 9) << true << 18;
}

void CResourceMetaFileTest::placeableHeader()
{
    QFETCH(QByteArray, resource);
    QFETCH(bool, bLoads);
    QFETCH(int, nBits);

    CResourceMetaFile picture;
    QCOMPARE(picture.LoadFromBytes(resource), bLoads);
    QCOMPARE(picture.IsLoaded(), bLoads);
    // For refused bytes the expected size is 0: nothing is kept from a failed load.
    QCOMPARE(picture.MetaFileBits().size(), nBits);
    if (bLoads) {
        QCOMPARE(picture.MetaFileBits(), resource.mid(22, nBits));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(picture.MetaFileHeader().data()), 18),
                 resource.mid(22, 18));
    }
}

void CResourceMetaFileTest::failedLoadDropsThePicture()
{
    CResourceMetaFile picture;
    QVERIFY(picture.LoadFromBytes(SmallPicture()));
    QVERIFY(!picture.LoadFromResource("MF_NOBODY"));
    QVERIFY(!picture.IsLoaded());
    // A good picture is loaded again first, so that the failure by bytes has something to drop, as
    // the failure by name had. The 30 bytes end inside the metafile header.
    QVERIFY(picture.LoadFromBytes(SmallPicture()));
    QVERIFY(!picture.LoadFromBytes(SmallPicture().left(30)));
    QVERIFY(!picture.IsLoaded());

    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    CMetaFileMapping mapping;
    QVERIFY(!picture.Play(painter, mapping));
}

QTEST_MAIN(CResourceMetaFileTest)
#include "ResourceMetaFileTest.moc"
