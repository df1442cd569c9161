// The homophone panel and the word picture over the document, with the build's dictionaries:
// groups side by side, pictures or big words, endings, placement, pointing and clicking.
#include "assistant/homophone_panel.h"
#include "assistant/panel_pictures.h"
#include "assistant/pending_list.h"
#include "assistant/slot_label.h"
#include "assistant/word_picture.h"
#include "assistant_rig.h"
#include "spelling/data_cipher.h"
#include "spelling/homophone_hints.h"
#include "spelling/windows1252.h"
#include "spelling/word_store.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace qmtest;
using qm::assistant::HomophonePanel;
using qm::assistant::kQuestionSlot;
using qm::assistant::WordPicture;

namespace {

// Both accessors hand back panels held by the rig's choices object, so the references are valid
// only while that AssistantRig lives; every test builds its own rig.
HomophonePanel& homophones(AssistantRig& a)
{
    return a.choices().homophones();
}
WordPicture& picture(AssistantRig& a)
{
    return a.choices().wordPicture();
}

// A label counts as showing a picture only when it exists and holds a non-null pixmap, so a slot
// that fell back to printing the word as text returns false here.
bool showsPicture(QLabel* w)
{
    return w && !w->pixmap().isNull();
}

// Writes the bytes through the same enciphering writer real pictures use, as "<word>.qms" in the
// rig's picture folder, so a test can plant a file that is not a usable picture where a real one
// would be looked up.
void writePictureFile(AssistantRig& a, const QString& word, const std::string& bytes)
{
    qm::spelling::writeEncipheredFile(
        (a.pictureFolder() + u'/' + word + QStringLiteral(".qms")).toStdString(), bytes);
}

// A word store of these words, homophone lines and split list only.
std::shared_ptr<const qm::spelling::WordStore> storeWith(const std::vector<std::string>& words,
                                                         std::string warn, std::string half)
{
    using namespace qm::spelling;
    WordStore::Texts texts;
    // Every group from 1 to kGroupCount starts with a line break, so groups without words still
    // exist and each word line appended below begins on a fresh line.
    for (int g = 1; g <= kGroupCount; ++g)
        texts.WordGroups[g] = "\r\n";
    // Each word becomes a line "word ." in the group Targ gives for its lowercased first
    // character; for example "cells" adds "cells .\r\n" to the group chosen for 'c'.
    for (const std::string& w : words)
        texts.WordGroups[Targ(lowerCase1252(w[0]))] += w + " .\r\n";
    texts.Warn = std::move(warn);
    texts.Half = std::move(half);
    // The store is shared and const, so tests can assign it to the state's store and swap in
    // another one between cases, as the damaged-line test does.
    return std::make_shared<const WordStore>(std::move(texts));
}

} // namespace

TEST(HomophonePanel, AThreeWordGroupFillsFiveSlotsWithPicturesOrBigWords)
{
    AssistantRig a;
    // Only "there" gets a picture, so slot 3 shows it while "their" and "they're" must fall back
    // to their text in large type.
    a.addPicture("there");
    a.setText("there");
    a.setCaret(5);
    a.choices().ShowHomophones("there");

    ASSERT_TRUE(homophones(a).isUp());
    EXPECT_TRUE(a.choices().homophonePanelUp());
    EXPECT_TRUE(a.state().Caution);
    EXPECT_TRUE(a.state().Hom);
    EXPECT_FALSE(a.state().Moh);
    ASSERT_EQ(homophones(a).SlotCount(), 5);
    // Three words give five slots because a question-mark slot sits between each neighbouring
    // pair: their, ?, there, ?, they're.
    const QStringList expected = {"their", kQuestionSlot, "there", kQuestionSlot, "they're"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(homophones(a).slotWord(i), expected[i - 1]) << i;
        ASSERT_NE(homophones(a).slotWidget(i), nullptr) << i;
        EXPECT_TRUE(homophones(a).slotWidget(i)->isVisibleTo(&homophones(a))) << i;
    }
    // A picture where there is one, the word in large type where there is none.
    EXPECT_TRUE(showsPicture(homophones(a).slotWidget(3)));
    EXPECT_EQ(homophones(a).slotWidget(1)->text(), "their");
    EXPECT_EQ(homophones(a).slotWidget(5)->text(), "they're");
    // 14 points is the least size the test accepts for the large-type fallback.
    EXPECT_GE(homophones(a).slotWidget(1)->font().pointSizeF(), 14);
    EXPECT_TRUE(showsPicture(homophones(a).slotWidget(2))); // the question mark
    // Opening the panel must leave the caret where it was put, at the end of "there".
    EXPECT_EQ(a.rtb().SelStart(), 5);
}

TEST(HomophonePanel, AHomophoneTypedWithHomophoneHelpShowsItsGroup)
{
    AssistantRig a;
    a.state().Homo = true;
    a.type("over there ");
    ASSERT_TRUE(homophones(a).isUp());
    // The typed word lands in slot 3, the second word of the same group the first test lays out.
    EXPECT_EQ(homophones(a).slotWord(3), "there");
    // A click in the text closes it.
    a.click(2);
    EXPECT_FALSE(homophones(a).isUp());
}

TEST(HomophonePanel, TypingOnClosesIt)
{
    AssistantRig a;
    a.state().Homo = true;
    a.type("over there ");
    ASSERT_TRUE(homophones(a).isUp());
    // Any further key closes the panel, and the key still reaches the document, as the text check
    // shows.
    a.type("n");
    EXPECT_FALSE(homophones(a).isUp());
    EXPECT_EQ(a.text(), "over there n");
}

TEST(HomophonePanel, TheLoneIShowsTheGroupOfEye)
{
    AssistantRig a;
    a.type("i ");
    EXPECT_TRUE(a.text().startsWith("I"));
    ASSERT_TRUE(homophones(a).isUp());
    QStringList words;
    // Words stand on odd slots and question marks on even ones, so stepping by 2 from 1 collects
    // only the words.
    for (int i = 1; i <= homophones(a).SlotCount(); i += 2)
        words << homophones(a).slotWord(i);
    EXPECT_TRUE(words.contains("eye")) << words.join(u' ').toStdString();
}

TEST(HomophonePanel, ClickingASlotReplacesTheWordInOneUndoStep)
{
    AssistantRig a;
    a.setText("over there ");
    a.setCaret(11);
    a.choices().ShowHomophones("there");
    ASSERT_EQ(homophones(a).slotWord(1), "their");
    a.click(homophones(a).slotWidget(1));

    EXPECT_EQ(a.text(), "over their ");
    EXPECT_FALSE(homophones(a).isUp());
    // A single undo bringing back the whole old text shows that the replacement was made as one
    // undo step.
    a.rtb().document()->undo();
    EXPECT_EQ(a.text(), "over there ");
}

TEST(HomophonePanel, PointingSaysTheWordOnce)
{
    AssistantRig a;
    a.setText("there");
    a.setCaret(5);
    a.choices().ShowHomophones("there");
    a.point(homophones(a).slotWidget(5));
    a.point(homophones(a).slotWidget(5));
    // Two points at the same slot speak once and the question-mark slot speaks nothing, so the log
    // must hold exactly one "they're".
    a.point(homophones(a).slotWidget(2)); // the question mark is silent
    EXPECT_EQ(a.log.spoken, QStringList{"they're"});
}

TEST(HomophonePanel, AnEndingGoesUnderEachSoundAlikeThatTakesIt)
{
    AssistantRig a;
    // The Warn text makes cel, cell and sell one group, filling slots 1, 3 and 5; the Half text
    // lists cells and sells between #-marked lines of their bases.
    a.state().store =
        storeWith({"cell", "cells", "sell", "sells", "cel"}, "\r\n cel cell sell \r\n",
                  "\r\n#cell\r\ncells\r\n#cell\r\n#sell\r\nsells\r\n#sell\r\n");
    a.setText("cells ");
    a.setCaret(6);
    a.choices().ShowHomophones("cells");
    ASSERT_TRUE(homophones(a).isUp());
    ASSERT_EQ(homophones(a).SlotCount(), 5);
    // The store holds no "cels", so slot 1 gets no ending label, while cell and sell each show
    // "s".
    EXPECT_EQ(homophones(a).endingLabel(1), nullptr); // "cels" is no word
    ASSERT_NE(homophones(a).endingLabel(3), nullptr);
    EXPECT_EQ(homophones(a).endingLabel(3)->text(), "s");
    ASSERT_NE(homophones(a).endingLabel(5), nullptr);
    EXPECT_EQ(homophones(a).endingLabel(5)->text(), "s");

    // A click puts in the word with its ending.
    a.click(homophones(a).slotWidget(5));
    // Clicking slot 5 puts in "sell" plus its ending, replacing "cells" with "sells".
    EXPECT_EQ(a.text(), "sells ");
}

TEST(HomophonePanel, ClearingThePanelClearsEverySlot)
{
    AssistantRig a;
    a.setText("there");
    a.setCaret(5);
    a.choices().ShowHomophones("there");
    ASSERT_EQ(homophones(a).SlotCount(), 5);
    a.choices().closeHomophonePanel();
    EXPECT_FALSE(homophones(a).isUp());
    // Closing empties the slot table at once, so the count is 0 and every slot lookup gives null.
    EXPECT_EQ(homophones(a).SlotCount(), 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(homophones(a).slotWidget(i), nullptr);
    // The slot widgets go away through deferred deletion, so the posted DeferredDelete events are
    // sent first; only then can the child search find none.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(homophones(a).findChildren<qm::assistant::SlotLabel*>().isEmpty());
}

TEST(HomophonePanel, AGroupLargerThanTheSlotsShowsTheFirstTenAndSaysThereAreMore)
{
    AssistantRig a;
    // Twelve letters form one group, but only ten words are laid out: ten words plus nine question
    // marks between them make 19 slots, the last one "j", and the note counts the two left out, k
    // and l.
    a.state().store = storeWith({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
                                "\r\n a b c d e f g h i j k l \r\n", "\r\n");
    a.setText("c");
    a.setCaret(1);
    a.choices().ShowHomophones("c");
    EXPECT_EQ(homophones(a).SlotCount(), 19);
    EXPECT_EQ(homophones(a).slotWord(19), "j");
    EXPECT_TRUE(homophones(a).moreNote()->isVisibleTo(&homophones(a)));
    EXPECT_EQ(homophones(a).moreNote()->text(), "and 2 more");
    // However many slots there are, the panel must still fit within the form's width.
    EXPECT_LE(homophones(a).width(), a.form().width());
}

TEST(HomophonePanel, AFontSizeOfZeroOrLessStillPlacesThePanel)
{
    for (double size : {0.0, -4.0}) {
        AssistantRig a;
        // KeepSz of 0 and -4 checks that placement copes with a non-positive font size: the panel
        // needs some width, and its top must lie below one panel height above the form and above
        // the form's bottom edge.
        a.state().KeepSz = size;
        a.setText("there");
        a.setCaret(5);
        a.choices().ShowHomophones("there");
        ASSERT_TRUE(homophones(a).isUp()) << size;
        EXPECT_GT(homophones(a).width(), 0) << size;
        EXPECT_GT(homophones(a).y(), -homophones(a).height()) << size;
        EXPECT_LT(homophones(a).y(), a.form().height()) << size;
    }
}

TEST(HomophonePanel, AnUnreadablePictureShowsTheWordInstead)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"not a picture", "hello, this is text"}, {"truncated", "\x89PNG\r\n\x1a\n\0\0"}};
    // Plain text and a truncated file both fail to load as a picture for "their", so slot 1 must
    // fall back to showing the word.
    for (const Case& c : cases) {
        AssistantRig a;
        writePictureFile(a, "their", c.bytes);
        a.setText("there");
        a.setCaret(5);
        a.choices().ShowHomophones("there");
        ASSERT_NE(homophones(a).slotWidget(1), nullptr) << c.name;
        EXPECT_EQ(homophones(a).slotWidget(1)->text(), "their") << c.name;
    }
}

namespace {

// The hints the build ships, read as the window reads them at start.
void useShippedHints(AssistantRig& a)
{
    std::string error;
    // The hints come from Files/Hints.txt in the build's share folder; if loading fails, error
    // carries the reason into the failure message.
    auto hints = qm::spelling::HomophoneHints::load(
        (qmtest::buildShareDir() + QStringLiteral("/Files/Hints.txt")).toStdString(), error);
    // Being inside a void helper, this ASSERT ends only the helper; the calling test goes on.
    ASSERT_TRUE(hints) << error;
    a.state().hints = std::make_shared<const qm::spelling::HomophoneHints>(std::move(*hints));
    // Loading hints is not enough to show them; HomHints must be on too, as the switched-off test
    // confirms.
    a.state().HomHints = true;
}

} // namespace

TEST(HomophonePanel, EachWordHasItsHintUnderItAndSaidAfterIt)
{
    AssistantRig a;
    useShippedHints(a);
    a.state().All = true;
    a.log.recordings["their"] = "/rec/their.mp3";
    a.addPicture("there");
    a.setText("there");
    a.setCaret(5);
    a.choices().ShowHomophones("there");
    ASSERT_EQ(homophones(a).SlotCount(), 5);

    // Even slots are question marks and get no hint label; each word slot carries its own hint.
    const QStringList hints = {"belongs to them", "", "in that place", "", "they are"};
    for (int i = 1; i <= 5; ++i) {
        QLabel* hint = homophones(a).hintLabel(i);
        if (hints[i - 1].isEmpty()) {
            EXPECT_EQ(hint, nullptr) << i;
            continue;
        }
        ASSERT_NE(hint, nullptr) << i;
        EXPECT_EQ(hint->text(), hints[i - 1]) << i;
        // Under its own slot, wholly inside the panel, in type big enough to read.
        const QRect slot = homophones(a).slotWidget(i)->geometry();
        EXPECT_GT(hint->y(), slot.bottom() - 1) << i;
        EXPECT_EQ(hint->x(), slot.x()) << i;
        EXPECT_LE(hint->geometry().bottom(), homophones(a).height()) << i;
        EXPECT_TRUE(hint->isVisibleTo(&homophones(a))) << i;
        EXPECT_GE(hint->font().pointSizeF(), 8) << i;
        EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << i;
    }

    // Said after the word: by the voice, or after the word's own recording.
    a.point(homophones(a).slotWidget(3));
    // Slot 3 ("there") has no recording, so the voice says the word and hint joined by ". "; slot
    // 1 ("their") has a recording, which is played, and only its hint is spoken.
    a.point(homophones(a).slotWidget(1));
    EXPECT_EQ(a.log.spoken, (QStringList{"there. in that place", "belongs to them"}));
    EXPECT_EQ(a.log.played, QStringList{"/rec/their.mp3"});
}

TEST(HomophonePanel, WithHintsSwitchedOffTheWordsStandAlone)
{
    AssistantRig a;
    useShippedHints(a);
    a.state().HomHints = false;
    a.state().All = true;
    a.setText("there");
    a.setCaret(5);
    a.choices().ShowHomophones("there");
    ASSERT_EQ(homophones(a).SlotCount(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(homophones(a).hintLabel(i), nullptr) << i;
    a.point(homophones(a).slotWidget(3));
    // With HomHints off, no slot gets a hint label and pointing speaks just the word.
    EXPECT_EQ(a.log.spoken, QStringList{"there"});
}

TEST(HomophonePanel, ADamagedGroupLineLeavesOutUnknownWordsAndOverlongLinesShowNothing)
{
    AssistantRig a;
    // A line of more than 500 characters is the over-long case; its expected result is an empty
    // panel.
    const std::string longLine = " cell " + std::string(500, 'q') + " sell ";
    struct Case {
        const char* name;
        std::string warn;
        QStringList expected;
    } cases[] = {
        {"unknown word", "\r\n cell zzqx sell \r\n", {"cell", kQuestionSlot, "sell"}},
        {"only unknown mates", "\r\n cell zzqx \r\n", {}},
        {"over-long line", "\r\n" + longLine + "\r\n", {}},
        {"empty lines", "\r\n\r\n\r\n cell sell \r\n\r\n", {"cell", kQuestionSlot, "sell"}},
    };
    for (const Case& c : cases) {
        // One rig serves every case; each case swaps in a fresh store, and the panel is closed at
        // the end so the next case starts with none showing.
        a.state().store = storeWith({"cell", "sell"}, c.warn, "\r\n");
        a.setText("cell");
        a.setCaret(4);
        a.choices().ShowHomophones("cell");
        QStringList shown;
        for (int i = 1; i <= homophones(a).SlotCount(); ++i)
            shown << homophones(a).slotWord(i);
        EXPECT_EQ(shown, c.expected) << c.name;
        // The panel is up exactly when slots were expected, so a group left with only the typed
        // word never opens it.
        EXPECT_EQ(homophones(a).isUp(), !c.expected.isEmpty()) << c.name;
        a.choices().closeHomophonePanel();
    }
}

TEST(HomophoneHints, EveryShippedHintBelongsToAWordOfAHomophoneGroup)
{
    QFile list(QStringLiteral(QM_TEST_SOURCE_DIR "/../data/homophone-hints.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    std::vector<qm::spelling::HintProblem> problems;
    // Each problem the parser reports fails the test with its line and reason, and the lines it
    // returns are still checked below.
    const auto lines = qm::spelling::parseHintLines(list.readAll().toStdString(), problems);
    for (const auto& p : problems)
        ADD_FAILURE() << "line " << p.line << ": " << p.reason;

    AssistantRig a;
    useShippedHints(a);
    int words = 0;
    for (const auto& line : lines) {
        // The hint table is looked up by the lowercased word, while the group lookup below uses
        // the spelling from the list.
        const std::string lower = qm::spelling::toLower1252(line.word);
        // As the list spells it: "I" stands in its group with a capital.
        const auto group = qm::assistant::homophoneGroup(*a.state().store, line.word);
        EXPECT_FALSE(group.empty()) << line.word;
        // The hint tells the word apart: it never names the word or a sound-alike.
        for (const std::string& mate : group) {
            const QString hint = QString::fromStdString(line.hint);
            // The mate is escaped and wrapped in word boundaries, matching case-insensitively, so
            // "their" inside a longer word does not count but "Their" as a word does.
            EXPECT_FALSE(hint.contains(QRegularExpression(
                QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(
                    QString::fromStdString(mate))), QRegularExpression::CaseInsensitiveOption)))
                << line.word << ": " << line.hint;
        }
        // The build shipped it as written.
        EXPECT_EQ(a.state().hints->hint(lower), line.hint) << line.word;
        ++words;
    }
    // At least 400 hints, and the shipped table holds exactly as many entries as the list has
    // lines, so the build neither added nor dropped any.
    EXPECT_GE(words, 400);
    EXPECT_EQ(a.state().hints->size(), std::size_t(words));
}

TEST(WordPicture, AnInflectedWordShowsItsBasesPictureWithTheEnding)
{
    AssistantRig a;
    a.addPicture("dog");
    a.setText("dogs");
    a.setCaret(4);
    ASSERT_TRUE(a.choices().ShowWordPicture("dogs"));
    EXPECT_TRUE(a.choices().pictureShowing());
    // Only "dog" has a picture, so showing "dogs" records the base in lexo and shows the remaining
    // "s" as a visible suffix.
    EXPECT_EQ(a.state().lexo, "dog");
    EXPECT_TRUE(showsPicture(picture(a).imgLogo()));
    EXPECT_EQ(picture(a).txtSuffix()->text(), "s");
    EXPECT_TRUE(picture(a).txtSuffix()->isVisibleTo(&picture(a)));
}

TEST(WordPicture, AKnownWordTypedAtTheEndShowsItsPictureWhenFullHelpIsOn)
{
    AssistantRig a;
    a.addPicture("dog");
    a.state().FullH = true;
    a.type("dog ");
    EXPECT_TRUE(picture(a).isVisible());
    EXPECT_EQ(a.state().lexo, "dog");
    // A key hides it again.
    a.type("x");
    // The next key hides the picture again.
    EXPECT_FALSE(picture(a).isVisible());
}

TEST(WordPicture, ARecordedWordWithoutAPictureShowsTheSoundPictureSilently)
{
    AssistantRig a;
    a.log.recordings["then"] = "/rec/then.mp3";
    a.state().All = true;
    a.setText("then");
    a.setCaret(4);
    ASSERT_TRUE(a.choices().ShowWordPicture("then"));
    EXPECT_TRUE(picture(a).isVisible());
    EXPECT_TRUE(showsPicture(picture(a).imgLogo()));
    EXPECT_TRUE(a.log.spoken.isEmpty());
    // A recording alone makes the sound picture appear, but nothing is spoken or played until it
    // is pointed at.
    EXPECT_TRUE(a.log.played.isEmpty());
    // Pointing plays the recording.
    a.point(picture(a).imgLogo());
    EXPECT_EQ(a.log.played, QStringList{"/rec/then.mp3"});
}

TEST(WordPicture, WithSpeakAllAndNoRecordingTheWordIsSpokenAsTyped)
{
    AssistantRig a;
    a.addPicture("dog");
    a.state().All = true;
    a.setText("dogs");
    a.setCaret(4);
    ASSERT_TRUE(a.choices().ShowWordPicture("dogs"));
    // With All on and no recording, the voice says the word as typed, "dogs", not its base "dog".
    EXPECT_EQ(a.log.spoken, QStringList{"dogs"});
}

TEST(WordPicture, AWordWithNeitherPictureNorRecordingShowsNothing)
{
    AssistantRig a;
    a.setText("then");
    a.setCaret(4);
    // With neither a picture nor a recording, ShowWordPicture returns false and nothing appears.
    EXPECT_FALSE(a.choices().ShowWordPicture("then"));
    EXPECT_FALSE(picture(a).isVisible());
}

TEST(WordPicture, APictureThatWouldFallBelowTheWindowGoesAboveTheCaretLine)
{
    AssistantRig a;
    a.addPicture("dog");
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("line\n");
    text += QStringLiteral("dog");
    a.setText(text);
    a.setCaret(int(text.size()));
    // Sixty lines push the final "dog" near the bottom; caretLine is the caret's y in form
    // coordinates, and the picture must end at or above it while its top stays inside the form.
    const int caretLine = a.rtb().mapTo(&a.form(), a.rtb().CaretPos()).y();
    ASSERT_TRUE(a.choices().ShowWordPicture("dog"));
    EXPECT_LE(picture(a).geometry().bottom(), caretLine);
    EXPECT_GE(picture(a).y(), 0);

    // Near the top it goes below the line.
    a.setCaret(0);
    ASSERT_TRUE(a.choices().ShowWordPicture("dog"));
    EXPECT_GT(picture(a).y(), a.rtb().mapTo(&a.form(), a.rtb().CaretPos()).y());
}

TEST(WordPicture, ClickingThePictureHidesIt)
{
    AssistantRig a;
    a.addPicture("dog");
    a.setText("dog");
    a.setCaret(3);
    ASSERT_TRUE(a.choices().ShowWordPicture("dog"));
    a.click(picture(a).imgLogo());
    EXPECT_FALSE(picture(a).isVisible());
}

TEST(WordPictures, EveryListedWordHasAPictureThatDecodes)
{
    QFile list(QStringLiteral(QM_TEST_SOURCE_DIR "/../data/pictures.tsv"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    const qm::assistant::PanelPictures shipped({qmtest::buildShareDir() + QStringLiteral("/Gra")});
    int words = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Blank lines and lines starting with # are skipped above; the word is the first
        // tab-separated field, loaded from the shipped Gra folder.
        const QString word = line.section(u'\t', 0, 0);
        ++words;
        const QPixmap picture = shipped.load(word);
        EXPECT_FALSE(picture.isNull()) << word.toStdString();
        // A white card, not a blank one: the emoji was drawn.
        const QImage image = picture.toImage();
        // The pixel at (2, 2) must be white, showing the card's background is present.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << word.toStdString();
        // Every fifth pixel each way is sampled, and more than one sample in fifty must be
        // non-white; a 120 by 80 image would give 24 × 16 = 384 samples and need at least 8 drawn.
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 5)
            for (int x = 0; x < image.width(); x += 5)
                drawn += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(drawn, (image.width() / 5) * (image.height() / 5) / 50) << word.toStdString();
    }
    EXPECT_GE(words, 400);
}

// Not a check: draws the pictures of the two panels for the documentation, into the folder
// named by QM_SCREENSHOT_DIR. Run with --gtest_also_run_disabled_tests.
TEST(HomophonePanel, DISABLED_Screenshots)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    // The folder comes from QM_SCREENSHOT_DIR, and the run fails at once when it is unset or
    // empty.
    ASSERT_FALSE(folder.isEmpty());
    {
        // Each picture has its own rig in its own block, so the first window is destroyed before
        // the second is built.
        AssistantRig a;
        useShippedHints(a);
        a.form().resize(1000, 640);
        a.type("I put it over there ");
        a.choices().ShowHomophones("there");
        QApplication::processEvents();
        ASSERT_TRUE(a.form().grab().save(folder + "/homophones-there.png"));
    }
    {
        AssistantRig a;
        a.form().resize(1000, 640);
        a.state().FullH = true;
        a.type("The dogs ");
        QApplication::processEvents();
        // Typing "The dogs " with FullH on must itself raise the picture before the form is
        // grabbed.
        ASSERT_TRUE(picture(a).isVisible());
        ASSERT_TRUE(a.form().grab().save(folder + "/word-picture-dogs.png"));
    }
}
