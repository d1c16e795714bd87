// The tool-bar bitmap and the icons, drawn here pixel by pixel.

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <cstring>

#include "framework/PixelArtIcon.h"
#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

// Outside any namespace, as the resource initialiser must be named.
static void InitIconResources()
{
    // A static library's resources are kept by the linker only when named.
    Q_INIT_RESOURCE(icons);
}

namespace {

// The sixteen colours of the bitmaps; '.' is the button face, which shows through.
struct CPaletteEntry {
    // The character that stands for the colour in the picture rows. Case counts: 'r' is dark red
    // and 'R' full red.
    char m_cKey;
    // Alpha, red, green and blue, with alpha ff in each entry, so the colours are opaque.
    QRgb m_rgb;
};

// An entry's place is the pixel value it gets in the strips, from 0 for 'K' to 15 for 'W'. '.' has
// to stay at index 7, since PaletteIndex returns that number for a character it does not find.
constexpr CPaletteEntry kPalette[16] = {
    {'K', 0xff000000}, {'r', 0xff800000}, {'g', 0xff008000}, {'o', 0xff808000},
    {'n', 0xff000080}, {'p', 0xff800080}, {'t', 0xff008080}, {'.', 0xffc0c0c0},
    {'d', 0xff808080}, {'R', 0xffff0000}, {'G', 0xff00ff00}, {'Y', 0xffffff00},
    {'B', 0xff0000ff}, {'M', 0xffff00ff}, {'C', 0xff00ffff}, {'W', 0xffffffff},
};

// Width of one button picture in pixels. ImageStrip fills a shorter row with the background and
// ignores characters beyond this width.
constexpr int kImageWidth = 16;
// A picture with fewer rows than this still compiles, but its last row pointers are null and
// strlen in ImageStrip would read through them. More rows do not compile.
constexpr int kImageHeight = 15;
// Number of pictures in kImages. A picture's place in the array is its place in the strip, so one
// put in the middle shifts those after it.
constexpr int kImageCount = 7;
// Must equal the number of pictures written out in kEditImages: a count too high leaves whole
// pictures of null rows, which ImageStrip would then read.
constexpr int kEditImageCount = 13;

using CRows = const char* const[kImageHeight];

// New, Open, Save, ANI import, ANI export, help index, context help.
constexpr CRows kImages[kImageCount] = {
    {
        "................",
        "...KKKKKKKK.....",
        "...KWWWWWWKK....",
        "...KWWWWWWKWK...",
        "...KWWWWWWKKKK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KWWWWWWWWWK..",
        "...KKKKKKKKKKK..",
        "................",
    },
    {
        "................",
        "...........KKK..",
        "..........K...K.",
        ".KKKK.........K.",
        "KYWYWK.......KKK",
        "KWYWYKKKKKKK..K.",
        "KYWYWYWYWYWK....",
        "KWYWYKKKKKKKKKKK",
        "KYWYKoooooooooK.",
        "KWYKoooooooooK..",
        "KYKoooooooooK...",
        "KKoooooooooK....",
        "KKKKKKKKKKK.....",
        "................",
        "................",
    },
    {
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KnKWWWWWWWWKnK.",
        ".KnKWWWWWWWWKnK.",
        ".KnKWWWWWWWWKnK.",
        ".KnKWWWWWWWWKnK.",
        ".KnnKKKKKKKKnnK.",
        ".KnnnnnnnnnnnnK.",
        ".KnnnnnnnnnnnnK.",
        ".KnnKKKKKKKKnnK.",
        ".KnnKddKKddKnnK.",
        ".KnnKddKKddKnnK.",
        ".KnnKddddddKnnK.",
        ".KKKKKKKKKKKKKK.",
        "................",
    },
    {
        "K...........G...",
        "KK.........gGg..",
        "KWK........gGg..",
        "KWWK.......gGg..",
        "KWWWK......gGg..",
        "KWWWWK.....gGg..",
        "KWWWWWK..gggGggg",
        "KWWWWWWK..gGGGg.",
        "KWWWWKKKK..gGg..",
        "KWKWWK......g...",
        "KK.KWWK.........",
        "K..KWWK...KKKKKK",
        "....KWWK..KWtWtK",
        "....KWWK..KtWtWK",
        ".....KK...KKKKKK",
    },
    {
        "K...........R...",
        "KK.........rRr..",
        "KWK.......rRRRr.",
        "KWWK.....rRRRRRr",
        "KWWWK......rRr..",
        "KWWWWK.....rRr..",
        "KWWWWWK....rRr..",
        "KWWWWWWK...rRr..",
        "KWWWWKKKK..rRr..",
        "KWKWWK.....rRr..",
        "KK.KWWK.........",
        "K..KWWK...KKKKKK",
        "....KWWK..KWtWtK",
        "....KWWK..KtWtWK",
        ".....KK...KKKKKK",
    },
    {
        "................",
        "....KKKKKKKKKK..",
        "...KnnnnnnnnnK..",
        "..KnnnnnnnnnKK..",
        "..KnnnWWWWnnKK..",
        "..KnnWWnnWWnKK..",
        "..KnnnnnnWWnKK..",
        "..KnnnnnWWnnKK..",
        "..KnnnnWWnnnKK..",
        "..KnnnnnnnnnKK..",
        "..KnnnnWWnnnKK..",
        "..KnnnnnnnnnKW..",
        "..KKKKKKKKKKWK..",
        "...KWWWWWWWWK...",
        "....KKKKKKKKK...",
    },
    {
        "K.........BBBB..",
        "KK.......BB..BB.",
        "KWK..........BB.",
        "KWWK........BB..",
        "KWWWK......BB...",
        "KWWWWK.....BB...",
        "KWWWWWK.........",
        "KWWWWWWK...BB...",
        "KWWWWKKKK..BB...",
        "KWKWWK..........",
        "KK.KWWK.........",
        "K..KWWK.........",
        "....KWWK........",
        "....KWWK........",
        ".....KK.........",
    },
};

// The editing view's buttons: undo, redo (undo's arrow turned the other way), export as cursor
// file, export as icon file, new empty stock, add stock from file, delete stock, edit stock, copy
// stock to chart, delete chart step, edit chart step, chart number pad, production information.
constexpr CRows kEditImages[kEditImageCount] = {
    {
        "................",
        "................",
        "....K...........",
        "...KK...........",
        "..KnKKKKKKK.....",
        ".KnnnnnnnnnK....",
        "..KnKKKKKKnnK...",
        "...KK.....KnnK..",
        "....K......KnK..",
        "...........KnK..",
        "...........KnK..",
        "..........KnnK..",
        ".......KKKnnK...",
        ".......KKKKK....",
        "................",
    },
    {
        "................",
        "................",
        "...........K....",
        "...........KK...",
        ".....KKKKKKKnK..",
        "....KnnnnnnnnnK.",
        "...KnnKKKKKKnK..",
        "..KnnK.....KK...",
        "..KnK......K....",
        "..KnK...........",
        "..KnK...........",
        "..KnnK..........",
        "...KnnKKK.......",
        "....KKKKK.......",
        "................",
    },
    {
        "K...............",
        "KK..............",
        "KWK.............",
        "KWWK............",
        "KWWWK...........",
        "KWWWWK......R...",
        "KWWWWWK.....RR..",
        "KWWWWWWKRRRRRRR.",
        "KWWWWKKK....RR..",
        "KWKWWK......R...",
        "KK.KWWK.........",
        "K..KWWK.........",
        "....KWWK........",
        "....KWWK........",
        ".....KK.........",
    },
    {
        "................",
        "KKKKKKKKK.......",
        "KWWWWWWWK.......",
        "KWtttttWK.......",
        "KWtWWWtWK...R...",
        "KWtWWWtWK...RR..",
        "KWtWWWtWKRRRRRR.",
        "KWtttttWK...RR..",
        "KWWWWWWWK...R...",
        "KKKKKKKKK.......",
        "................",
        "................",
        "................",
        "................",
        "................",
    },
    {
        "...........Y....",
        "..........YWY...",
        "KKKKKKKK...Y....",
        "KWWWWWWK........",
        "KWWWWWWK........",
        "KWWWWWWK........",
        "KWWWWWWK........",
        "KWWWWWWK........",
        "KWWWWWWK........",
        "KWWWWWWK........",
        "KKKKKKKK........",
        "................",
        "................",
        "................",
        "................",
    },
    {
        "................",
        "........K.......",
        "........KK......",
        "........KWK.....",
        "........KWWK....",
        "........KWWWK...",
        "........KWKKK...",
        ".KKKK...KK......",
        "KYWYWK..K.......",
        "KWYWYKKKKKKK....",
        "KYWYWYWYWYWK....",
        "KWYWKKKKKKKKKK..",
        "KYWKoooooooooK..",
        "KWKoooooooooK...",
        "KKKKKKKKKKKK....",
    },
    {
        "K...............",
        "KK..............",
        "KWK.............",
        "KWWK............",
        "KWWWK...........",
        "KWWWWK..........",
        "KWWWWWK.........",
        "KWWWWWWK........",
        "KWWWWKKKK.R...R.",
        "KWKWWK.....R.R..",
        "KK.KWWK.....R...",
        "K..KWWK....R.R..",
        "....KWWK..R...R.",
        "....KWWK........",
        ".....KK.........",
    },
    {
        "K...............",
        "KK..............",
        "KWK.............",
        "KWWK............",
        "KWWWK.......KK..",
        "KWWWWK.....KRRK.",
        "KWWWWWK...KYYK..",
        "KWWWWWWK.KYYK...",
        "KWWWWKKKKYYK....",
        "KWKWWK.KYYK.....",
        "KK.KWWKWWK......",
        "K..KWWKKK.......",
        "....KWWK........",
        "....KWWK........",
        ".....KK.........",
    },
    {
        "K...............",
        "KK..............",
        "KWK.............",
        "KWWK............",
        "KWWWK...........",
        "KWWWWK..........",
        "KWWWWWK.........",
        "KWWWWKKK........",
        "KWKWWK....B.....",
        "KK.KWWK...BB....",
        "K..KWWK.BBBBB...",
        "....KWWK..BB....",
        ".......KKKBKKKKK",
        ".......KWWWWWWWK",
        ".......KKKKKKKKK",
    },
    {
        "................",
        "KKKKKKKKKK......",
        "KWWWWWWWWK......",
        "KKKKKKKKKK......",
        "KWWWWWWWWK......",
        "KKKKKKKKKK......",
        "KWWWWWWWWK......",
        "KKKKKKKKKK.R...R",
        "KWWWWWWWWK..R.R.",
        "KKKKKKKKKK...R..",
        "..............R.",
        "............R.R.",
        "...........R...R",
        "................",
        "................",
    },
    {
        "................",
        "KKKKKKKKKK......",
        "KWWWWWWWWK......",
        "KKKKKKKKKK......",
        "KWWWWWWWWK...KK.",
        "KKKKKKKKKK..KRRK",
        "KWWWWWWWWK.KYYK.",
        "KKKKKKKKKKKYYK..",
        "KWWWWWWWWKYYK...",
        "KKKKKKKKKYYK....",
        "........KWWK....",
        "........KKK.....",
        "................",
        "................",
        "................",
    },
    {
        "................",
        ".KKKKKKKKKKKKK..",
        ".KdddddddddddK..",
        ".KdWdKdWdKdWdK..",
        ".KdddddddddddK..",
        ".KdWdKdWdKdWdK..",
        ".KdddddddddddK..",
        ".KdWdKdWdKdWdK..",
        ".KdddddddddddK..",
        ".KdddKdWdKdddK..",
        ".KdddddddddddK..",
        ".KKKKKKKKKKKKK..",
        "................",
        "................",
        "................",
    },
    {
        "................",
        "...KKKKKKKK.....",
        "...KWWWWWWKK....",
        "...KWWWnnWKWK...",
        "...KWWWnnWKKKK..",
        "...KWWWWWWWWWK..",
        "...KWWnnnWWWWK..",
        "...KWWWnnWWWWK..",
        "...KWWWnnWWWWK..",
        "...KWWWnnWWWWK..",
        "...KWWWnnWWWWK..",
        "...KWWnnnnWWWK..",
        "...KWWWWWWWWWK..",
        "...KKKKKKKKKKK..",
        "................",
    },
};

// The preview bar's ten images, on a key colour of their own (' ') so that
// the gray swatch keeps the button face's gray: Stop, Play, Pause, Next,
// Center, Prev, White, Gray, DarkGray, Black.
constexpr int kAniImageCount = 10;
// A space becomes the strip's background, while '.' stays plain gray, index 7, as the Gray swatch
// needs. The pictures stand in the same order as the ten commands in SlotIds of the preview's bar,
// so a button moved there needs its picture moved here.
constexpr CRows kAniImages[kAniImageCount] = {
    {
        "                ",
        "                ",
        "                ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "   KKKKKKKKKK   ",
        "                ",
        "                ",
    },
    {
        "                ",
        "    K           ",
        "    KK          ",
        "    KgK         ",
        "    KggK        ",
        "    KgggK       ",
        "    KggggK      ",
        "    KgggggK     ",
        "    KggggK      ",
        "    KgggK       ",
        "    KggK        ",
        "    KgK         ",
        "    KK          ",
        "    K           ",
        "                ",
    },
    {
        "                ",
        "                ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "   KKKK  KKKK   ",
        "                ",
        "                ",
    },
    {
        "                ",
        "                ",
        "   K       KK   ",
        "   KK      KK   ",
        "   KnK     KK   ",
        "   KnnK    KK   ",
        "   KnnnK   KK   ",
        "   KnnnnK  KK   ",
        "   KnnnK   KK   ",
        "   KnnK    KK   ",
        "   KnK     KK   ",
        "   KK      KK   ",
        "   K       KK   ",
        "                ",
        "                ",
    },
    {
        "                ",
        "       K        ",
        "       K        ",
        "     KKKKK      ",
        "    K  K  K     ",
        "   K   K   K    ",
        "   K   R   K    ",
        " KKKKKRRRKKKKK  ",
        "   K   R   K    ",
        "   K   K   K    ",
        "    K  K  K     ",
        "     KKKKK      ",
        "       K        ",
        "       K        ",
        "                ",
    },
    {
        "                ",
        "                ",
        "   KK       K   ",
        "   KK      KK   ",
        "   KK     KnK   ",
        "   KK    KnnK   ",
        "   KK   KnnnK   ",
        "   KK  KnnnnK   ",
        "   KK   KnnnK   ",
        "   KK    KnnK   ",
        "   KK     KnK   ",
        "   KK      KK   ",
        "   KK       K   ",
        "                ",
        "                ",
    },
    {
        "                ",
        "  KKKKKKKKKKKK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KWWWWWWWWWWK  ",
        "  KKKKKKKKKKKK  ",
        "                ",
    },
    {
        "                ",
        "  KKKKKKKKKKKK  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  K..........K  ",
        "  KKKKKKKKKKKK  ",
        "                ",
    },
    {
        "                ",
        "  KKKKKKKKKKKK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KddddddddddK  ",
        "  KKKKKKKKKKKK  ",
        "                ",
    },
    {
        "                ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "  KKKKKKKKKKKK  ",
        "                ",
    },
};

// Looks the character up in kPalette: 'K' gives 0, 'd' 8 and 'W' 15. An unknown character turns
// into the button face, so a slip in a drawing shows as a gray pixel and does not give an index
// outside the colour table.
int PaletteIndex(char cKey)
{
    for (int i = 0; i < 16; ++i)
        if (kPalette[i].m_cKey == cKey)
            return i;
    return 7; // the button face
}

// A strip of 16-colour images; cBackground names the colour that shows through.
QImage ImageStrip(const CRows* pImages, int nCount, char cBackground)
{
    // The pictures lie side by side, so the seven of kImages make a strip 112 by 15 pixels and the
    // ten of the preview one of 160 by 15. A new QImage holds undefined pixels; the loops below
    // write each one, which is why short rows must be filled too.
    QImage strip(kImageWidth * nCount, kImageHeight, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const CPaletteEntry& entry : kPalette)
        colours.append(entry.m_rgb);
    // Comes before the pixels, as setPixel on an indexed image accepts only indexes that the
    // colour table has.
    strip.setColorTable(colours);
    for (int nImage = 0; nImage < nCount; ++nImage)
        for (int y = 0; y < kImageHeight; ++y) {
            const char* pszRow = pImages[nImage][y];
            // Rows may be written short: one of 12 characters leaves x 12 ... 15 to the
            // background, and the length keeps the loop from reading past the end of the string.
            int nLength = static_cast<int>(std::strlen(pszRow));
            for (int x = 0; x < kImageWidth; ++x) {
                char cKey = x < nLength ? pszRow[x] : cBackground;
                // Pixel 5 of picture 3 lands at x 3 * 16 + 5 = 53. A space stands for the
                // background in any strip: index 7 in the tool bars' strips and 13 in the
                // preview's.
                strip.setPixel(nImage * kImageWidth + x, y,
                               static_cast<uint>(PaletteIndex(cKey == ' ' ? cBackground : cKey)));
            }
        }
    // The background is an ordinary opaque colour in the result. Nothing in the image marks it as
    // see-through, so whoever draws the strip has to know which colour was used.
    return strip;
}

QImage ToolBarBitmap(const CRows* pImages, int nCount)
{
    // With '.' as the background, light gray cannot be a solid colour in these strips: wherever a
    // drawing has it, the button face shows.
    return ImageStrip(pImages, nCount, '.');
}

// Magenta is in no image of the strip: it shows through.
QImage AniBoxBitmap()
{
    // With the key moved to 'M', this strip can hold solid light gray. A picture that needed
    // magenta as a real colour would force the choice of another key.
    return ImageStrip(kAniImages, kAniImageCount, 'M');
}

// A mouse pointer: its outline at (x, y), scaled by s.
QPolygonF Pointer(double x, double y, double s)
{
    // Seven corners in order round the outline, with the tip at the origin; the shape is 11 wide
    // and 17 high before scaling. The list is left open, as drawPolygon joins the last corner to
    // the first.
    const QPointF points[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
    QPolygonF polygon;
    // Scaled about the tip, then moved: with x 11, y 10 and s 0.95 the corner (4, 11) comes to
    // (14.8, 20.45).
    for (const QPointF& pt : points)
        polygon << QPointF(x + pt.x() * s, y + pt.y() * s);
    return polygon;
}

// The document's icon: a page with a pointer on it.
QImage DocIconImage(int nSize)
{
    QImage image(nSize, nSize, QImage::Format_ARGB32);
    // A new image holds undefined pixels, so it is cleared before painting; what the drawing does
    // not cover stays transparent.
    image.fill(Qt::transparent);
    QPainter dc(&image);
    // Edges can fall between pixels: at size 48 the page's right edge lies at 27 * 1.5 = 40.5, and
    // smoothing shades it instead of rounding it to one side.
    dc.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are laid out on a square of 32. At size 16 the factor is 0.5 and the
    // page's left edge, 6, comes to 3; at 64 it is 2 and the edge comes to 12.
    double s = nSize / 32.0;
    QPolygonF page;
    // The page is 21 wide and 28 high, with its upper right corner cut off along the line from
    // (21, 2) to (27, 8).
    page << QPointF(6 * s, 2 * s) << QPointF(21 * s, 2 * s) << QPointF(27 * s, 8 * s)
         << QPointF(27 * s, 30 * s) << QPointF(6 * s, 30 * s);
    // The line grows with the icon, 0.6 pixels at size 16 and 2.4 at 64, so its weight within the
    // drawing stays the same.
    dc.setPen(QPen(Qt::black, 1.2 * s));
    dc.setBrush(Qt::white);
    dc.drawPolygon(page);
    // The fold: down from the upper end of the cut, then across to its lower end. It has to follow
    // the page, whose white filling would cover it.
    dc.drawPolyline(QPolygonF() << QPointF(21 * s, 2 * s) << QPointF(21 * s, 8 * s)
                                << QPointF(27 * s, 8 * s));
    // Only the brush changes; the pointer's outline keeps the page's black pen. The pointer is
    // painted last, over the page, and reaches from (11, 10) to about (21.5, 26.2) on the square
    // of 32, which is inside the page's edges.
    dc.setBrush(QColor(0, 128, 128));
    dc.drawPolygon(Pointer(11 * s, 10 * s, 0.95 * s));
    return image;
}

// Takes the drawing as a function of the size, so that each size is drawn on its own and not
// scaled from another, which would blur the lines. QPixmap needs the QGuiApplication to exist, so
// an icon cannot be made before it.
QIcon MakeIcon(QImage (*draw)(int))
{
    QIcon icon;
    for (int nSize : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(draw(nSize)));
    return icon;
}

// The program's icon: the pixel drawing the desktop installs, compiled in.
QIcon AppIcon()
{
    // The function handed to PixelArtIcon holds all that reading the pictures takes, the resource
    // set-up included, so it does not depend on when it is run.
    return PixelArtIcon([] {
        // Must come before the first reader: until the resources are registered, paths that start
        // with :/ find nothing and the list would stay empty.
        InitIconResources();
        std::vector<QImage> pictures;
        // One file for each size, from :/icons/pomrel-16.png to :/icons/pomrel-256.png. A size
        // added here needs its file in the icons resource, or it is passed over below.
        for (int nSize : {16, 32, 48, 64, 128, 256}) {
            // Read as PNG without asking the plug-ins: asking loads every one of them.
            QImageReader reader(QStringLiteral(":/icons/pomrel-%1.png").arg(nSize), "PNG");
            // Naming the format is not enough: with detection on, QImageReader takes the name as a
            // first guess and may go on to try other formats.
            reader.setAutoDetectImageFormat(false);
            QImage image = reader.read();
            // A picture that cannot be read comes back null and is left out, so the others still
            // serve; with none readable the result is an empty list.
            if (!image.isNull())
                pictures.push_back(image);
        }
        return pictures;
    });
}

} // namespace

// Hands the pictures to CResources under their ids. Bitmaps and icons go in through separate
// calls, so Res::MainFrame can name one of each. The Source calls take a function, so those
// pictures are not drawn as part of the call's arguments, while the main window's bitmap is built
// right here.
void RegisterImages()
{
    CResources::SetBitmap(Res::MainFrame, ToolBarBitmap(kImages, kImageCount));
    CResources::SetBitmapSource(Res::EditToolBar,
                                [] { return ToolBarBitmap(kEditImages, kEditImageCount); });
    // AniBoxBitmap takes no arguments and can be passed as it is; the editing view's bitmap above
    // needs a lambda to supply its pictures and their count.
    CResources::SetBitmapSource(Res::AniBox, AniBoxBitmap);
    CResources::SetIcon(Res::MainFrame, AppIcon());
    // MakeIcon wants the drawing as an argument; the lambda supplies it, which leaves a function
    // without arguments to hand over.
    CResources::SetIconSource(Res::DocTemplate, [] { return MakeIcon(DocIconImage); });
}
