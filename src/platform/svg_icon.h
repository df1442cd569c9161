#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace qm::platform {

// Draws an SVG file at exactly pixelSize device pixels on a transparent background. A missing
// or broken file gives a null image (and a line in the platform log).
QImage renderSvgImage(const QString& path, const QSize& pixelSize);

// Draws an SVG file for a widget of logicalSize at the screen's ratio: the pixmap has
// logicalSize × ratio device pixels and carries the ratio, so it stays sharp at every display
// scale. Null when the file is missing or broken; the caller then shows its caption instead.
QPixmap svgPixmap(const QString& path, const QSize& logicalSize, qreal ratio = 1.0);

// An icon drawn from the SVG file at whatever size and ratio it is asked for. Null when the
// file is missing or broken.
QIcon svgIcon(const QString& path);

} // namespace qm::platform
