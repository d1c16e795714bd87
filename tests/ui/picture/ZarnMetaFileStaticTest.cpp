/*
 * Checks the control that takes the place of a dialog's button and shows a picture there.
 * AttachPicture() finds the button by its ctrlId, takes over its place, text and id, hides it and
 * loads the picture that the text names. The button keeps its connection to the dialog, so a click
 * on the picture has to be passed on to it. The tests therefore look at both widgets after
 * attaching, and at the dialog's result after a click.
 */
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include "MetaFileBuilder.h"
#include "PictureTestUtil.h"
#include "dialogs/ZarnMetaFileStatic.h"

namespace {

// The picture dialog as the dialog framework makes it: one default button,
// id 1, that accepts the dialog.
struct CPictureDialogFixture {
    explicit CPictureDialogFixture(const QString& strName)
    {
        m_dialog.resize(360, 176);
        // The button's text is the name of the picture to load. The dialog owns the button and
        // deletes it, so the fixture needs no destructor.
        m_pButton = new QPushButton(strName, &m_dialog);
        m_pButton->setGeometry(0, 0, 360, 176);
        m_pButton->setProperty("ctrlId", 1);
        m_pButton->setDefault(true);
        QObject::connect(m_pButton, &QPushButton::clicked, &m_dialog, &QDialog::accept);
    }
    QDialog m_dialog;
    QPushButton* m_pButton;
};

// Exact comparison, so a single pixel of a frame, a label or a leftover picture makes it fail.
bool AllPixels(const QImage& image, QColor clr)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != clr)
                return false;
    return true;
}

} // namespace

class CZarnMetaFileStaticTest : public QObject {
    Q_OBJECT
private slots:
    void takesOverTheButton();
    void clickAndEnterCloseTheDialog();
    void missingControlTakesNothing();
    void pictureThatCannotLoadLeavesGrey_data();
    void pictureThatCannotLoadLeavesGrey();
    void programPictureFillsTheDialog();
};

void CZarnMetaFileStaticTest::takesOverTheButton()
{
    // The fixture must be declared before the picture. The picture becomes a child of the dialog
    // and has to be destroyed first, because the dialog would otherwise delete an object that
    // lives on the stack.
    CPictureDialogFixture fixture("MF_4PEOPLE");
    CZarnMetaFileStatic picture;
    QCOMPARE(picture.m_clrBack, Grey());
    QVERIFY(picture.AttachPicture(1, &fixture.m_dialog));

    QCOMPARE(picture.parentWidget(), &fixture.m_dialog);
    QCOMPARE(picture.geometry(), QRect(0, 0, 360, 176));
    QCOMPARE(picture.text(), QString("MF_4PEOPLE"));
    QVERIFY(picture.Picture().IsLoaded());
    QVERIFY(fixture.m_pButton->isHidden());
    QVERIFY(!picture.isHidden());
    QVERIFY(picture.isDefault());
    // The id now leads to the picture.
    QCOMPARE(picture.property("ctrlId").toInt(), 1);
    // The id moves rather than being copied. With two holders a search by id could still find the
    // hidden button.
    QVERIFY(!fixture.m_pButton->property("ctrlId").isValid());

    // Attaching again finds itself and loads again.
    QVERIFY(picture.AttachPicture(1, &fixture.m_dialog));
}

void CZarnMetaFileStaticTest::clickAndEnterCloseTheDialog()
{
    for (bool bByKey : {false, true}) {
        CPictureDialogFixture fixture("MF_4PEOPLE");
        // Created on the heap because the dialog becomes its parent on attaching and deletes it at
        // the end of the round.
        auto* pPicture = new CZarnMetaFileStatic;
        pPicture->AttachPicture(1, &fixture.m_dialog);
        // The spy watches the hidden button and not the picture, since the dialog is connected to
        // the button's signal. A count of exactly 1 also rules out a click passed on twice.
        QSignalSpy clicked(fixture.m_pButton, &QPushButton::clicked);
        fixture.m_dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.m_dialog));
        if (bByKey)
            QTest::keyClick(&fixture.m_dialog, Qt::Key_Return);
        else
            QTest::mouseClick(pPicture, Qt::LeftButton, {}, QPoint(180, 88));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(fixture.m_dialog.result(), int(QDialog::Accepted));
        QVERIFY(!fixture.m_dialog.isVisible());
    }
}

void CZarnMetaFileStaticTest::missingControlTakesNothing()
{
    CPictureDialogFixture fixture("MF_4PEOPLE");
    CZarnMetaFileStatic picture;
    // A wrong id and a missing dialog are both refused before anything is changed, so the button
    // stays visible and keeps its id.
    QVERIFY(!picture.AttachPicture(2, &fixture.m_dialog));
    QVERIFY(!picture.AttachPicture(1, nullptr));
    QVERIFY(!fixture.m_pButton->isHidden());
    QCOMPARE(fixture.m_pButton->property("ctrlId").toInt(), 1);
    QVERIFY(!picture.Picture().IsLoaded());
}

void CZarnMetaFileStaticTest::pictureThatCannotLoadLeavesGrey_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QByteArray>("resource"); // loaded after attaching, when not empty

    // The picture would fill its box with red, so it would show at once if it were drawn despite
    // the wrong key.
    QByteArray wrongKey = CMetaFileBuilder()
                              .Window(0, 0, 200, 100)
                              .Brush(Qt::red)
                              .Select(0)
                              .Rect(0, 0, 200, 100)
                              .Build();
    wrongKey[0] = char(0xD8);
    // This row fails while attaching. The next one attaches with a good picture and then loads bad
    // bytes, so the good picture must be gone too.
    QTest::newRow("no such picture") << "MF_NOBODY" << QByteArray();
    QTest::newRow("wrong key") << "MF_4PEOPLE" << wrongKey;
}

void CZarnMetaFileStaticTest::pictureThatCannotLoadLeavesGrey()
{
    QFETCH(QString, strName);
    QFETCH(QByteArray, resource);

    CPictureDialogFixture fixture(strName);
    auto* pPicture = new CZarnMetaFileStatic;
    const bool bLoaded = pPicture->AttachPicture(1, &fixture.m_dialog);
    if (!resource.isEmpty())
        QVERIFY(!pPicture->Picture().LoadFromBytes(resource));
    else
        QVERIFY(!bLoaded);
    // Still in the button's place, and still closing the dialog.
    QVERIFY(fixture.m_pButton->isHidden());
    // With no picture to draw, the control must fill its whole area with the background colour.
    QVERIFY(AllPixels(pPicture->grab().toImage(), Grey()));
    // The dialog has not been shown. Its result starts as rejected, so the accepted value can come
    // only from this click.
    pPicture->click();
    QCOMPARE(fixture.m_dialog.result(), int(QDialog::Accepted));
}

void CZarnMetaFileStaticTest::programPictureFillsTheDialog()
{
    CZarnMetaFileStatic picture;
    QVERIFY(picture.Picture().LoadFromResource("MF_4PEOPLE"));
    // One tenth of the picture's 1800 x 880 box, so the fit is exact and no centring margin is
    // left over.
    picture.resize(180, 88);
    const QImage image = picture.grab().toImage();
    QCOMPARE(image.size(), QSize(180, 88));

    // The picture has the item's shape: no grey is left at the borders.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    // Grey in a corner would mean that the fitted picture stops short of that border, as it does
    // when the shapes differ.
    for (QPoint pt : {QPoint(0, 0), QPoint(179, 0), QPoint(0, 87), QPoint(179, 87)})
        QVERIFY(image.pixelColor(pt) != Grey());
    // Sky, sun, grass, shadows and four people in their colours.
    QVERIFY2(colours.size() >= 15, qPrintable(QString::number(colours.size())));
}

QTEST_MAIN(CZarnMetaFileStaticTest)
#include "ZarnMetaFileStaticTest.moc"
