/*
 * Reads an SVG file once and checks that it draws. The bytes are then either drawn straight into
 * an image or pixmap of a given size, or kept in an icon engine that draws them afresh for each
 * size asked for. The engine keeps what it draws in QPixmapCache, keyed by path, a hash of the
 * bytes, pixel size and icon mode. For the Disabled mode it uses the application style's greyed
 * version.
 */
#include "platform/svg_icon.h"

#include "platform/platform_log.h"
#include "platform/read_whole_file.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace qm::platform {

namespace {

// Loads the file's bytes and checks that they draw; false (and a log line) when they do not.
bool loadSvg(const QString& path, QByteArray& bytes)
{
    QString reason;
    if (!readWholeFile(path, bytes, &reason)) {
        qCWarning(lcPlatform) << "cannot read icon" << path << reason;
        return false;
    }
    // A throwaway renderer rejects bytes that cannot draw here, so svgIcon never builds an engine
    // around them.
    if (!QSvgRenderer(bytes).isValid()) {
        qCWarning(lcPlatform) << "icon is not a picture it can draw" << path;
        return false;
    }
    return true;
}

QImage drawSvg(const QByteArray& bytes, const QSize& pixelSize)
{
    QSvgRenderer renderer(bytes);
    // An empty size gives a null image too, so callers can tell nothing was drawn.
    if (!renderer.isValid() || pixelSize.isEmpty())
        return {};
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not set, so without this fill the drawing would sit on whatever
    // the memory held.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is fitted to the whole image rectangle.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
    return image;
}

// Draws the SVG afresh for each size asked for, so toolbar and box icons are sharp at any size
// and display scale without Qt's SVG icon plugin.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes))
    {
        // The bytes' hash is in the name, so engines made from different contents of the same path
        // never share cached pixmaps.
        cacheName_ = QStringLiteral("qm-svg:%1:%2").arg(path_).arg(qHash(bytes_));
    }

    // The clone has the same cache name, so it reuses the cached pixmaps of the engine it was
    // copied from.
    QIconEngine* clone() const override { return new SvgIconEngine(path_, bytes_); }
    QString key() const override { return QStringLiteral("qm-svg"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Example: a 16×16 rect on a device with ratio 2 asks for a 32×32 pixmap, which is then
        // marked ratio 2 so it fills 16×16 logical pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // On and Off states give the same picture.
        Q_UNUSED(state);
        const QString cacheKey = QStringLiteral("%1:%2x%3:%4")
                                     .arg(cacheName_)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(mode));
        QPixmap pm;
        if (QPixmapCache::find(cacheKey, &pm))
            return pm;
        // A failed or empty-size drawing gives a null pixmap, which is cached like any other.
        pm = QPixmap::fromImage(drawSvg(bytes_, size));
        if (mode == QIcon::Disabled && !pm.isNull()) {
            // Without a QApplication there is no widget style, so the Disabled pixmap stays the
            // normal drawing.
            if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = app->palette();
                pm = app->style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
            }
        }
        QPixmapCache::insert(cacheKey, pm);
        return pm;
    }

private:
    QString path_;
    QByteArray bytes_;
    QString cacheName_;
};

} // namespace

QImage renderSvgImage(const QString& path, const QSize& pixelSize)
{
    QByteArray bytes;
    if (!loadSvg(path, bytes))
        return {};
    return drawSvg(bytes, pixelSize);
}

QPixmap svgPixmap(const QString& path, const QSize& logicalSize, qreal ratio)
{
    // Each side is rounded separately: 24×24 at ratio 1.5 gives 36×36 device pixels.
    const QSize pixels(qRound(logicalSize.width() * ratio), qRound(logicalSize.height() * ratio));
    QPixmap pm = QPixmap::fromImage(renderSvgImage(path, pixels));
    if (!pm.isNull())
        pm.setDevicePixelRatio(ratio);
    return pm;
}

QIcon svgIcon(const QString& path)
{
    QByteArray bytes;
    if (!loadSvg(path, bytes))
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(path, std::move(bytes)));
}

} // namespace qm::platform
