// Draws the pictures the panels show that are not word pictures: the suggestions panel's "Mor"
// and "Wot1" slots, the homophone panel's question mark "Ques", the sound picture "wav", the five What Now? choices, and the four icons of the type-your-word box.
// Slot pictures are drawn at twice the panel's full size so they stay clear when stretched.
//
//   qm-panel-pictures <Gra folder>
#include "spelling/data_cipher.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Sizes are set in pixels, so text keeps its size in the picture whatever the screen resolution.
// If Liberation Sans is not installed, Qt's font matching substitutes another font, and the
// pictures can then differ between machines.
QFont sans(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The premultiplied ARGB format keeps an alpha channel, so a Qt::transparent fill gives the clear
// corners that the choice and icon pictures rely on.
QImage canvas(int w, int h, const QColor& background)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// Fills a triangle with its point at tip and its flat back size pixels behind it, 1.6 × size tall.
// For size 48 pointing right with tip (170, 95), the back corners are (122, 56.6) and (122,
// 133.4). It uses the painter's current pen and brush, so callers set NoPen to get a plain shape.
void arrowHead(QPainter& p, QPointF tip, double size, bool right)
{
    const double d = right ? -size : size;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(tip.x() + d, tip.y() - size * 0.8);
    path.lineTo(tip.x() + d, tip.y() + size * 0.8);
    path.closeSubpath();
    p.drawPath(path);
}

// Slot size 3030 x 1875 twips, drawn at 404 x 250 pixels.
QImage more()
{
    // At 15 twips a pixel (1440 twips and 96 pixels to the inch), the 3030 × 1875 twip slot is 202
    // × 125 pixels; this doubles both dimensions.
    QImage img = canvas(404, 250, QColor(220, 240, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 160), 6));
    p.setBrush(Qt::NoBrush);
    // The frame is inset by the pen width: a 6 pixel pen straddles the path, so the stroke runs
    // from 3 to 9 pixels in and is never cut off at the edge.
    p.drawRoundedRect(QRectF(6, 6, 392, 238), 28, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 220));
    for (int i = 0; i < 3; ++i)
        arrowHead(p, QPointF(170 + i * 80, 95), 48, true);
    p.setPen(QColor(0, 50, 120));
    p.setFont(sans(64));
    p.drawText(QRectF(0, 150, 404, 90), Qt::AlignCenter, QStringLiteral("More"));
    return img;
}

QImage whatNowSlot()
{
    QImage img = canvas(404, 250, QColor(128, 128, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 6));
    p.drawRoundedRect(QRectF(6, 6, 392, 238), 28, 28);
    p.setFont(sans(150));
    // The white frame pen also colours both texts, since QPainter draws text with its pen.
    p.drawText(QRectF(0, 0, 404, 175), Qt::AlignCenter, QStringLiteral("?"));
    p.setFont(sans(52));
    // The label band starts at y 165, 10 pixels inside the question mark's band, which pulls the
    // two close together.
    p.drawText(QRectF(0, 165, 404, 75), Qt::AlignCenter, QStringLiteral("What now?"));
    return img;
}

// The What Now? choice pictures: square, drawn at 160 pixels.
QImage choice(const QColor& background, const std::function<void(QPainter&)>& draw)
{
    // A transparent background leaves the corners outside the rounded square clear, and the 4
    // pixel inset matches the 4 pixel frame pen, as in more().
    QImage img = canvas(160, 160, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(4, 4, 152, 152), 24, 24);
    // The callback receives the painter with the frame's pen and brush still set, so each drawing
    // sets its own before it draws.
    draw(p);
    return img;
}

QImage leaveIt()
{
    // A word underlined in blue: it stays, marked to look at later.
    return choice(QColor(255, 255, 120), [](QPainter& p) {
        // The text band from y 20 to 110 ends above the underline at y 118, which runs 100 pixels
        // across the middle of the 160 pixel square.
        p.setPen(QColor(0, 0, 255));
        p.setFont(sans(64));
        p.drawText(QRectF(0, 20, 160, 90), Qt::AlignCenter, QStringLiteral("abc"));
        p.setPen(QPen(QColor(0, 0, 255), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 118), QPointF(130, 118));
    });
}

QImage addOwnWord()
{
    // A book with a plus.
    return choice(QColor(40, 40, 40), [](QPainter& p) {
        p.setPen(QPen(Qt::white, 6));
        p.setBrush(QColor(200, 60, 60));
        // The cover is filled red and edged by the white pen, and the line at x 44 marks the
        // spine.
        p.drawRoundedRect(QRectF(30, 28, 78, 104), 6, 6);
        p.drawLine(QPointF(44, 28), QPointF(44, 132));
        // The plus is centred on (118, 110) with 28 pixel arms, so it overlaps the book's right
        // edge at x 108.
        p.setPen(QPen(QColor(120, 255, 120), 14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(118, 82), QPointF(118, 138));
        p.drawLine(QPointF(90, 110), QPointF(146, 110));
    });
}

QImage goBack()
{
    return choice(QColor(0, 220, 0), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 80, 0));
        // With right false, each head's back lies 44 pixels to the right of its tip, so the backs
        // fall at x 68 and 120. The bar from x 100 to 140 then runs out of the second head as a
        // shaft, 28 pixels tall against the head's 70.4.
        arrowHead(p, QPointF(24, 80), 44, false);
        arrowHead(p, QPointF(76, 80), 44, false);
        p.drawRect(QRectF(100, 66, 40, 28));
    });
}

QImage deleteWord()
{
    return choice(QColor(255, 150, 40), [](QPainter& p) {
        p.setPen(QPen(Qt::white, 22, Qt::SolidLine, Qt::RoundCap));
        // The cross spans 45 to 115 both ways, centred on the square's middle at (80, 80).
        p.drawLine(QPointF(45, 45), QPointF(115, 115));
        p.drawLine(QPointF(115, 45), QPointF(45, 115));
    });
}

QImage deepSearch()
{
    return choice(QColor(0, 230, 230), [](QPainter& p) {
        p.setPen(QPen(QColor(20, 20, 80), 12));
        p.setBrush(QColor(255, 255, 255, 180));
        // The lens is centred on (66, 66) with radius 36, so its edge at 45 degrees lies near
        // (91.5, 91.5), where the handle begins. The half-transparent white fill lets the cyan
        // show through like glass.
        p.drawEllipse(QPointF(66, 66), 36, 36);
        p.setPen(QPen(QColor(20, 20, 80), 20, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(94, 94), QPointF(134, 134));
    });
}

// The homophone panel's "Ques" between two sound-alikes: which one? A question mark.
QImage question()
{
    QImage img = canvas(404, 250, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 90, 200));
    p.setFont(sans(210));
    // Centring in img.rect() places the question mark in the middle of the whole slot.
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return img;
}

// "wav": a word that has a recording and no picture; a loudspeaker sending out sound.
QImage sound()
{
    QImage img = canvas(404, 250, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 60));
    QPainterPath speaker;
    // The speaker's outline is a box from x 110 to 150 flaring into a cone whose open face at x
    // 200 runs from y 50 to 200, centred on y 125.
    speaker.moveTo(110, 95);
    speaker.lineTo(150, 95);
    speaker.lineTo(200, 50);
    speaker.lineTo(200, 200);
    speaker.lineTo(150, 155);
    speaker.lineTo(110, 155);
    speaker.closeSubpath();
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 110, 220), 12, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // The radii are 40, 72 and 104, so the outermost arc reaches x 304.
        const double r = 40 + i * 32;
        // Qt measures arc angles in sixteenths of a degree, so this draws the quarter from -45 to
        // +45 degrees: the right-facing side, centred on the cone's face at (200, 125).
        p.drawArc(QRectF(200 - r, 125 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    return img;
}

// Icons of the type-your-word box, 64 pixels.
QImage icon(const std::function<void(QPainter&)>& draw)
{
    // A transparent 64 pixel square, so each icon shows only its own shape.
    QImage img = canvas(64, 64, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return img;
}

QImage backspaceIcon()
{
    return icon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 160, 0));
        QPainterPath path;
        // A pentagon pointing left from (4, 32), whose body runs from x 22 to 60 like a backspace
        // key; the white cross sits on the body.
        path.moveTo(4, 32);
        path.lineTo(22, 12);
        path.lineTo(60, 12);
        path.lineTo(60, 52);
        path.lineTo(22, 52);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 22), QPointF(50, 42));
        p.drawLine(QPointF(50, 22), QPointF(30, 42));
    });
}

QImage tickIcon()
{
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(0, 170, 0), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // RoundJoin rounds the tick's corner at (26, 52), just as the caps round its ends.
        p.drawPolyline(QPolygonF({QPointF(8, 34), QPointF(26, 52), QPointF(58, 12)}));
    });
}

QImage wrongIcon()
{
    return icon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 20), QPointF(44, 44));
        p.drawLine(QPointF(44, 20), QPointF(20, 44));
    });
}

QImage startIcon()
{
    // A key cap: type the word.
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.setBrush(QColor(240, 240, 240));
        p.drawRoundedRect(QRectF(6, 6, 52, 52), 10, 10);
        p.setPen(QColor(0, 0, 160));
        p.setFont(sans(36));
        p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, QStringLiteral("A"));
    });
}

bool writePicture(const QString& folder, const QString& name, const QImage& image)
{
    // The picture is encoded to PNG in memory first, so writeEncipheredFile receives the PNG
    // bytes. A failed encoding returns false before any file is written.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    // Pictures take the .qms name and are enciphered, like the dictionary files.
    const QString path = folder + u'/' + name + QStringLiteral(".qms");
    return qm::spelling::writeEncipheredFile(path.toStdString(), std::string(png.constData(), png.size()));
}

bool writeIcon(const QString& folder, const QString& name, const QImage& image)
{
    // Icons stay plain .ico files. QImage::save returns false when Qt has no writer for the ICO
    // format.
    return image.save(folder + u'/' + name + QStringLiteral(".ico"), "ICO");
}

} // namespace

int main(int argc, char** argv)
{
    // With no platform set, the offscreen one lets the tool run without a display; a value already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object comes first, because fonts and text drawing need a QGuiApplication.
    QGuiApplication app(argc, argv);
    // Checked after the application is built, since its constructor takes Qt's own options out of
    // argv and argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm-panel-pictures <Gra folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder already exists, and it creates any missing parent
    // folders.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "qm-panel-pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = writePicture(folder, QStringLiteral("Mor"), more());
    // Each call stands before && ok, so every picture is still attempted after a failure, and a
    // single message reports the failure at the end.
    ok = writePicture(folder, QStringLiteral("Wot1"), whatNowSlot()) && ok;
    ok = writePicture(folder, QStringLiteral("What1"), leaveIt()) && ok;
    ok = writePicture(folder, QStringLiteral("What3"), addOwnWord()) && ok;
    ok = writePicture(folder, QStringLiteral("WhatBack"), goBack()) && ok;
    ok = writePicture(folder, QStringLiteral("WhatDel"), deleteWord()) && ok;
    ok = writePicture(folder, QStringLiteral("WhatDeep"), deepSearch()) && ok;
    ok = writePicture(folder, QStringLiteral("Ques"), question()) && ok;
    ok = writePicture(folder, QStringLiteral("wav"), sound()) && ok;
    ok = writeIcon(folder, QStringLiteral("M1"), backspaceIcon()) && ok;
    ok = writeIcon(folder, QStringLiteral("M2"), tickIcon()) && ok;
    ok = writeIcon(folder, QStringLiteral("M3"), wrongIcon()) && ok;
    ok = writeIcon(folder, QStringLiteral("M4"), startIcon()) && ok;
    // Exits with 1 when any write failed, and with 2 for wrong usage.
    if (!ok) {
        std::fprintf(stderr, "qm-panel-pictures: could not write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
