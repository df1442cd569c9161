// Page setup, print setup and the whole-page preview reached from the window.
#include "editor/toolbar.h"
#include "platform/rich_text/rich_text_control.h"
#include "printing/page_setup_panel.h"
#include "printing/print_preview.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using qm::app::MainWindow;

namespace {

// Builds lines numbered from 1, one paragraph each; 150 of them fill more than one page, which the
// page-count check needs.
QString words(int paragraphs)
{
    QStringList lines;
    for (int i = 1; i <= paragraphs; ++i)
        lines
            << QStringLiteral("Line%1 of a story long enough to fill a few pages of paper.").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Reads the count from pdfinfo's "Pages:" line; when the tool prints no such line the result is
// -1, which no preview's count equals.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(PrintingWiring, CtrlPOpensPageSetupAndAllDoneLaysThePageOutAnew)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    QTest::keyClick(w.RTB(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(w.picPSet()->isVisible());
    EXPECT_TRUE(app.dialogs.messageTexts().isEmpty());
    w.picPSet()->sizeList()->setCurrentText(QStringLiteral("A5"));
    ASSERT_TRUE(w.picPSet()->allDone());
    EXPECT_EQ(w.state().pageSize, QStringLiteral("A5"));
    EXPECT_TRUE(w.state().Change);
    // Page width in twips, 1440 to the inch: 148 mm * 1440 / 25.4 is 8390.55, rounded to 8391.
    EXPECT_EQ(w.state().pageW, static_cast<int>(std::lround(148 * 1440 / 25.4)));
}

TEST(PrintingWiring, PrintSetupPrintsTheWindowsDocumentToPdfPageForPageWithThePreview)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.RTB()->setText(words(150));
    QTemporaryDir dir;
    qm::platform::PrintAnswer a;
    a.pdfPath = dir.filePath(QStringLiteral("class.pdf"));
    app.dialogs.queuePrint(a);
    w.fraEdit()->show();
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdPrint"), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(a.pdfPath));

    // Button 20 of the toolbar opens the whole-page view.
    QTest::mouseClick(w.Toolbar1()->button(20), Qt::LeftButton); // View WHOLE PAGE
    ASSERT_TRUE(w.frmPP()->isOpen());
    // Preview stays true for as long as the whole-page view is open.
    EXPECT_TRUE(w.state().Preview); // the back-up waits meanwhile
    EXPECT_GE(w.frmPP()->pageCount(), 2);
    // The preview must lay out the same number of pages as the printed PDF.
    EXPECT_EQ(pdfPages(a.pdfPath), w.frmPP()->pageCount());
    w.frmPP()->closeButton()->click();
    // Closing the preview clears Preview and shows the text frame again.
    EXPECT_FALSE(w.state().Preview);
    EXPECT_TRUE(w.fraText()->isVisible());
}
