// The checker at its limits in the whole window: past a hundred open mistakes, answered from
// the keyboard in a real box, every key still reaches the page; a word of ten thousand letters
// is searched in modest memory at any depth.
#include "app/app_services.h"
#include "assistant/marking_styles.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "choices_app.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <sys/resource.h>

using qm::app::MainWindow;

namespace {

// The window with the boxes a writer sees, answered by the writer's next key.
struct WindowWithRealBoxes {
    qm::platform::QtDialogs boxes; // outlives the window that shows them
    qmtest::StartedApp app;
    QStringList told; // the text of each box, in order

    MainWindow& start(Qt::Key answer)
    {
        app.start(); // the first run, with its questions scripted
        app.window.reset();
        app.services = std::make_unique<qm::app::AppServices>(qm::app::AppServices{
            app.paths, *app.settings, boxes, *app.desktop,
            QStringLiteral("/opt/Quill mate/bin/quillmate"), nullptr, nullptr, false});
        app.window = std::make_unique<MainWindow>(*app.services);
        boxes.setParent(app.window.get());
        // The key goes where the keyboard is in the box: its default button.
        QObject::connect(&writer_, &QTimer::timeout, [this, answer] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            told << (label ? label->text() : box->windowTitle());
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, answer);
        });
        writer_.start(0);
        app.window->FormLoad(QString());
        return *app.window;
    }

private:
    QTimer writer_;
};

// The hundred-and-first mistake: the box comes once and the next space closes it. From then
// on every key reaches the page, and a word that goes unchecked only beeps.
TEST(CheckingLimits, PastAHundredMistakesEveryKeyReachesThePage)
{
    WindowWithRealBoxes real;
    MainWindow& w = real.start(Qt::Key_Space);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.RTB()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.RTB());
    real.told.clear();
    w.state().WordTot = 100; // a hundred mistakes not yet dealt with
    w.state().WordNum = 100;

    QTest::keyClicks(w.RTB(), "teh ");
    EXPECT_EQ(real.told, QStringList{"Too many mistakes - Please correct some!"});
    QTest::keyClicks(w.RTB(), "The children play wrod and ");
    EXPECT_EQ(w.RTB()->Text().toStdString(), "teh The children play wrod and ");
    EXPECT_EQ(real.told.size(), 1);
    EXPECT_EQ(w.state().WordTot, 100);
    // And the window has the keyboard again, in the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }, 5000));
    EXPECT_EQ(QApplication::focusWidget(), w.RTB());
}

// The most memory the process has taken so far, in bytes.
long peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

bool waitForSearches(qmtest::ChoicesApp& a)
{
    qm::assistant::SpellChecker& checker = a.checker();
    if (!checker.searching())
        return true;
    QSignalSpy finished(&checker, &qm::assistant::SpellChecker::searchesFinished);
    return finished.wait(120000);
}

// Ten thousand letters typed as one word, best guess first: at depth 0 it is searched (and
// nothing is near it), deeper it is not a real word. Either way the search ends and takes
// little memory; the next word is searched as ever.
TEST(CheckingLimits, ATenThousandLetterWordIsSearchedAtEveryDepth)
{
    qmtest::ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    ASSERT_TRUE(a.state().BestGuess);
    a.rtb().setFocus();
    // The ranking is read with the first search.
    a.type("teh ");
    ASSERT_TRUE(waitForSearches(a));
    ASSERT_TRUE(a.state().Text1.contains(QStringLiteral("*teh ")));

    QString word;
    while (word.size() < 10000)
        word += QStringLiteral("thechildrenplayinthesea");
    word.truncate(10000);
    for (const int depth : {0, 25}) {
        SCOPED_TRACE(depth);
        a.state().DEPTH = depth;
        a.dialogs().clearShown();
        const int start = static_cast<int>(a.text().size());
        {
            QTextCursor end(a.rtb().document());
            end.movePosition(QTextCursor::End);
            end.insertText(word);
        }
        a.rtb().SetSelStart(start + static_cast<int>(word.size()));
        const long before = peakMemory();
        a.type(" ");
        ASSERT_TRUE(waitForSearches(a));
        EXPECT_LT(peakMemory() - before, 200L * 1024 * 1024);
        if (depth == 0) {
            EXPECT_TRUE(a.state().Text1.contains(u'*' + word + QStringLiteral(" *")));
            EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(start + 5000)));
        } else {
            EXPECT_EQ(a.dialogs().messageTexts(), QStringList{word + " is not a real word!"});
            EXPECT_TRUE(qm::assistant::isLeftForLater(a.formatOf(start + 5000)));
        }
        a.type("becuase ");
        ASSERT_TRUE(waitForSearches(a));
        EXPECT_TRUE(a.state().Text1.endsWith(QStringLiteral("*becuase because ")) ||
                    a.state().Text1.contains(QStringLiteral("*becuase because ")));
        a.state().Text1 = QStringLiteral("*");
        a.state().WordTot = a.state().WordNum = 0;
    }
}

} // namespace
