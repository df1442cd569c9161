// "Best guess first": its setting and switch, and the order of the suggestions the checker
// leaves for the panel, with the switch on (the ranking layer's order) and off (the search's).
#include "assistant/assistant_settings.h"
#include "assistant/best_guess.h"
#include "assistant/slot_label.h"
#include "assistant/suggestions_panel.h"
#include "assistant_rig.h"
#include "spelling/candidate_search.h"
#include "spelling/short_list.h"
#include "spelling/suggestion_ranker.h"
#include "spelling/word_frequencies.h"
#include "spelling/word_pairs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace qmtest;
using namespace qm::spelling;

namespace {

// The suggestions the checker left for `word`, in order.
QStringList pendingFor(const QString& text1, const QString& word)
{
    // Finds the block "*word " and reads up to the next '*'. For example, "*teh the ten*" gives
    // ["the", "ten"]. If no '*' follows, indexOf returns -1, so mid gets a negative length and
    // reads to the end.
    const QString head = QStringLiteral("*") + word + u' ';
    qsizetype at = text1.indexOf(head);
    // A marker that cannot equal any list, so a missing block fails the comparison visibly.
    if (at < 0)
        return {QStringLiteral("<no block>")};
    at += head.size();
    return text1.mid(at, text1.indexOf(u'*', at) - at).split(u' ', Qt::SkipEmptyParts);
}

QStringList listOf(const std::vector<std::string>& words)
{
    QStringList out;
    for (const std::string& w : words)
        out << QString::fromStdString(w);
    return out;
}

// The search's own list for a word, as the checker runs it (no time limit in the rig).
std::vector<std::string> engineList(AssistantRig& a, const std::string& word, bool deep = false)
{
    // Uses the checker's inputs: the rig's store and personal list, and kDeepSearchDepth for a
    // deep search or the rig's DEPTH of 25 otherwise. The optional last argument is given no
    // value.
    SteadySearchClock clock;
    return searchCandidates({word, deep ? kDeepSearchDepth : a.state().DEPTH, deep},
                            a.state().store, a.state().User, clock, std::nullopt)
        .suggestions;
}

// A small frequency table in a folder of its own.
struct SmallTable {
    // Declared before file, because file's initializer reads dir.path() and members are built in
    // declaration order.
    QTemporaryDir dir;
    std::filesystem::path file =
        std::filesystem::path(dir.path().toStdString()) / "Frequencies.txt";
    SmallTable()
    {
        // Six words, among them school, schools and skull, the candidates the skool tests look
        // for.
        std::ofstream(file, std::ios::binary) << WordFrequencies::text({{"the", 10, 1500000},
                                                                        {"ten", 10, 30000},
                                                                        {"tea", 10, 9000},
                                                                        {"school", 10, 40000},
                                                                        {"schools", 10, 5000},
                                                                        {"skull", 35, 900}});
    }
};

// With no stored value the switch loads as on. "False" and "0" load as off, and "True" as on.
TEST(BestGuess, OnForANewWriterAndAsTheWriterLeftIt)
{
    AssistantRig a;
    qm::assistant::loadSearchSettings(a.settings(), a.state());
    EXPECT_TRUE(a.state().BestGuess);
    // Each stored text is written and loaded again on the same rig, so each result comes from that
    // text alone.
    for (const auto& [stored, on] : {std::pair{"False", false}, {"True", true}, {"0", false}}) {
        a.settings().WriteSetting(qm::assistant::settings::BestGuess, QString::fromLatin1(stored));
        qm::assistant::loadSearchSettings(a.settings(), a.state());
        EXPECT_EQ(a.state().BestGuess, on) << stored;
    }
}

TEST(BestGuess, TheSwitchShowsAndKeepsTheChoice)
{
    AssistantRig a;
    a.state().BestGuess = true;
    qm::assistant::SlotLabel& sw = a.choices().labBestGuess();
    sw.show();
    EXPECT_EQ(sw.text(), QStringLiteral("Best guess first - Yes"));
    // Each click flips the switch, renews the label and writes "True" or "False" to the settings
    // file.
    AssistantRig::click(&sw);
    EXPECT_FALSE(a.state().BestGuess);
    EXPECT_EQ(sw.text(), QStringLiteral("Best guess first - No"));
    EXPECT_EQ(a.setting(qm::assistant::settings::BestGuess), QStringLiteral("False"));
    AssistantRig::click(&sw);
    EXPECT_TRUE(a.state().BestGuess);
    EXPECT_EQ(a.setting(qm::assistant::settings::BestGuess), QStringLiteral("True"));
}

TEST(BestGuess, OffGivesExactlyTheSearchsList)
{
    AssistantRig a;
    SmallTable table;
    // The ranking data is there, so an unchanged list shows the switch is what keeps it from being
    // used.
    a.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(table.file);
    a.state().BestGuess = false;
    a.type(QStringLiteral("teh "));
    ASSERT_TRUE(a.waitForSearches());
    // Both sides run the same search, so any reordering or cut by the ranking would show as a
    // difference.
    EXPECT_EQ(pendingFor(a.state().Text1, QStringLiteral("teh")), listOf(engineList(a, "teh")));
}

TEST(BestGuess, OnGivesTheRankingsShortList)
{
    AssistantRig a;
    SmallTable table;
    a.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(table.file);
    a.state().BestGuess = true;
    a.type(QStringLiteral("skool "));
    ASSERT_TRUE(a.waitForSearches());

    std::string error;
    const RankingData data(*WordFrequencies::load(table.file, error));
    const std::vector<std::string> engine = engineList(a, "skool");
    // With 12 or fewer candidates the short list could equal the whole ranking and prove nothing
    // about the cut.
    ASSERT_GT(engine.size(), 12u); // long enough for the cut to matter
    const QStringList ranked = listOf(rankSuggestions("skool", engine, data));
    const QStringList pending = pendingFor(a.state().Text1, QStringLiteral("skool"));
    // At most three pages of words, never fewer than the search's own first page, and the
    // ranking's best words in the ranking's order.
    EXPECT_LE(pending.size(), 12);
    // The floor is the search's first page of four, or the whole list when it is shorter.
    EXPECT_GE(pending.size(), std::min<qsizetype>(4, static_cast<qsizetype>(engine.size())));
    // The pending list is a prefix of the full ranking, so no word is moved out of rank order.
    EXPECT_EQ(pending, ranked.mid(0, pending.size()));
    // The pending list is exactly what cutToShortList keeps of the scored ranking, whatever its
    // length.
    EXPECT_EQ(pending, listOf(wordsOf(cutToShortList(rankScored("skool", engine, data)))));
    EXPECT_EQ(pending.value(0), QStringLiteral("school"));

    // The panel's first page is the ranking's first four.
    a.openPanel(QStringLiteral("skool"));
    ASSERT_TRUE(a.panel().isUp());
    // Slot k shows the ranking's word at index k - 1.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(a.panel().slotWord(k), ranked.value(k - 1)) << k;
}

TEST(BestGuess, AMissingOrCorruptTableKeepsTheSearchsOrder)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // A file the loader turns down, set beside a file that is not there at all.
    std::ofstream(folder / "corrupt.txt", std::ios::binary)
        << "quillmate word frequencies 1\nthe\tten\t5\n";
    // A fresh rig for each file, so one failed load cannot carry into the other.
    for (const char* name : {"missing.txt", "corrupt.txt"}) {
        AssistantRig a;
        a.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(folder / name);
        a.state().BestGuess = true;
        a.type(QStringLiteral("teh "));
        ASSERT_TRUE(a.waitForSearches());
        EXPECT_EQ(pendingFor(a.state().Text1, QStringLiteral("teh")), listOf(engineList(a, "teh")))
            << name;
        // After a failed load, the data holds no table, and the search's order is used unchanged.
        EXPECT_EQ(a.state().bestGuessData->get(), nullptr);
    }
}

TEST(BestGuess, TheWordBeforeTheMistakeOrdersItsSuggestions)
{
    AssistantRig a;
    const std::filesystem::path files = a.paths().programFiles().toStdString();
    // The test needs the real tables in the program files, so it is skipped when the build has
    // none.
    if (!std::filesystem::exists(files / kFrequencyTableFile) ||
        !std::filesystem::exists(files / kWordPairsFile))
        GTEST_SKIP() << "built without the word frequencies or pairs";
    struct Case {
        QString text;
        QString first;
    };
    // The same mistake alone, after a word that goes with what was meant, and after a full
    // stop, where the word before does not count.
    const Case cases[] = {
        {QStringLiteral("siter "), QStringLiteral("sitter")},
        {QStringLiteral("I love my siter "), QStringLiteral("sister")},
        {QStringLiteral("I love my. siter "), QStringLiteral("sitter")},
    };
    for (const Case& c : cases) {
        // Each case has its own rig, so the text and pending list of one case never reach the
        // next.
        AssistantRig b;
        b.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(
            files / kFrequencyTableFile, files / kWordPairsFile);
        b.state().BestGuess = true;
        b.type(c.text);
        ASSERT_TRUE(b.waitForSearches());
        EXPECT_EQ(pendingFor(b.state().Text1, QStringLiteral("siter")).value(0), c.first)
            << c.text.toStdString();
    }

    // A deep search of the word goes by the word before it too.
    AssistantRig d;
    d.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(
        files / kFrequencyTableFile, files / kWordPairsFile);
    d.state().BestGuess = true;
    // The rig is cleared, and "sitter" is given as the only pending candidate. A panel opened that
    // way starts from this seeded list, not from a search.
    d.reset();
    d.setText(QStringLiteral("I love my siter"));
    d.mistake(QStringLiteral("siter"), {QStringLiteral("sitter")});
    d.openPanel(QStringLiteral("siter"));
    // Clicking the panel's second slot brings up What Now?, as the next line checks.
    AssistantRig::click(d.slot(2));
    ASSERT_TRUE(d.whatNow().isUp());
    // The deep search is asked for through What Now?, and the panel comes back with its results.
    AssistantRig::click(d.whatNow().choice(QStringLiteral("labLkLevel")));
    ASSERT_TRUE(d.panel().isUp());
    EXPECT_EQ(d.panel().slotWord(1), QStringLiteral("sister"));
}

TEST(BestGuess, WithoutTheWordPairsTheRankingGoesOn)
{
    AssistantRig a;
    SmallTable table;
    // The frequency table is real, but the pairs file does not exist.
    a.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(
        table.file, table.file.parent_path() / "missing-pairs.txt");
    a.state().BestGuess = true;
    // "the" comes before the mistake, so the pairs would be consulted if they had loaded.
    a.type(QStringLiteral("the skool "));
    ASSERT_TRUE(a.waitForSearches());
    EXPECT_EQ(pendingFor(a.state().Text1, QStringLiteral("skool")).value(0),
              QStringLiteral("school"));
    ASSERT_NE(a.state().bestGuessData->get(), nullptr);
    // The table loaded but the pairs did not, and the ranking ran without them.
    EXPECT_EQ(a.state().bestGuessData->get()->pairs(), nullptr);
}

TEST(BestGuess, DeepSearchIsRankedToo)
{
    AssistantRig a;
    SmallTable table;
    a.state().bestGuessData = std::make_shared<qm::assistant::BestGuessData>(table.file);
    a.state().BestGuess = true;
    a.reset();
    a.setText(QStringLiteral("the skool bus"));
    // "skull" is the seeded candidate, so "school" in slot 1 can only come from the deep search
    // and its ranking.
    a.mistake(QStringLiteral("skool"), {QStringLiteral("skull")});
    a.openPanel(QStringLiteral("skool"));
    AssistantRig::click(a.slot(2));
    ASSERT_TRUE(a.whatNow().isUp());
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labLkLevel")));
    ASSERT_TRUE(a.panel().isUp());
    EXPECT_EQ(a.panel().slotWord(1), QStringLiteral("school"));
    // The deep search's list is cut to the short list too.
    std::string error;
    const RankingData data(*WordFrequencies::load(table.file, error));
    const QStringList pending = pendingFor(a.state().Text1, QStringLiteral("skool"));
    EXPECT_EQ(
        pending,
        listOf(wordsOf(cutToShortList(rankScored("skool", engineList(a, "skool", true), data)))));
    EXPECT_LE(pending.size(), 12);
}

} // namespace
