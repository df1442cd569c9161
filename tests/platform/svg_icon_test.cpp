#include "platform/svg_icon.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using qm::platform::svgIcon;
using qm::platform::svgPixmap;

TEST(SvgIcon, MissingOrBrokenFileGivesNullPictures)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.svg");
    ASSERT_TRUE(qmtest::writeFile(broken, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox="));
    const QString notSvg = dir.filePath("words.svg");
    ASSERT_TRUE(qmtest::writeFile(notSvg, "just some words, no picture"));
    const QString empty = dir.filePath("empty.svg");
    ASSERT_TRUE(qmtest::writeFile(empty, QByteArray()));
    for (const QString& path : {dir.filePath("missing.svg"), broken, notSvg, empty, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(svgPixmap(path, QSize(32, 32), 2.0).isNull());
        EXPECT_TRUE(qm::platform::renderSvgImage(path, QSize(32, 32)).isNull());
        EXPECT_TRUE(svgIcon(path).isNull());
    }
}

} // namespace
