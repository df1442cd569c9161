// The help pages as shipped: every page opens, every link leads to a page, every picture is
// there, every button has its page, and the full help reads easily.
#include "editor/toolbar.h"
#include "help/help_book.h"
#include "help/help_window.h"
#include "help/quick_tips.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdio>
#include <numeric>

namespace {

using qm::help::HelpWindow;

QString helpFolder()
{
    return QStringLiteral(QM_BUILD_SHARE_DIR "/Help");
}

// The links and pictures of the page shown.
struct PageParts {
    QStringList links;
    QStringList pictures;
};

PageParts partsOf(const QTextDocument& doc)
{
    PageParts parts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && !f.anchorHref().isEmpty())
                parts.links << f.anchorHref();
            if (f.isImageFormat())
                parts.pictures << f.toImageFormat().name();
        }
    }
    return parts;
}

// Opens every page of the book at index, follows every link on it and checks that no link is
// broken and no picture missing. Returns the pages reached from the list of pages.
QSet<QString> walkBook(const QString& index)
{
    HelpWindow window({});
    EXPECT_TRUE(window.openBook(index));
    QSet<QString> reached{QFileInfo(index).canonicalFilePath()};
    QStringList toVisit{QFileInfo(index).canonicalFilePath()};
    while (!toVisit.isEmpty()) {
        const QString page = toVisit.takeFirst();
        window.follow(QUrl::fromLocalFile(page));
        EXPECT_EQ(QFileInfo(window.currentPage()).canonicalFilePath(), page);
        window.browser()->grab(); // draws the page, so every picture is asked for
        EXPECT_TRUE(window.browser()->missingPictures().isEmpty())
            << page.toStdString() << ": "
            << window.browser()->missingPictures().join(u' ').toStdString();
        const PageParts parts = partsOf(*window.browser()->document());
        // Each page of the full help has the program's pictures beside its words.
        if (QFileInfo(page).absolutePath() == QFileInfo(helpFolder()).canonicalFilePath()) {
            EXPECT_FALSE(parts.pictures.isEmpty()) << page.toStdString() << " has no picture";
        }
        for (const QString& link : parts.links) {
            window.follow(QUrl::fromLocalFile(page)); // back on the page
            window.follow(QUrl(link));
            EXPECT_TRUE(window.labStatus()->isHidden())
                << page.toStdString() << " -> " << link.toStdString() << ": "
                << window.labStatus()->text().toStdString();
            const QString target = QFileInfo(window.currentPage()).canonicalFilePath();
            EXPECT_FALSE(target.isEmpty()) << link.toStdString();
            if (!reached.contains(target) && !target.isEmpty()) {
                reached.insert(target);
                toVisit << target;
            }
        }
    }
    return reached;
}

QStringList pagesIn(const QString& folder)
{
    QStringList files;
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files))
        files << f.canonicalFilePath();
    return files;
}

TEST(HelpPages, EveryPageOpensEveryLinkLeadsToAPageAndNoPictureIsMissing)
{
    const QSet<QString> reached = walkBook(qm::help::pages::fullHelpIndex(QM_BUILD_SHARE_DIR));
    // Every page of both books can be reached from the full help's list of pages.
    QStringList pages = pagesIn(helpFolder()) + pagesIn(helpFolder() + QStringLiteral("/trad"));
    const QSet<QString> tradReached = walkBook(qm::help::pages::tradHelpIndex(QM_BUILD_SHARE_DIR));
    for (const QString& page : pages)
        EXPECT_TRUE(reached.contains(page) || tradReached.contains(page)) << page.toStdString();
    const int full = int(pagesIn(helpFolder()).size());
    EXPECT_GE(full, 25);
    EXPECT_LE(full, 40);
}

TEST(HelpPages, EveryToolbarButtonAndControlHasItsOwnPage)
{
    using qm::editor::Toolbar;
    QStringList controls;
    for (int pos = 1; pos <= Toolbar::kPositions; ++pos) {
        const Toolbar::Position& p = Toolbar::position(pos);
        if (p.style != Toolbar::Style::Placeholder)
            controls << QString::fromLatin1(p.objectName);
    }
    controls << QStringLiteral("Combo1") << QStringLiteral("Combo2");
    EXPECT_EQ(controls.size(), 25); // 23 buttons and the two boxes
    for (const QString& c : controls)
        EXPECT_FALSE(qm::help::helpPageFor(c).isEmpty()) << c.toStdString();
    for (const QString& c : qm::help::controlsWithPages()) {
        const QString page = helpFolder() + u'/' + qm::help::helpPageFor(c);
        EXPECT_TRUE(QFileInfo(page).isFile()) << c.toStdString() << " -> " << page.toStdString();
    }
}

// Flesch-Kincaid grade: 0.39 words per sentence + 11.8 syllables per word - 15.59.
// Syllables: each run of the vowels a, e, i, o, u and y counts one; a final "e" that is not in
// "le" is silent when the word has another vowel run; every word has at least one. A sentence
// ends at ".", "!" or "?", and at the end of every paragraph, heading, list item or cell.
int syllables(const QString& word)
{
    static const QRegularExpression vowels(QStringLiteral("[aeiouy]+"));
    const QString w = word.toLower();
    int n = 0;
    for (auto it = vowels.globalMatch(w); it.hasNext(); it.next())
        ++n;
    if (w.endsWith(u'e') && !w.endsWith(QStringLiteral("le")) && n > 1)
        --n;
    return std::max(n, 1);
}

struct Reading {
    int sentences = 0;
    int words = 0;
    int syllables = 0;
    double grade() const { return 0.39 * words / sentences + 11.8 * syllables / words - 15.59; }
};

Reading readingOf(const QString& text)
{
    static const QRegularExpression ends(QStringLiteral("[.!?]+"));
    static const QRegularExpression wordPattern(
        QStringLiteral("[A-Za-z0-9']*[A-Za-z0-9][A-Za-z0-9']*"));
    Reading r;
    for (const QString& block : text.split(u'\n')) {
        for (const QString& sentence : block.split(ends)) {
            int words = 0;
            for (auto it = wordPattern.globalMatch(sentence); it.hasNext();) {
                ++words;
                r.syllables += syllables(it.next().captured());
            }
            if (words > 0) {
                ++r.sentences;
                r.words += words;
            }
        }
    }
    return r;
}

TEST(HelpPages, ScorerCountsAsItSays)
{
    EXPECT_EQ(syllables("cat"), 1);
    EXPECT_EQ(syllables("make"), 1);
    EXPECT_EQ(syllables("little"), 2);
    EXPECT_EQ(syllables("picture"), 2);
    EXPECT_EQ(syllables("Quillmate"), 2);
    EXPECT_EQ(syllables("the"), 1);
    const Reading r = readingOf(QStringLiteral("The cat sat. It is a little cat!\nHelp"));
    EXPECT_EQ(r.sentences, 3);
    EXPECT_EQ(r.words, 9);
    EXPECT_EQ(r.syllables, 10);
}

TEST(HelpPages, FullHelpReadsAtGradeFiveOrBelowAndFourOnAverage)
{
    std::vector<double> grades;
    for (const QString& page : pagesIn(helpFolder())) {
        QTextDocument doc;
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        doc.setHtml(QString::fromUtf8(f.readAll()));
        const Reading r = readingOf(doc.toPlainText());
        ASSERT_GT(r.words, 0) << page.toStdString();
        grades.push_back(r.grade());
        std::printf("%6.2f %4d words  %s\n", r.grade(), r.words,
                    qPrintable(QFileInfo(page).fileName()));
        EXPECT_LE(r.grade(), 5.0) << page.toStdString();
    }
    ASSERT_FALSE(grades.empty());
    const double mean = std::accumulate(grades.begin(), grades.end(), 0.0) / double(grades.size());
    std::printf("mean grade %.2f over %zu pages\n", mean, grades.size());
    EXPECT_LE(mean, 4.0);
}

TEST(HelpPages, QuickTipsAreFortyToSixtyShortLines)
{
    const qm::help::TipList list =
        qm::help::readTips(QStringLiteral(QM_BUILD_SHARE_DIR "/Files/Advice.txt"));
    EXPECT_TRUE(list.problem.isEmpty()) << list.problem.toStdString();
    EXPECT_GE(list.tips.size(), 40);
    EXPECT_LE(list.tips.size(), 60);
}

} // namespace
