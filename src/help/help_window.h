#pragma once

#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::platform {
class Speaker;
class SpeechEngine;
} // namespace qm::platform

namespace qm::help {

// The program's voice as the help reads a page: what says the text, and the engine whose word
// events show which word is being heard. Either may be missing (no voice; no highlighting).
struct HelpVoice {
    platform::Speaker* speaker = nullptr;
    platform::SpeechEngine* engine = nullptr;
};

// The page itself: an HTML page with its pictures. Pictures are drawn from their SVG or image
// files; one that is missing or cannot be read shows a plain "missing picture" square instead,
// and its name is kept so it can be reported.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

    // Pictures asked for since the last page was shown that could not be drawn (full paths).
    const QStringList& missingPictures() const { return missing_; }

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QStringList missing_;
};

// The help window: one page at a time, with the list of pages ("Contents"), "Back", a search
// over the book's pages and "Read this page aloud", which reads the page with the program's
// voice and lights up each word as it is heard. A link to a page that is missing, or one that
// leads out of the help, leaves the page as it is and says so under the buttons.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(HelpVoice voice, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows page of the book whose list of pages is index (a page next to it; empty: the list
    // itself), and brings the window up. False, and nothing shown, when index does not exist;
    // a page that does not exist shows the list with a note.
    bool openBook(const QString& index, const QString& page = QString());

    // The page shown (empty while search results are shown).
    QString currentPage() const;
    // Follows a link as a click on it would.
    void follow(const QUrl& link);
    // Searches the book's pages for the words and lists the pages found.
    void search(const QString& words);
    void back();
    void contents();

    // "Read this page aloud" while silent, "Stop reading" while reading.
    void readAloud();
    bool reading() const { return reading_; }
    // The words lit up as the voice reaches them: [start, end) in the page's text.
    std::pair<int, int> litWords() const { return lit_; }

    HelpBrowser* browser() const { return browser_; }
    QPushButton* cmdContents() const { return cmdContents_; }
    QPushButton* cmdBack() const { return cmdBack_; }
    QLineEdit* txtSearch() const { return txtSearch_; }
    QPushButton* cmdSearch() const { return cmdSearch_; }
    QPushButton* cmdRead() const { return cmdRead_; }
    QLabel* labStatus() const { return labStatus_; }

    static QString readCaption() { return QStringLiteral("Read this page aloud"); }
    static QString stopCaption() { return QStringLiteral("Stop reading"); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showPage(const QUrl& page);
    void pageShown();
    void say(const QString& note);
    void stopReading();
    void readingEnded();
    void wordHeard(int offset, int length);
    void light(int start, int end);

    HelpVoice voice_;
    QString index_; // the book's list of pages
    bool results_ = false;
    bool reading_ = false;
    std::uint64_t utterance_ = 0;
    QString spoken_;
    std::pair<int, int> lit_{0, 0};

    HelpBrowser* browser_;
    QPushButton* cmdContents_;
    QPushButton* cmdBack_;
    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QPushButton* cmdRead_;
    QLabel* labStatus_;
};

} // namespace qm::help
