// The stock editor's menu, accelerators, prompts and messages, its help
// topic, and its tool-bar images, drawn here.

#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "framework/Resources.h"
#include "stockeditor/StockEditorIds.h"

namespace {

using MenuTable::Item;
using MenuTable::Popup;
using MenuTable::Separator;

// The text after a tab shows the key that StockEditorAccelerators binds; the two lists are kept in
// step by hand. ViewToolBar, ViewStatusBar and Help are not in the frame's own command map and are
// left to the one it chains to.
CMenuTable StockEditorMenu()
{
    return {
        Popup("ﾌｧｲﾙ(&F)",
              {
                  Item(Cmd::StockSave, "上書き保存(&S)\tCtrl+S"),
                  Separator(),
                  Item(Cmd::StockClose, "ｽﾄｯｸｴﾃﾞｨﾀの終了(&X)"),
              }),
        Popup("編集(&E)",
              {
                  Item(Cmd::StockUndo, "ｱﾝﾄﾞｩ(&U)\tCtrl+Z"),
                  Item(Cmd::StockRedo, "ﾘﾄﾞｩ(&R)\tCtrl+Y"),
              }),
        Popup("ﾂｰﾙ(&T)",
              {
                  Item(Cmd::ToolPencil, "ﾍﾟﾝ(&P)\tP"),
                  Item(Cmd::ToolLine, "直線(&L)\tL"),
                  Item(Cmd::ToolRectangle, "四角形(&R)\tR"),
                  Item(Cmd::ToolFilledRectangle, "塗りつぶし四角形(&E)\tE"),
                  Item(Cmd::ToolFill, "塗りつぶし(&F)\tF"),
                  Item(Cmd::ToolHotspot, "ﾎｯﾄｽﾎﾟｯﾄ(&H)\tH"),
              }),
        Popup("ｲﾒｰｼﾞ(&I)",
              {
                  Item(Cmd::ImageFlipHorizontal, "左右反転(&H)"),
                  Item(Cmd::ImageFlipVertical, "上下反転(&V)"),
                  Item(Cmd::ImageRotateClockwise, "右へ90ﾟ回転(&R)"),
                  Item(Cmd::ImageRotateCounterClockwise, "左へ90ﾟ回転(&L)"),
                  Separator(),
                  Item(Cmd::ImageShiftUp, "上へずらす(&U)\tCtrl+Up"),
                  Item(Cmd::ImageShiftDown, "下へずらす(&D)\tCtrl+Down"),
                  Item(Cmd::ImageShiftLeft, "左へずらす(&T)\tCtrl+Left"),
                  Item(Cmd::ImageShiftRight, "右へずらす(&G)\tCtrl+Right"),
                  Separator(),
                  Item(Cmd::ImageInvert, "白黒反転(&I)\tCtrl+I"),
                  Item(Cmd::ImageClear, "ｸﾘｱ(&C)\tDel"),
              }),
        Popup("表示(&V)",
              {
                  Item(Cmd::ZoomIn, "拡大(&I)\t+"),
                  Item(Cmd::ZoomOut, "縮小(&O)\t-"),
                  Separator(),
                  Item(Cmd::ViewToolBar, "ﾂｰﾙﾊﾞｰ(&T)"),
                  Item(Cmd::ViewStatusBar, "ｽﾃｰﾀｽﾊﾞｰ(&S)"),
              }),
        Popup("ﾍﾙﾌﾟ(&H)",
              {
                  Item(Cmd::Help, "ｽﾄｯｸｴﾃﾞｨﾀの使い方(&H)\tF1"),
              }),
    };
}

// Some commands answer to more than one key, though the menu shows one: zoom in takes +, = and
// Ctrl +, since on many keyboards + is the shifted = key. Undo also takes Alt+Backspace and redo
// Ctrl+Shift+Z.
std::vector<CAccelerator> StockEditorAccelerators()
{
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_S), Cmd::StockSave},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::StockUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), Cmd::StockUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Cmd::StockRedo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Cmd::StockRedo},
        {QKeySequence(Qt::Key_P), Cmd::ToolPencil},
        {QKeySequence(Qt::Key_L), Cmd::ToolLine},
        {QKeySequence(Qt::Key_R), Cmd::ToolRectangle},
        {QKeySequence(Qt::Key_E), Cmd::ToolFilledRectangle},
        {QKeySequence(Qt::Key_F), Cmd::ToolFill},
        {QKeySequence(Qt::Key_H), Cmd::ToolHotspot},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), Cmd::ImageShiftUp},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), Cmd::ImageShiftDown},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), Cmd::ImageShiftLeft},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), Cmd::ImageShiftRight},
        {QKeySequence(Qt::CTRL | Qt::Key_I), Cmd::ImageInvert},
        {QKeySequence(Qt::Key_Delete), Cmd::ImageClear},
        {QKeySequence(Qt::Key_Plus), Cmd::ZoomIn},
        {QKeySequence(Qt::Key_Equal), Cmd::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), Cmd::ZoomIn},
        {QKeySequence(Qt::Key_Minus), Cmd::ZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), Cmd::ZoomOut},
        {QKeySequence(Qt::Key_F1), Cmd::Help},
    };
}

// Messages and command prompts share one table, so their ids must not meet: the commands lie in
// 33001 to 33041, the messages in 33100 to 33118, and the title uses 33000. %1 and %2 are filled
// by QString::arg at the place of use: with 5 and 7 the pointer text becomes X 5, Y 7.
const std::pair<int, const char*> kStrings[] = {
    {Str::StockEditorTitle, "ｽﾄｯｸｴﾃﾞｨﾀ"},
    {Str::StockCannotOpen,
     "%1\nこのﾌｧｲﾙはｽﾄｯｸとして開けません。\n32×32 白黒の画像を持つｶｰｿﾙﾌｧｲﾙ (.cur) "
     "またはｱｲｺﾝﾌｧｲﾙ (.ico) を指定してください。"},
    {Str::StockEditorUsage, "使い方: pomrel --edit-stock ﾌｧｲﾙ (.cur または .ico)"},
    {Str::StockOtherImagesDropped,
     "このﾌｧｲﾙには画像が %1 個あります。保存すると 32×32 白黒の画像 1 個だけになります。"
     "\n保存しますか？"},
    {Str::StockAskToSave, "%1 への変更を保存しますか？"},
    // %1 says why the outside editor could not be started.
    {Str::StockEditInstead, "%1\n\n内蔵のｽﾄｯｸｴﾃﾞｨﾀで編集しますか？"},
    {Str::StockInkBlack, "黒"},
    {Str::StockInkWhite, "白"},
    {Str::StockInkTransparent, "透明"},
    {Str::StockInkInverted, "反転"},
    {Str::StockLeftButton, "左"},
    {Str::StockRightButton, "右"},
    {Str::StockPointerAt, "X %1, Y %2"},
    {Str::StockHotspotAt, "ﾎｯﾄｽﾎﾟｯﾄ %1, %2"},
    {Str::StockIconFile, "ｱｲｺﾝﾌｧｲﾙ"},

    // Status-bar prompts, under the command's id.
    {Cmd::StockSave, "ｽﾄｯｸをﾌｧｲﾙに保存"},
    {Cmd::StockClose, "ｽﾄｯｸｴﾃﾞｨﾀを終了し、変更の保存を指示"},
    {Cmd::StockUndo, "直前の変更を元に戻す"},
    {Cmd::StockRedo, "元に戻した変更をやり直す"},
    {Cmd::ToolPencil, "ﾄﾞｯﾄを描く"},
    {Cmd::ToolLine, "直線を描く"},
    {Cmd::ToolRectangle, "四角形の枠を描く"},
    {Cmd::ToolFilledRectangle, "塗りつぶした四角形を描く"},
    {Cmd::ToolFill, "同じ色の続く範囲を塗りつぶす"},
    {Cmd::ToolHotspot, "ｸﾘｯｸした位置をﾎｯﾄｽﾎﾟｯﾄにする (ｶｰｿﾙﾌｧｲﾙのみ)"},
    {Cmd::ImageFlipHorizontal, "左右を反転"},
    {Cmd::ImageFlipVertical, "上下を反転"},
    {Cmd::ImageRotateClockwise, "右回りに90ﾟ回転"},
    {Cmd::ImageRotateCounterClockwise, "左回りに90ﾟ回転"},
    {Cmd::ImageShiftUp, "1ﾄﾞｯﾄ上へずらす (はみ出した行は下へ)"},
    {Cmd::ImageShiftDown, "1ﾄﾞｯﾄ下へずらす (はみ出した行は上へ)"},
    {Cmd::ImageShiftLeft, "1ﾄﾞｯﾄ左へずらす (はみ出した列は右へ)"},
    {Cmd::ImageShiftRight, "1ﾄﾞｯﾄ右へずらす (はみ出した列は左へ)"},
    {Cmd::ImageInvert, "黒と白を入れ替える"},
    {Cmd::ImageClear, "すべてのﾄﾞｯﾄを透明にする"},
    {Cmd::ZoomIn, "拡大して表示"},
    {Cmd::ZoomOut, "縮小して表示"},
};

// The window's help topic, filled when help is first shown.
void AddHelpTopic()
{
    // The topic repeats keys and behaviour in prose, so a change to StockEditorAccelerators or to
    // a tool has to be carried over here. The id is the one OnCreate gives to SetHelpContext.
    CResources::SetHelpTopic(
        HelpCtx::StockEditor,
        {QString::fromUtf8("ｽﾄｯｸｴﾃﾞｨﾀ"),
         QString::fromUtf8(
             "<p>ｽﾄｯｸの 32×32 ﾄﾞｯﾄを描く、内蔵のｴﾃﾞｨﾀです。ｽﾄｯｸ ﾘｽﾄで [Shift] を押しながら"
             "ｽﾄｯｸをﾀﾞﾌﾞﾙｸﾘｯｸしたとき、[ｴﾃﾞｨﾀ設定] のｺﾏﾝﾄﾞﾗｲﾝが空欄ならこのｴﾃﾞｨﾀで編集します。"
             "設定したｴﾃﾞｨﾀが起動できないときは、このｴﾃﾞｨﾀで編集するかを尋ねます。"
             "ｺﾏﾝﾄﾞﾗｲﾝから <tt>pomrel --edit-stock ﾌｧｲﾙ</tt> で、ｶｰｿﾙﾌｧｲﾙ (.cur) や"
             "ｱｲｺﾝﾌｧｲﾙ (.ico) をそのまま編集することもできます。</p>"
             "<p>ｲﾝｸは 黒、白、透明 (背景が見える)、反転 (背景の色が反転する) の 4 つです。"
             "右の見本を左ｸﾘｯｸすると左ﾎﾞﾀﾝの、右ｸﾘｯｸすると右ﾎﾞﾀﾝのｲﾝｸになります。"
             "ｸﾞﾘｯﾄﾞでは透明を青緑、反転をﾋﾟﾝｸで表示します。その下に、ﾌﾟﾚﾋﾞｭｰの 4 つの背景色に"
             "実寸で表示します。</p>"
             "<p>[ﾂｰﾙ] ﾒﾆｭｰ: ﾍﾟﾝ (P)、直線 (L)、四角形 (R)、塗りつぶし四角形 (E)、"
             "塗りつぶし (F: 同じｲﾝｸの続く範囲)、ﾎｯﾄｽﾎﾟｯﾄ (H: ｸﾘｯｸした位置。ｶｰｿﾙﾌｧｲﾙのみ)。"
             "描いている途中で [Esc] を押すと取り消します。</p>"
             "<p>[ｲﾒｰｼﾞ] ﾒﾆｭｰ: 左右反転、上下反転、90ﾟ回転、1ﾄﾞｯﾄずらす ([Ctrl]+矢印ｷｰ。"
             "はみ出したﾄﾞｯﾄは反対側へ)、白黒反転 ([Ctrl]+[I])、ｸﾘｱ ([Del])。</p>"
             "<p>ﾎｲｰﾙ、[+]、[-] で拡大・縮小します。すべての変更は [Ctrl]+[Z] で元に戻し、"
             "[Ctrl]+[Y] でやり直せます。[Ctrl]+[S] で読み込んだときと同じ形式で上書き保存します。"
             "変更したまま閉じると、保存するかを尋ねます。</p>"
             "<p>ﾄﾞｷｭﾒﾝﾄのｽﾄｯｸを編集したときは、保存した絵だけが取り込まれ、ﾎｯﾄｽﾎﾟｯﾄは"
             "元のままです。ｽﾄｯｸｴﾃﾞｨﾀで設定したﾎｯﾄｽﾎﾟｯﾄが意味を持つのは、ﾌｧｲﾙを単独で"
             "編集したときだけです。</p>")});
}

constexpr QSize kButton(16, 15);
const QColor kFace(192, 192, 192);

// The tool-bar images in the order of the buttons, each drawn in a 16 x 15 cell.
using CDrawButton = void (*)(QPainter&);

void DrawSave(QPainter& p)
{
    // fillRect uses no pen, so the sizes are exact: columns 1 to 14 and rows 1 to 13, which leaves
    // a one-pixel margin on all sides of the cell.
    p.fillRect(1, 1, 14, 13, QColor(0, 0, 128));
    p.fillRect(4, 1, 8, 5, Qt::white);
    p.fillRect(4, 9, 8, 5, QColor(128, 128, 128));
    p.fillRect(9, 10, 2, 3, Qt::black);
}

void DrawArrowHead(QPainter& p, QPointF tip, QPointF a, QPointF b)
{
    // The brush is left empty afterwards, so a caller that had set one must set it again, and
    // shapes drawn next are outlines.
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({tip, a, b}));
    p.setBrush(Qt::NoBrush);
}

void DrawUndo(QPainter& p)
{
    QPainterPath path;
    path.moveTo(4, 7);
    path.cubicTo(6, 2, 13, 2, 13, 8);
    path.cubicTo(13, 11, 11, 13, 8, 13);
    p.drawPath(path);
    DrawArrowHead(p, QPointF(3, 9), QPointF(1, 4), QPointF(7, 6));
}

void DrawRedo(QPainter& p)
{
    // Mirrors x to 16 - x, so the undo curve that starts at 4 starts at 12 and its head points the
    // other way. In Qt the transform called last applies first, which is why the shift precedes
    // the flip.
    p.translate(16, 0);
    p.scale(-1, 1);
    DrawUndo(p);
}

void DrawPencil(QPainter& p)
{
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygon({{3, 10}, {11, 2}, {13, 4}, {5, 12}}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{3, 10}, {5, 12}, {2, 13}}));
}

void DrawLineTool(QPainter& p)
{
    p.drawLine(2, 12, 13, 2);
}

void DrawRectangleTool(QPainter& p)
{
    // No brush is set, so this stays an outline. With a one-pixel pen drawRect covers one more
    // column and row than its size: columns 2 to 13 and rows 3 to 11.
    p.drawRect(2, 3, 11, 8);
}

void DrawFilledRectangleTool(QPainter& p)
{
    p.setBrush(Qt::black);
    p.drawRect(2, 3, 11, 8);
}

void DrawFillTool(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{2, 7}, {7, 2}, {12, 7}, {7, 12}}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{2, 7}, {12, 7}, {7, 12}}));
    p.drawRect(12, 8, 1, 4);
}

void DrawHotspotTool(QPainter& p)
{
    p.setPen(QColor(255, 0, 0));
    p.drawEllipse(3, 2, 9, 9);
    p.drawLine(7, 0, 7, 14);
    p.drawLine(0, 7, 15, 7);
}

// The black half of a pointer shape, turned by the operation's own transform.
void DrawShape(QPainter& p)
{
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{2, 2}, {7, 2}, {2, 7}}));
}

void DrawFlipHorizontal(QPainter& p)
{
    DrawShape(p);
    // Maps x to 15 - x: the black corner at 2, 2 gets a white twin at 13, 2, and the one at 7, 2
    // lands on 8, 2.
    p.translate(15, 0);
    p.scale(-1, 1);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{2, 2}, {7, 2}, {2, 7}}));
    p.resetTransform();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(7, 0, 7, 14);
}

void DrawFlipVertical(QPainter& p)
{
    DrawShape(p);
    // Maps y to 14 - y, so the corners in row 2 move to row 12, while the one at 2, 7 stays where
    // it is and joins both halves.
    p.translate(0, 14);
    p.scale(1, -1);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{2, 2}, {7, 2}, {2, 7}}));
    p.resetTransform();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(0, 7, 15, 7);
}

void DrawRotate(QPainter& p)
{
    // Qt counts angles in sixteenths of a degree, from three o'clock and counter-clockwise when
    // positive. This arc starts at twelve o'clock and runs 270 degrees clockwise to nine, leaving
    // the upper left quarter open.
    p.drawArc(QRect(3, 3, 9, 9), 90 * 16, -270 * 16);
    DrawArrowHead(p, QPointF(7, 0.5), QPointF(10, 3), QPointF(7, 5.5));
}

void DrawRotateClockwise(QPainter& p)
{
    p.translate(15, 0);
    p.scale(-1, 1);
    DrawRotate(p);
}

void DrawShiftArrow(QPainter& p)
{
    // Pointing up; the callers turn it.
    p.drawLine(7, 3, 7, 13);
    DrawArrowHead(p, QPointF(7.5, 1), QPointF(3, 6), QPointF(12, 6));
}

void Turned(QPainter& p, qreal nDegrees)
{
    // Turns about the point 7.5, 7. Read the calls from last to first: move the pivot to the
    // origin, rotate, move back. Positive angles are clockwise because y grows downwards, so with
    // 90 the tip at 7.5, 1 goes to 13.5, 7 and the arrow points right.
    p.translate(7.5, 7);
    p.rotate(nDegrees);
    p.translate(-7.5, -7);
    DrawShiftArrow(p);
}

void DrawShiftUp(QPainter& p)
{
    Turned(p, 0);
}

void DrawShiftDown(QPainter& p)
{
    Turned(p, 180);
}

void DrawShiftLeft(QPainter& p)
{
    Turned(p, -90);
}

void DrawShiftRight(QPainter& p)
{
    Turned(p, 90);
}

void DrawInvert(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 10);
    // The outline leaves an inside of columns 3 to 12 and rows 3 to 11; this fills the left five
    // of those ten columns.
    p.fillRect(3, 3, 5, 9, Qt::black);
}

void DrawClear(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 10);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(4, 4, 11, 10);
    p.drawLine(11, 4, 4, 10);
}

void DrawMagnifier(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawEllipse(1, 1, 9, 9);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 10, 14, 14);
    // Back to a thin pen after the handle's width of 2; DrawZoomIn relies on it for the upright
    // stroke that turns this minus into a plus.
    p.setPen(Qt::black);
    p.drawLine(3, 5, 8, 5);
}

void DrawZoomIn(QPainter& p)
{
    DrawMagnifier(p);
    p.drawLine(5, 3, 5, 8);
}

void DrawZoomOut(QPainter& p)
{
    DrawMagnifier(p);
}

// One image for each button, in the order of StockEditorToolBarButtons with its separators left
// out: 21 images. DrawPencil is fourth here while ToolPencil is sixth there, two separators coming
// before it. An entry added to the middle of one list and not the other would put the later images
// on the wrong buttons.
constexpr CDrawButton kButtons[] = {
    DrawSave,
    DrawUndo,
    DrawRedo,
    DrawPencil,
    DrawLineTool,
    DrawRectangleTool,
    DrawFilledRectangleTool,
    DrawFillTool,
    DrawHotspotTool,
    DrawFlipHorizontal,
    DrawFlipVertical,
    DrawRotateClockwise,
    DrawRotate,
    DrawShiftUp,
    DrawShiftDown,
    DrawShiftLeft,
    DrawShiftRight,
    DrawInvert,
    DrawClear,
    DrawZoomIn,
    DrawZoomOut,
};

QImage ToolBarStrip()
{
    const int nCount = static_cast<int>(std::size(kButtons));
    // 21 cells of 16 pixels give a strip 336 wide and 15 high. RGB32 has no transparency, so the
    // face colour becomes the background. A QImage, unlike a QPixmap, can be painted without a GUI
    // application, which matters because StockEditorUsage also comes through here.
    QImage strip(kButton.width() * nCount, kButton.height(), QImage::Format_RGB32);
    strip.fill(kFace);
    QPainter painter(&strip);
    for (int i = 0; i < nCount; ++i) {
        // The drawing functions leave pens, brushes and transforms changed, so save and restore
        // keep these from the next image. The clip stops strokes from spilling into a neighbour;
        // set before the translation, it takes strip coordinates, so index 3 gets x from 48 to 63.
        painter.save();
        painter.setClipRect(QRect(QPoint(i * kButton.width(), 0), kButton));
        painter.translate(i * kButton.width(), 0);
        painter.setPen(Qt::black);
        kButtons[i](painter);
        painter.restore();
    }
    return strip;
}

} // namespace

const std::vector<int>& StockEditorToolBarButtons()
{
    static const std::vector<int> s_buttons = {
        Cmd::StockSave,
        Cmd::Separator,
        Cmd::StockUndo,
        Cmd::StockRedo,
        Cmd::Separator,
        Cmd::ToolPencil,
        Cmd::ToolLine,
        Cmd::ToolRectangle,
        Cmd::ToolFilledRectangle,
        Cmd::ToolFill,
        Cmd::ToolHotspot,
        Cmd::Separator,
        Cmd::ImageFlipHorizontal,
        Cmd::ImageFlipVertical,
        Cmd::ImageRotateClockwise,
        Cmd::ImageRotateCounterClockwise,
        Cmd::ImageShiftUp,
        Cmd::ImageShiftDown,
        Cmd::ImageShiftLeft,
        Cmd::ImageShiftRight,
        Cmd::ImageInvert,
        Cmd::ImageClear,
        Cmd::Separator,
        Cmd::ZoomIn,
        Cmd::ZoomOut,
    };
    return s_buttons;
}

void RegisterStockEditorResources()
{
    // InitInstance, Create and StockEditorUsage all ask for registration; a menu already present
    // means that the tables are filled, and the strip is not drawn again.
    if (CResources::Menu(Res::StockEditor))
        return;
    for (const auto& [nID, pszText] : kStrings)
        CResources::SetString(nID, QString::fromUtf8(pszText));
    CResources::SetMenu(Res::StockEditor, StockEditorMenu());
    CResources::SetAccelerators(Res::StockEditor, StockEditorAccelerators());
    CResources::SetBitmap(Res::StockEditor, ToolBarStrip());
    // Needs the strings set above, since the index entry is the window's title.
    CResources::AddHelpIndexEntry(HelpCtx::StockEditor, LoadString(Str::StockEditorTitle));
    // Handed over as a function and not called, so the long help text is not built at this point.
    CResources::AddHelpTopicSource(AddHelpTopic);
}
