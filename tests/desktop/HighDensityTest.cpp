// The main window with one document at a scale factor of 2 (the test runs
// with QT_SCALE_FACTOR=2 on a wide offscreen screen): pictures stay sharp,
// bars and panes do not overlap, and the shot is kept for a person to see.

#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <cstring>

#include "ShellTestUtil.h"
#include "document/StockDraw.h"
#include "editor/StockListBox.h"
#include "framework/Resources.h"
#include "preview/AniScreenWnd.h"

namespace {

// Where the picture lies in the shot at exactly nScale times its size, each
// pixel a square; transparent pixels may be anything.
bool ContainsSharp(const QImage& shot, const QImage& picture, int nScale)
{
    const QImage big =
        picture.convertToFormat(QImage::Format_ARGB32)
            .scaled(picture.size() * nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y0 = 0; y0 + big.height() <= shot.height(); ++y0)
        for (int x0 = 0; x0 + big.width() <= shot.width(); ++x0) {
            bool bMatch = true;
            for (int y = 0; y < big.height() && bMatch; ++y)
                for (int x = 0; x < big.width() && bMatch; ++x) {
                    QRgb rgb = big.pixel(x, y);
                    bMatch = qAlpha(rgb) == 0 ||
                             (shot.pixel(x0 + x, y0 + y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
                }
            if (bMatch)
                return true;
        }
    return false;
}

// A stock of alternate black and white columns with its hotspot, every
// pixel opaque, and the same stock as a picture at scale 1.
CStock StripedStock()
{
    CStock stock;
    uint8_t abBlock[CStock::kImageBlockSize];
    stock.GetImageBlock(abBlock);
    std::memset(abBlock + CStock::kAndOffset, 0x00, CStock::kMaskSize);
    std::memset(abBlock + CStock::kXorOffset, 0x55, CStock::kMaskSize);
    stock.SetImageBlock(abBlock);
    stock.SetHotspot(6, 9);
    return stock;
}

QImage PictureOf(const CStock& stock)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawStock(stock, painter, 0, 0);
    return picture;
}

} // namespace

class CHighDensityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void mainWindowWithOneDocument();
};

void CHighDensityTest::mainWindowWithOneDocument()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    CShell shell;
    CVornakDoc doc;
    doc.InsertStock(-1, std::make_unique<CStock>(StripedStock()));
    auto pStep = std::make_unique<CChartStep>();
    pStep->SetStock(doc.GetStock(0));
    doc.InsertChartStep(-1, std::move(pStep));
    const QString strDoc = shell.PathOf("scaled.vx");
    QVERIFY(doc.OnSaveDocument(EncodePath(strDoc)));
    QVERIFY(shell.Start(strDoc));
    QCOMPARE(int(shell.Children().size()), 1);
    CMainFrame* pFrame = shell.Frame();
    const QPixmap shot = pFrame->grab();
    shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/main-window-scale-2.png"));
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), pFrame->size() * 2);

    // Each tool-bar picture, pixel for pixel at twice its size (disabled ones
    // are greyed by the style and left out).
    const QImage strip = CResources::Bitmap(Res::MainFrame);
    const QImage shotImage = shot.toImage();
    CToolBar* pToolBar = pFrame->GetToolBar();
    int nImage = 0;
    int nChecked = 0;
    for (int i = 0; i < pToolBar->GetCount(); ++i) {
        auto* pButton = qobject_cast<QToolButton*>(pToolBar->GetItemWidget(i));
        if (!pButton)
            continue;
        if (!pButton->isEnabled()) {
            ++nImage;
            continue;
        }
        ++nChecked;
        QImage picture =
            strip.copy(nImage++ * 16, 0, 16, 15).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == strip.pixel(0, 0))
                    picture.setPixel(x, y, 0);
        const QRect rcButton(pButton->mapTo(pFrame, QPoint(0, 0)) * 2, pButton->size() * 2);
        QVERIFY2(ContainsSharp(shotImage.copy(rcButton), picture, 2),
                 qPrintable(QStringLiteral("button %1 is not sharp").arg(i)));
    }
    QVERIFY(nChecked >= 3); // New, Open and Save at least

    // The stock in its list, each pixel a 2 x 2 square of the same colour.
    auto* pStockList = shell.ActiveChild()->findChild<CStockListBox*>();
    QVERIFY(pStockList);
    const QRect rcList(pStockList->mapTo(pFrame, QPoint(0, 0)) * 2, pStockList->size() * 2);
    QVERIFY2(ContainsSharp(shotImage.copy(rcList), PictureOf(StripedStock()), 2),
             "the stock is not drawn pixel for pixel at twice its size");
    // And in the preview, which shows the first step.
    auto* pScreen = shell.ActiveChild()->findChild<CAniScreenWnd*>();
    QVERIFY(pScreen);
    const QRect rcScreen(pScreen->mapTo(pFrame, QPoint(0, 0)) * 2, pScreen->size() * 2);
    QVERIFY2(ContainsSharp(shotImage.copy(rcScreen), PictureOf(StripedStock()), 2),
             "the preview's stock is not drawn pixel for pixel at twice its size");

    // The bars and the document area side by side, none over another, all inside.
    const QList<QWidget*> parts = {pFrame->menuBar(), pToolBar, pFrame->centralWidget(),
                                   pFrame->GetStatusBarCtrl()};
    for (int i = 0; i < parts.size(); ++i) {
        QVERIFY(parts[i]->isVisible());
        QVERIFY(pFrame->rect().contains(parts[i]->geometry()));
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY2(
                !parts[i]->geometry().intersects(parts[j]->geometry()),
                qPrintable(parts[i]->objectName() + QLatin1String(" / ") + parts[j]->objectName()));
    }
    // The status texts have the room they ask for: scaled fonts, scaled layout.
    for (QLabel* pLabel : pFrame->GetStatusBarCtrl()->findChildren<QLabel*>())
        QVERIFY(pLabel->width() >= pLabel->minimumSizeHint().width());
    QVERIFY(pFrame->GetStatusBarCtrl()->findChildren<QLabel*>().first()->width() >=
            pFrame->GetStatusBarCtrl()->findChildren<QLabel*>().first()->sizeHint().width());
}

QTEST_MAIN(CHighDensityTest)
#include "HighDensityTest.moc"
