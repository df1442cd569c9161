// The help window: its list of pages, Back, search, "Read this page aloud" with the program's
// voice lighting up each word, and pages with broken links or missing pictures.
#include "help/help_window.h"
#include "platform/audio_test_clock.h"
#include "platform/speaker.h"
#include "platform/speech_engine.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using qm::help::HelpWindow;

// A small book of our own in a temporary folder.
struct Book {
    // The folder path is built from home.path(), so home must be declared first: members are set
    // up in the order they are declared, and dir reads home.
    qmtest::TempHome home;
    QString dir = home.path() + "/Help";

    Book()
    {
        // Without the folder, each QFile::open in write() fails and the test stops there.
        QDir().mkpath(dir);
        // The contents page holds one link of each kind the link test follows: a page that exists,
        // one that does not, one outside the help, and a place further down the same page.
        write("index.html", "<html><head><title>List</title></head><body><h1>List</h1>"
                            "<p><a href=\"cats.html\">Cats</a></p>"
                            "<p><a href=\"gone.html\">Gone</a></p>"
                            "<p><a href=\"https://example.org/\">Away</a></p>"
                            "<p><a href=\"#end\">Down</a></p><p><a name=\"end\">End</a></p>"
                            "</body></html>");
        // The picture file is never written, so this page always has a missing picture; its link
        // goes back to the contents page.
        write("cats.html", "<html><head><title>Cats</title></head><body>"
                           "<p><img src=\"nothere.svg\" width=\"32\" height=\"32\"> A cat sat.</p>"
                           "<p><a href=\"index.html\">List</a></p></body></html>");
        // No page links here, so search is the only way to reach it; its six words are the ones
        // the reading test expects to see lit.
        write("dogs.html", "<html><head><title>Dogs</title></head><body><p>One dog ran to the "
                           "park.</p></body></html>");
    }
    void write(const QString& name, const QByteArray& html)
    {
        QFile f(dir + u'/' + name);
        // ASSERT_TRUE ends only write() on failure, not the Book constructor, so the next file is
        // still attempted.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    }
    QString index() const { return dir + "/index.html"; }
    // QFileInfo does not need the file to exist, so this also names the picture that was never
    // written.
    QString page(const QString& name) const { return QFileInfo(dir + u'/' + name).filePath(); }
};

TEST(HelpWindow, AMissingHelpFolderOpensNothing)
{
    // Empty parts give the window neither a speaker nor an engine.
    HelpWindow window({});
    EXPECT_FALSE(window.openBook("/nowhere/Help/index.html"));
    EXPECT_FALSE(window.isVisible());
}

TEST(HelpWindow, ABrokenLinkOrALinkOutOfTheHelpLeavesThePageAndSaysSo)
{
    Book book;
    HelpWindow window({});
    ASSERT_TRUE(window.openBook(book.index()));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.currentPage(), book.index());
    EXPECT_TRUE(window.labStatus()->isHidden());

    // A missing page leaves the current page in place and names the link as it was written.
    window.follow(QUrl("gone.html"));
    EXPECT_EQ(window.currentPage(), book.index());
    EXPECT_TRUE(window.labStatus()->isVisible());
    EXPECT_EQ(window.labStatus()->text(), "Sorry, the help page \"gone.html\" is missing.");

    // The second message replaces the first in the same label.
    window.follow(QUrl("https://example.org/"));
    EXPECT_EQ(window.currentPage(), book.index());
    EXPECT_EQ(window.labStatus()->text(), "That link leads out of the help, so it is not opened.");

    window.follow(QUrl("#end")); // a place on the same page
    EXPECT_EQ(window.currentPage(), book.index());

    // Reaching a real page hides the status label again.
    window.follow(QUrl("cats.html"));
    EXPECT_EQ(window.currentPage(), book.page("cats.html"));
    EXPECT_TRUE(window.labStatus()->isHidden());
}

TEST(HelpWindow, AMissingPictureShowsASquareAndIsNoted)
{
    Book book;
    HelpWindow window({});
    ASSERT_TRUE(window.openBook(book.index(), "cats.html"));
    // The browser is painted once before missingPictures() is read; the picture is reported by its
    // path in the help folder, not by its src as written.
    window.browser()->grab();
    ASSERT_EQ(window.browser()->missingPictures().size(), 1);
    EXPECT_EQ(window.browser()->missingPictures().first(), book.page("nothere.svg"));
    // The text next to the missing picture still shows.
    EXPECT_TRUE(window.browser()->toPlainText().contains("A cat sat."));
}

TEST(HelpWindow, AMissingPageAskedForShowsTheListWithANote)
{
    Book book;
    HelpWindow window({});
    // Asking for a missing page still opens the book; it falls back to the contents page with a
    // longer note.
    ASSERT_TRUE(window.openBook(book.index(), "nope.html"));
    EXPECT_EQ(window.currentPage(), book.index());
    EXPECT_EQ(window.labStatus()->text(),
              "Sorry, the help page \"nope.html\" is missing. Here is the list of pages.");
}

TEST(HelpWindow, BackAndContents)
{
    Book book;
    HelpWindow window({});
    ASSERT_TRUE(window.openBook(book.index()));
    // On the first page there is nothing to go back to, so Back is disabled.
    EXPECT_FALSE(window.cmdBack()->isEnabled());
    window.follow(QUrl("cats.html"));
    EXPECT_TRUE(window.cmdBack()->isEnabled());
    window.cmdBack()->click();
    EXPECT_EQ(window.currentPage(), book.index());
    window.follow(QUrl("cats.html"));
    window.cmdContents()->click();
    EXPECT_EQ(window.currentPage(), book.index());
}

TEST(HelpWindow, SearchListsThePagesWithTheWordAndBackReturns)
{
    Book book;
    HelpWindow window({});
    ASSERT_TRUE(window.openBook(book.index(), "cats.html"));
    // Upper case "DOG" finds "dog", so search ignores case; the results are not a page, so
    // currentPage() is empty.
    window.txtSearch()->setText("DOG");
    window.cmdSearch()->click();
    EXPECT_TRUE(window.currentPage().isEmpty());
    const QString shown = window.browser()->toPlainText();
    EXPECT_TRUE(shown.contains("Dogs"));
    EXPECT_FALSE(shown.contains("Cats"));
    // A found page opens from the list.
    window.follow(QUrl::fromLocalFile(book.page("dogs.html")));
    EXPECT_EQ(window.currentPage(), book.page("dogs.html"));

    window.search("giraffe");
    EXPECT_TRUE(window.browser()->toPlainText().contains("No page has the word giraffe."));
    // Back skips the "no page" results and returns to the last real page.
    window.cmdBack()->click();
    EXPECT_EQ(window.currentPage(), book.page("dogs.html"));
}

// The program's voice, as the window is given it: the engine itself.
class EngineSpeaker : public qm::platform::Speaker {
public:
    explicit EngineSpeaker(qm::platform::SpeechEngine& engine) : engine_(engine) {}
    void Speak(const QString& text) override { engine_.Speak(text); }
    void StopSpeech() override { engine_.StopSpeech(); }

private:
    // Only a reference is held; in VoiceRig the engine is declared before the speaker, so it
    // outlives it.
    qm::platform::SpeechEngine& engine_;
};

// Declaration order is the build order: clock, sink, engine, speaker, then window, which takes the
// last two; teardown runs in reverse, so the window goes first.
struct VoiceRig : ::testing::Test {
    Book book;
    qmtest::ManualClock clock;
    // With manual polling, sound moves only when the test drives it through playToEnd with the
    // clock.
    qm::platform::NullAudioSink sink{clock, qm::platform::NullAudioSink::Polling::Manual};
    qm::platform::SpeechEngine engine{sink};
    EngineSpeaker speaker{engine};
    // The window gets the speaker to speak through and the engine whose word events it lights.
    HelpWindow window{{&speaker, &engine}};
};

TEST_F(VoiceRig, ReadThisPageAloudLightsUpEachWordInTurn)
{
    ASSERT_TRUE(window.openBook(book.index(), "dogs.html"));
    EXPECT_EQ(window.cmdRead()->text(), "Read this page aloud");
    window.cmdRead()->click();
    EXPECT_TRUE(window.reading());
    EXPECT_EQ(window.cmdRead()->text(), "Stop reading");
    const QString text = window.browser()->toPlainText();
    QStringList lit;
    // Connected after the window: each word event has been shown when this runs.
    QObject::connect(&engine, &qm::platform::SpeechEngine::WordPosition, &window, [&] {
        // The pair holds offsets into the browser's plain text, e.g. (0, 3) for "One"; an empty
        // range means nothing is lit and is skipped.
        const auto [start, end] = window.litWords();
        if (end > start)
            lit << text.mid(start, end - start).trimmed();
    });
    ASSERT_TRUE(qmtest::playToEnd(engine, sink, clock));
    QCoreApplication::processEvents();
    // Every word was lit, in order (the engine may speak two short words as one).
    EXPECT_EQ(lit.join(u' ').split(u' '), QStringList({"One", "dog", "ran", "to", "the", "park"}));
    EXPECT_FALSE(window.reading());
    EXPECT_EQ(window.cmdRead()->text(), "Read this page aloud");
    // When reading ends, the lit range is back to empty.
    EXPECT_EQ(window.litWords(), std::make_pair(0, 0));
}

TEST_F(VoiceRig, StopReadingAndOtherSpeechLightNothing)
{
    ASSERT_TRUE(window.openBook(book.index(), "dogs.html"));
    window.readAloud();
    // While reading, the same button stops it.
    window.cmdRead()->click(); // "Stop reading"
    EXPECT_FALSE(window.reading());
    EXPECT_FALSE(engine.isSpeaking());

    // Someone else speaks after the page was started: their words are not the page's.
    window.readAloud();
    // The engine is shared, so other speech produces word events of its own that must not light
    // the page.
    engine.Speak("Something else entirely");
    ASSERT_TRUE(qmtest::playToEnd(engine, sink, clock, 20,
                                  [&] { EXPECT_EQ(window.litWords(), std::make_pair(0, 0)); }));

    // A new page stops the reading.
    window.readAloud();
    // Following a link while reading stops both the window's reading and the engine.
    window.follow(QUrl("index.html"));
    EXPECT_FALSE(window.reading());
    EXPECT_FALSE(engine.isSpeaking());
}

TEST(HelpWindow, WithoutAVoiceTheReadButtonIsOff)
{
    Book book;
    HelpWindow window({});
    ASSERT_TRUE(window.openBook(book.index()));
    // Without a voice, both the button and readAloud() do nothing.
    EXPECT_FALSE(window.cmdRead()->isEnabled());
    window.readAloud();
    EXPECT_FALSE(window.reading());
}

} // namespace
