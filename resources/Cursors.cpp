// The two cursors of the lists' insertion mode, drawn here pixel by pixel:
// a framed word above an insertion mark, a line between two triangles that
// point at it. The hotspot lies on the line.

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <cstring>

#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

namespace {

constexpr int kSide = 32;
constexpr int kLetterSize = 5;
constexpr int kLineLeft = 3;
constexpr int kLineLength = 25;
constexpr int kMarkX = 15; // the triangles' tips and the hotspot
constexpr int kTriangleRows = 5;

struct CLetter {
    char m_c;
    const char* m_rows[kLetterSize];
};

constexpr CLetter kLetters[] = {
    {'C', {".XXXX", "X....", "X....", "X....", ".XXXX"}},
    {'O', {".XXX.", "X...X", "X...X", "X...X", ".XXX."}},
    {'P', {"XXXX.", "X...X", "XXXX.", "X....", "X...."}},
    {'Y', {"X...X", ".X.X.", "..X..", "..X..", "..X.."}},
    {'M', {"X...X", "XX.XX", "X.X.X", "X...X", "X...X"}},
    {'V', {"X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {'E', {"XXXXX", "X....", "XXXX.", "X....", "XXXXX"}},
};

const CLetter* FindLetter(char c)
{
    for (const CLetter& letter : kLetters)
        if (letter.m_c == c)
            return &letter;
    return nullptr;
}

void Set(QImage& image, int x, int y, bool bBlack)
{
    if (x >= 0 && x < kSide && y >= 0 && y < kSide)
        image.setPixel(x, y, bBlack ? 0xFF000000u : 0xFFFFFFFFu);
}

// The box spans x 2 ... 28 and y 0 ... 8; the word is black on white inside.
void DrawWordBox(QImage& image, const char* pszWord)
{
    for (int y = 0; y <= 8; ++y)
        for (int x = 2; x <= 28; ++x)
            Set(image, x, y, y == 0 || y == 8 || x == 2 || x == 28);
    int x0 = 4;
    for (const char* p = pszWord; *p; ++p, x0 += kLetterSize + 1) {
        const CLetter* pLetter = FindLetter(*p);
        for (int y = 0; pLetter && y < kLetterSize; ++y)
            for (int x = 0; x < kLetterSize; ++x)
                if (pLetter->m_rows[y][x] == 'X')
                    Set(image, x0 + x, 2 + y, true);
    }
}

// A white triangle framed in black, its tip at nTipY and its base nDir
// rows away: -1 builds it upwards (pointing down), +1 downwards.
void DrawTriangle(QImage& image, int nTipY, int nDir)
{
    for (int i = 0; i < kTriangleRows; ++i) {
        int y = nTipY + nDir * i;
        bool bBase = i == kTriangleRows - 1;
        for (int x = kMarkX - i; x <= kMarkX + i; ++x)
            Set(image, x, y, bBase || x == kMarkX - i || x == kMarkX + i);
    }
}

QCursor InsertionCursor(const char* pszWord, int nLineY)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    DrawWordBox(image, pszWord);
    DrawTriangle(image, nLineY - 1, -1);
    for (int x = kLineLeft; x < kLineLeft + kLineLength; ++x)
        Set(image, x, nLineY, true);
    DrawTriangle(image, nLineY + 1, +1);
    return QCursor(QPixmap::fromImage(image), kMarkX, nLineY);
}

} // namespace

void RegisterCursors()
{
    // Drawn when a list first shows them, not at start-up.
    CResources::SetCursorSource(Res::CopyCursor, [] { return InsertionCursor("COPY", 18); });
    CResources::SetCursorSource(Res::MoveCursor, [] { return InsertionCursor("MOVE", 21); });
}
