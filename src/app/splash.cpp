/*
 * Shows a borderless loading screen, centred on the primary screen's available area, with a
 * progress bar that the loader moves through setProgress. The constructor works out one scale
 * factor with scaleFor and uses it for the window's size, the bar's placement and, in paintEvent,
 * the whole picture. The picture itself is drawn in the 600 × 378 design coordinates.
 */
#include "app/splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

namespace qm::app {

namespace {
constexpr int kWidth = 600;
constexpr int kHeight = 378;
} // namespace

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      prBar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Splash"));
    QRect area(0, 0, kWidth, kHeight);
    // With no primary screen the area stays at the design size at the origin, so the scale is 1
    // and the window goes to (0, 0).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    scale_ = scaleFor(area.size());
    const QSize size(static_cast<int>(kWidth * scale_), static_cast<int>(kHeight * scale_));
    setFixedSize(size);
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 2);
    prBar_->setObjectName(QStringLiteral("prBar"));
    prBar_->setRange(1, 21);
    prBar_->setValue(1);
    prBar_->setTextVisible(false);
    // The bar sits 40 design units in from the left and bottom edges and is 80 units narrower than
    // the window. Its height is 12 units scaled, but never under 4 pixels.
    prBar_->setGeometry(
        static_cast<int>(40 * scale_), size.height() - static_cast<int>(40 * scale_),
        size.width() - static_cast<int>(80 * scale_), std::max(4, static_cast<int>(12 * scale_)));
    prBar_->setVisible(true);
}

double Splash::scaleFor(const QSize& screen)
{
    // The whole picture on a small screen, with a margin round it.
    if (screen.isEmpty())
        return 1.0;
    // On 1280 × 720: 0.9·1280/600 = 1.92 and 0.9·720/378 ≈ 1.71, so the scale is 1.0. On 600 ×
    // 400: 0.9 and ≈ 0.95 give 0.9. The picture is never enlarged.
    return std::min({1.0, 0.9 * screen.width() / kWidth, 0.9 * screen.height() / kHeight});
}

void Splash::setProgress(int value)
{
    prBar_->setValue(value);
    // repaint paints at once rather than waiting for the event loop, so the bar moves even while
    // loading keeps the loop busy.
    prBar_->repaint();
}

void Splash::paintEvent(QPaintEvent*)
{
    // The product picture: a page with a quill, and the name.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the painter scaled, every coordinate below stays in design units.
    p.scale(scale_, scale_);
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    bg.setColorAt(1, QColor(0x10, 0x2a, 0x4f));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), bg);

    const QRectF page(60, 60, 150, 200);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 6, 6);
    p.setPen(QPen(QColor(0x9a, 0xb4, 0xd8), 3));
    // Six ruled lines, 25 units apart; each odd-numbered line ends 30 units short.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(page.left() + 18, page.top() + 40 + i * 25),
                   QPointF(page.right() - 18 - (i % 2) * 30, page.top() + 40 + i * 25));

    QPainterPath quill;
    quill.moveTo(170, 250);
    quill.cubicTo(190, 160, 240, 90, 300, 50);
    quill.cubicTo(270, 120, 230, 190, 170, 250);
    p.setPen(QPen(QColor(0xf2, 0xc1, 0x4e), 2));
    p.setBrush(QColor(0xf7, 0xd9, 0x8b));
    p.drawPath(quill);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"), 40, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(250, 120, 330, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillmate"));
    QFont sub(QStringLiteral("Liberation Sans"), 14);
    p.setFont(sub);
    p.drawText(QRectF(252, 190, 330, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("The talking word processor"));
    p.drawText(QRectF(252, 300, 330, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Loading..."));
}

} // namespace qm::app
