/*
 * Shows the help book one HTML page at a time in a HelpBrowser, which draws each picture itself
 * and puts a question-mark square in place of any it cannot load. HelpWindow drives the browser:
 * openBook fixes the book's list of pages, and follow, contents and back move between pages.
 * search replaces the page with a generated list of hits until back or another page ends it.
 * results_ records that the browser holds such a generated list rather than a file, and each path
 * that shows another page or closes the window stops any reading first. Reading aloud hands the
 * page's plain text to the speaker, and the words the engine reports are lit, matched to this
 * reading by utterance number.
 */
#include "help/help_window.h"

#include "help/help_book.h"
#include "help/help_log.h"
#include "platform/speaker.h"
#include "platform/speech_engine.h"
#include "platform/svg_icon.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::help {

namespace {

// Large, plain type for weak readers: the document's own font, so that headings grow from it.
// The pages themselves carry no styles.
const QString kPageStyle = QStringLiteral("a { color: #0645ad; }");
// The page font's point size. Headings are sized from this default, so they grow with it.
constexpr int kPagePointSize = 16;

// A picture is drawn this many pixels across before the page scales it to its place.
constexpr int kPictureSize = 128;

// Letters, digits, the ASCII apostrophe and U+2019, so "don't" or "it’s" count as one word when a
// lit word is widened.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == QChar(0x2019);
}

// A light grey square with a grey border and a "?" half the square's height, drawn at kPictureSize
// so the page scales it like any other picture.
QImage missingPicture()
{
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xee, 0xee, 0xee));
    QPainter p(&image);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 4));
    // Inset so the 4-pixel pen, which is centred on the rectangle's edge, stays inside the image.
    p.drawRect(image.rect().adjusted(2, 2, -3, -3));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kPictureSize / 2);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("helpBrowser"));
    // The browser does not follow links itself: each click reaches HelpWindow::follow through
    // anchorClicked.
    setOpenLinks(false);
    document()->setDefaultStyleSheet(kPageStyle);
    QFont type(QStringLiteral("Arial"));
    type.setPointSize(kPagePointSize);
    document()->setDefaultFont(type);
}

// Clears the list before the base class loads the new page, so missingPictures covers only the
// pictures that page asks for.
void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    missing_.clear();
    QTextBrowser::doSetSource(name, type);
}

// Only pictures are handled here; the page's own HTML goes to the base class. A relative name is
// resolved against the page shown, so "pics/pen.svg" on /P/Help/a.html becomes
// /P/Help/pics/pen.svg. A name that is not a local file gives an empty path and the
// missing-picture square.
QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return QTextBrowser::loadResource(type, name);
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QString file = url.toLocalFile();
    QImage image;
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
            image = platform::renderSvgImage(file, QSize(kPictureSize, kPictureSize));
        else
            image.load(file);
    }
    if (image.isNull()) {
        qCWarning(lcHelp) << "a help picture is missing:" << name.toString();
        // Keeps the full path when the name points to a local file, otherwise the name as written.
        missing_ << (file.isEmpty() ? name.toString() : file);
        return missingPicture();
    }
    return image;
}

HelpWindow::HelpWindow(HelpVoice voice, QWidget* parent)
    : QWidget(parent, Qt::Window), voice_(voice), browser_(new HelpBrowser(this)),
      cmdContents_(new QPushButton(QStringLiteral("Contents"), this)),
      cmdBack_(new QPushButton(QStringLiteral("Back"), this)), txtSearch_(new QLineEdit(this)),
      cmdSearch_(new QPushButton(QStringLiteral("Find"), this)),
      cmdRead_(new QPushButton(readCaption(), this)), labStatus_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Quillmate Help"));
    cmdContents_->setObjectName(QStringLiteral("cmdContents"));
    cmdBack_->setObjectName(QStringLiteral("cmdBack"));
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setPlaceholderText(QStringLiteral("Type a word to find"));
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdRead_->setObjectName(QStringLiteral("cmdRead"));
    labStatus_->setObjectName(QStringLiteral("labStatus"));
    labStatus_->setWordWrap(true);
    labStatus_->setStyleSheet(QStringLiteral("color: #a00000;"));
    labStatus_->hide();

    QFont big = font();
    big.setPointSize(std::max(big.pointSize(), 13));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdContents_, cmdBack_, txtSearch_,
                                                      cmdSearch_, cmdRead_, labStatus_})
        w->setFont(big);
    // Back starts disabled. It is enabled by the browser's history, or by search results, which
    // back() can always leave.
    cmdBack_->setEnabled(false);
    if (!voice_.speaker) {
        cmdRead_->setEnabled(false);
        cmdRead_->setToolTip(QStringLiteral("Quillmate has no voice on this computer."));
    }

    auto* row = new QHBoxLayout;
    row->addWidget(cmdContents_);
    row->addWidget(cmdBack_);
    row->addSpacing(12);
    row->addWidget(txtSearch_, 1);
    row->addWidget(cmdSearch_);
    row->addSpacing(12);
    row->addWidget(cmdRead_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(labStatus_);
    layout->addWidget(browser_, 1);

    connect(cmdContents_, &QPushButton::clicked, this, &HelpWindow::contents);
    connect(cmdBack_, &QPushButton::clicked, this, &HelpWindow::back);
    connect(cmdSearch_, &QPushButton::clicked, this, [this] { search(txtSearch_->text()); });
    connect(txtSearch_, &QLineEdit::returnPressed, this, [this] { search(txtSearch_->text()); });
    connect(cmdRead_, &QPushButton::clicked, this, &HelpWindow::readAloud);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    // Stays enabled while results are shown, even with no history, because back() then returns to
    // the page searched from.
    connect(browser_, &QTextBrowser::backwardAvailable, this,
            [this](bool available) { cmdBack_->setEnabled(available || results_); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Without an engine the speaker still reads, but no word is lit.
    if (voice_.engine) {
        connect(voice_.engine, &platform::SpeechEngine::WordPosition, this, &HelpWindow::wordHeard);
        connect(voice_.engine, &platform::SpeechEngine::SpeechEnded, this,
                &HelpWindow::readingEnded);
    }

    // Most of the screen, for the large type.
    QSize size(900, 700);
    // Never more than 90% of the free screen: an available area of 1280×720 gives 900×648.
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

// Stops the speaker so it does not go on reading a page whose window is gone.
HelpWindow::~HelpWindow()
{
    stopReading();
}

// page is taken relative to index's folder. History is cleared so that Back cannot lead into a
// book shown before. The note is set after showPage because pageShown, which showPage runs, hides
// the status line.
bool HelpWindow::openBook(const QString& index, const QString& page)
{
    if (!QFileInfo(index).isFile()) {
        qCWarning(lcHelp) << "the help's list of pages is missing:" << index;
        return false;
    }
    index_ = index;
    QString file = index;
    QString note;
    if (!page.isEmpty()) {
        const QString wanted = QFileInfo(index).dir().filePath(page);
        if (QFileInfo(wanted).isFile())
            file = wanted;
        else
            note = QStringLiteral("Sorry, the help page \"%1\" is missing. Here is the list of "
                                  "pages.")
                       .arg(page);
    }
    browser_->clearHistory();
    showPage(QUrl::fromLocalFile(file));
    if (!note.isEmpty())
        say(note);
    show();
    raise();
    activateWindow();
    return true;
}

QString HelpWindow::currentPage() const
{
    return results_ ? QString() : browser_->source().toLocalFile();
}

// A page already shown, and not hidden behind search results, is reloaded and pageShown is called
// directly. Any other page goes through setSource, whose sourceChanged signal runs pageShown.
void HelpWindow::showPage(const QUrl& page)
{
    stopReading();
    if (browser_->source() == page && !results_) {
        browser_->reload();
        pageShown();
        return;
    }
    browser_->setSource(page);
}

// Runs for every page change, and ends any search-results state, any reading and any note. It also
// sets Back from the browser's history and puts the page title into the window title.
void HelpWindow::pageShown()
{
    stopReading();
    results_ = false;
    labStatus_->hide();
    cmdBack_->setEnabled(browser_->isBackwardAvailable());
    setWindowTitle(browser_->documentTitle().isEmpty()
                       ? QStringLiteral("Quillmate Help")
                       : QStringLiteral("Quillmate Help - ") + browser_->documentTitle());
}

void HelpWindow::say(const QString& note)
{
    labStatus_->setText(note);
    labStatus_->show();
}

// A link holding only a fragment ("#top") scrolls within the page. Other links are resolved
// against the index while results are shown, because the results page has no file of its own.
// resolveLink gives an empty URL for a link out of the help. A missing file leaves the page as it
// is and shows a note. A link to the page already shown, perhaps with a fragment, only scrolls.
void HelpWindow::follow(const QUrl& link)
{
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        browser_->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl base = results_ ? QUrl::fromLocalFile(index_) : browser_->source();
    const QUrl target = resolveLink(base, link);
    if (target.isEmpty()) {
        say(QStringLiteral("That link leads out of the help, so it is not opened."));
        return;
    }
    if (!QFileInfo(target.toLocalFile()).isFile()) {
        qCWarning(lcHelp) << "a help link leads to a missing page:" << link.toString();
        say(QStringLiteral("Sorry, the help page \"%1\" is missing.").arg(link.toString()));
        return;
    }
    QUrl page = target;
    page.setFragment(QString());
    if (page == browser_->source() && !results_) {
        if (target.hasFragment())
            browser_->scrollToAnchor(target.fragment());
        return;
    }
    showPage(target);
}

// Does nothing without a book or with only blank words. Only the index's own folder is searched.
// The words are HTML-escaped before they go into the generated page. results_ is set after
// setHtml, so nothing setHtml sets off can clear it.
void HelpWindow::search(const QString& words)
{
    if (index_.isEmpty() || words.trimmed().isEmpty())
        return;
    stopReading();
    const auto found = searchPages(QFileInfo(index_).absolutePath(), words);
    QString html = QStringLiteral("<html><body><h1>Find: %1</h1>").arg(words.toHtmlEscaped());
    if (found.empty()) {
        html += QStringLiteral("<p>No page has the word %1.</p><p>Try a shorter word, or look at "
                               "the <a href=\"%2\">list of pages</a>.</p>")
                    .arg(words.toHtmlEscaped(), QUrl::fromLocalFile(index_).toString());
    } else {
        html +=
            QStringLiteral("<p>These pages have the word %1:</p><ul>").arg(words.toHtmlEscaped());
        for (const FoundPage& page : found)
            html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                        .arg(QUrl::fromLocalFile(page.file).toString(), page.title.toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    html += QStringLiteral("</body></html>");
    browser_->setHtml(html);
    results_ = true;
    labStatus_->hide();
    cmdBack_->setEnabled(true);
}

// With results shown, the browser's source is still the page searched from, so reloading it
// returns there without touching the history.
void HelpWindow::back()
{
    stopReading();
    if (results_) {
        // The page the search was made from.
        results_ = false;
        browser_->reload();
        pageShown();
        return;
    }
    browser_->backward();
}

void HelpWindow::contents()
{
    if (!index_.isEmpty())
        showPage(QUrl::fromLocalFile(index_));
}

// A second press stops the reading. Each picture is one character in the plain text, and turning
// it into a space keeps the length, so the engine's offsets stay equal to document positions.
// utterance_ is read after Speak, so it names this reading.
void HelpWindow::readAloud()
{
    if (reading_) {
        stopReading();
        return;
    }
    if (!voice_.speaker)
        return;
    QString text = browser_->document()->toPlainText();
    // Pictures stand in the text as one character each: read as a space, so positions match.
    text.replace(QChar::ObjectReplacementCharacter, u' ');
    if (text.trimmed().isEmpty())
        return;
    spoken_ = text;
    voice_.speaker->Speak(text);
    reading_ = true;
    utterance_ = voice_.engine ? voice_.engine->utterance() : 0;
    cmdRead_->setText(stopCaption());
    qCDebug(lcHelp) << "reading a page aloud," << text.size() << "characters";
}

// reading_ is cleared before StopSpeech, so word events that arrive while speech stops are dropped
// by wordHeard.
void HelpWindow::stopReading()
{
    if (!reading_)
        return;
    reading_ = false;
    if (voice_.speaker)
        voice_.speaker->StopSpeech();
    readingEnded();
}

// Also runs on the engine's SpeechEnded. It restores the caption and clears the lit words.
void HelpWindow::readingEnded()
{
    reading_ = false;
    cmdRead_->setText(readCaption());
    light(0, 0);
}

// Ignores events when not reading, when there is no engine, or when the engine's utterance is not
// this reading. The range runs back from the event's end over non-word characters, then forward to
// the end of the word. In "Tap the pen.", offset 8 with length 4 reaches 12, trims the "." to 11
// and lights "pen" (8–11). Offset 4 with length 0 reaches 5, then grows to 7 and lights "the".
void HelpWindow::wordHeard(int offset, int length)
{
    if (!reading_ || !voice_.engine || voice_.engine->utterance() != utterance_)
        return;
    const int size = int(spoken_.size());
    if (offset < 0 || offset >= size)
        return;
    // From the word's start to the end of the last word the event covers.
    const int reach = std::clamp(offset + std::max(length, 1), offset + 1, size);
    int end = reach;
    while (end > offset && !isWordCharacter(spoken_[end - 1]))
        --end;
    if (end == offset)
        end = offset + 1;
    while (end < size && isWordCharacter(spoken_[end]))
        ++end;
    light(offset, end);
}

// lit_ is recorded even when the range is empty, and an empty range clears the highlight. Moving
// the text cursor to start and calling ensureCursorVisible scrolls the lit word into view.
void HelpWindow::light(int start, int end)
{
    lit_ = {start, end};
    QList<QTextEdit::ExtraSelection> selections;
    if (end > start) {
        QTextEdit::ExtraSelection lit;
        lit.cursor = QTextCursor(browser_->document());
        lit.cursor.setPosition(start);
        lit.cursor.setPosition(end, QTextCursor::KeepAnchor);
        lit.format.setBackground(QColor(0xff, 0xe0, 0x66));
        lit.format.setForeground(Qt::black);
        selections << lit;
        // Keep the word in sight.
        QTextCursor at(browser_->document());
        at.setPosition(start);
        browser_->setTextCursor(at);
        browser_->ensureCursorVisible();
    }
    browser_->setExtraSelections(selections);
}

// Closing by Escape, which the shortcut routes through close(), or by the title bar both stop the
// voice.
void HelpWindow::closeEvent(QCloseEvent* event)
{
    stopReading();
    QWidget::closeEvent(event);
}

// Hiding without closing also stops the voice.
void HelpWindow::hideEvent(QHideEvent* event)
{
    stopReading();
    QWidget::hideEvent(event);
}

} // namespace qm::help
