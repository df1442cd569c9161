/*
 * Tests the SVG helpers that render a file into a pixmap, an image or an icon. Every shipped
 * picture in the build's Gra folder must draw at each toolbar size and at pixel ratios 1 and 2,
 * with some opaque and some transparent pixels. Icons must draw each requested size afresh, and
 * greyed when disabled. Missing, broken, non-SVG or empty files, and a folder, must all give null
 * results. The desktop PNG must be 256 pixels square with an alpha channel.
 */
#include "platform/svg_icon.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

using qm::platform::svgIcon;
using qm::platform::svgPixmap;

QString graDir()
{
    // The pictures are read from the build's share folder, so the build must have copied them
    // there first.
    return qmtest::buildShareDir() + QStringLiteral("/Gra");
}

// Every icon the program folder ships: the toolbar's numbered pictures, the message boxes'
// pictures and the application icon.
QStringList shippedIcons()
{
    QStringList names;
    // 24 numbered toolbar pictures, four message-box pictures and one application icon: 29 files
    // in all.
    for (int n = 1; n <= 24; ++n)
        names << QStringLiteral("%1.svg").arg(n);
    for (const char* box : {"question", "information", "warning", "critical"})
        names << QStringLiteral("box-%1.svg").arg(QLatin1String(box));
    names << QStringLiteral("quillmate.svg");
    return names;
}

struct Coverage {
    int opaque = 0;
    int transparent = 0;
};

// Counts only fully opaque and fully transparent pixels; partly transparent edge pixels fall in
// neither count. The ARGB32 conversion makes qAlpha read real alpha whatever format the pixmap
// had.
Coverage coverage(const QPixmap& pm)
{
    const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    Coverage c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 255)
                ++c.opaque;
            else if (alpha == 0)
                ++c.transparent;
        }
    return c;
}

TEST(SvgIcon, EveryShippedIconDrawsAtEveryToolbarSizeAndScale)
{
    for (const QString& name : shippedIcons()) {
        const QString path = graDir() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        for (int size : {16, 24, 32, 48, 64}) {
            for (qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2 px, ratio %3")
                                 .arg(name)
                                 .arg(size)
                                 .arg(ratio)
                                 .toStdString());
                const QPixmap pm = svgPixmap(path, QSize(size, size), ratio);
                ASSERT_FALSE(pm.isNull());
                // The pixmap is in device pixels, so at ratio 2 a 16-pixel request gives 32 × 32,
                // while its device-independent size stays 16 × 16.
                EXPECT_EQ(pm.size(), QSize(size, size) * ratio);
                EXPECT_EQ(pm.devicePixelRatio(), ratio);
                EXPECT_EQ(pm.deviceIndependentSize(), QSizeF(size, size));
                const Coverage c = coverage(pm);
                EXPECT_GT(c.opaque, 0) << "nothing drawn";
                // An icon with no transparent pixel would fill its whole square and not show its
                // shape.
                EXPECT_GT(c.transparent, 0) << "a solid block";
            }
        }
    }
}

TEST(SvgIcon, IconGivesSharpPixmapsForTheSizeAndScaleAskedFor)
{
    const QIcon icon = svgIcon(graDir() + QStringLiteral("/9.svg"));
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 24, 48}) {
        for (qreal ratio : {1.0, 2.0}) {
            // Compares each icon pixmap with a direct render at the same size and ratio. A copy
            // scaled from another size would differ in its pixels.
            const QPixmap pm = icon.pixmap(QSize(size, size), ratio);
            EXPECT_EQ(pm.size(), QSize(size, size) * ratio) << size << " " << ratio;
            EXPECT_EQ(pm.devicePixelRatio(), ratio) << size << " " << ratio;
            // Drawn afresh at that size, not a scaled copy of another size.
            EXPECT_EQ(
                pm.toImage(),
                svgPixmap(graDir() + QStringLiteral("/9.svg"), QSize(size, size), ratio).toImage())
                << size << " " << ratio;
        }
    }
    // A switched-off button shows the icon greyed, not as it is when on.
    EXPECT_NE(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage(),
              icon.pixmap(QSize(32, 32), 1.0, QIcon::Normal).toImage());
}

TEST(SvgIcon, MissingOrBrokenFileGivesNullPictures)
{
    // The temporary folder and the files written into it are removed when the test ends.
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.svg");
    // The markup stops in the middle of an attribute, so the file cannot be parsed.
    ASSERT_TRUE(qmtest::writeFile(broken, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox="));
    const QString notSvg = dir.filePath("words.svg");
    ASSERT_TRUE(qmtest::writeFile(notSvg, "just some words, no picture"));
    const QString empty = dir.filePath("empty.svg");
    ASSERT_TRUE(qmtest::writeFile(empty, QByteArray()));
    // The last path is the temporary folder itself, which exists but is not a file.
    for (const QString& path : {dir.filePath("missing.svg"), broken, notSvg, empty, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(svgPixmap(path, QSize(32, 32), 2.0).isNull());
        EXPECT_TRUE(qm::platform::renderSvgImage(path, QSize(32, 32)).isNull());
        EXPECT_TRUE(svgIcon(path).isNull());
    }
}

TEST(SvgIcon, DesktopIconIsDrawnAt256Pixels)
{
    const QImage png(graDir() + QStringLiteral("/quillmate.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(256, 256));
    EXPECT_TRUE(png.hasAlphaChannel());
}

} // namespace
