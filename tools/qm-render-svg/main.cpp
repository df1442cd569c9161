// Draws an SVG file into a square PNG of the given size in pixels.
//
//   qm-render-svg <in.svg> <out.png> <size>
#include "platform/svg_icon.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    // Made before the argument check so Qt's GUI classes are ready; exit code 2 means bad
    // arguments, 1 a failed draw or write.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: qm-render-svg <in.svg> <out.png> <size>\n");
        return 2;
    }
    bool ok = false;
    // toInt rejects text like "64px" by clearing ok, while "0" or "-5" parse but are refused just
    // below.
    const int size = QString::fromLocal8Bit(argv[3]).toInt(&ok);
    if (!ok || size <= 0) {
        std::fprintf(stderr, "qm-render-svg: size must be a positive number of pixels\n");
        return 2;
    }
    const QImage image =
        qm::platform::renderSvgImage(QString::fromLocal8Bit(argv[1]), {size, size});
    // A null image is how a failed draw is reported.
    if (image.isNull()) {
        std::fprintf(stderr, "qm-render-svg: cannot draw %s\n", argv[1]);
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "qm-render-svg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
