/*
 * Builds a full main window for tests. The window gets paths found next to the binary, a settings
 * backend, desktop integration and app services, and FormLoad is run before the state is changed.
 * A small word store (common words plus any extras) is then put in place, with no personal words,
 * no homophone, full or sentence help, and Timer4 stopped so the tests run it themselves. The
 * window's SpellAssistant is found, its panel calls are pointed at a RecordingPanels, and its
 * searches get a clock that never moves. The helpers send keys and mouse clicks through QTest,
 * wait for the searches, and read one character's format.
 */
#include "checker_window.h"

#include "spelling/windows1252.h"
#include "spelling/word_store.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <chrono>

using qm::app::AppServices;
using qm::app::AppState;
using qm::app::MainWindow;
using qm::platform::AppPaths;
using qm::platform::DesktopIntegration;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;

namespace qmtest {
namespace {

using namespace qm::spelling;

// Time stands still: the depth's time limit never runs out.
class StillClock : public SearchClock {
public:
    // Every reading returns the same time point, and pause returns at once, so no wait passes.
    time_point now() override { return time_point{}; }
    void pause(std::chrono::milliseconds) override {}
};

// Each word goes in the group Targ gives for its lower-cased first letter. Empty words, and words
// whose group is 0, are left out.
std::shared_ptr<const WordStore> storeOf(std::vector<std::string> words)
{
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g)
        texts.WordGroups[g] = "\r\n";
    for (const std::string& w : words) {
        const int g = w.empty() ? 0 : Targ(lowerCase1252(w[0]));
        if (g != 0)
            texts.WordGroups[g] += w + " .\r\n";
    }
    texts.Warn = "\r\n";
    texts.Half = "\r\n";
    return std::make_shared<const WordStore>(std::move(texts));
}

} // namespace

CheckerWindow::CheckerWindow(const std::vector<std::string>& extraWords)
{
    paths_ = AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
    backend_ = std::make_unique<SettingsBackend>(paths_.configFile);
    desktop_ = std::make_unique<DesktopIntegration>(home_.dataHome());
    settings_ = std::make_unique<SettingsStore>(*backend_, dialogs_, desktop_.get());
    services_ = std::make_unique<AppServices>(
        AppServices{paths_, *settings_, dialogs_, *desktop_, QStringLiteral("/opt/quillmate/bin/quillmate")});
    window_ = std::make_unique<MainWindow>(*services_);
    window_->FormLoad(QString());
    window_->resize(1000, 800);

    std::vector<std::string> words = {"a",   "and",  "cat",  "cats", "dog", "end", "hello", "is",
                                      "it",  "the",  "then", "this", "was", "word", "world", "eye"};
    words.insert(words.end(), extraWords.begin(), extraWords.end());
    AppState& s = window_->state();
    s.store = storeOf(words);
    s.User = std::make_shared<const qm::spelling::WordList>();
    s.DicTmp.reset();
    s.DEPTH = 25;
    s.Homo = false;
    s.FullH = false;
    s.Sentence = false;
    // Timers are driven by the tests themselves.
    window_->Timer4()->setInterval(0);
    window_->Timer4()->stop();

    // The first SpellAssistant among the window's children; if there is none, this is null, which
    // the destructor checks for.
    assistant_ = window_->findChild<qm::assistant::SpellAssistant*>();
    panels_ = std::make_unique<RecordingPanels>(dialogs_);
    assistant_->setPanels(panels_.get());
    assistant_->checker().runner().setClock(std::make_shared<StillClock>());
    dialogs_.clearShown();
    rtb().setFocus();
}

CheckerWindow::~CheckerWindow()
{
    // The assistant is unhooked from panels_ before the window, and the assistant with it, are
    // destroyed.
    if (assistant_)
        assistant_->setPanels(nullptr);
    window_.reset();
}

void CheckerWindow::type(const QString& keys)
{
    for (const QChar c : keys) {
        // A line break in the text becomes a Return key, and every other character is sent as its
        // Latin-1 key.
        if (c == u'\n')
            QTest::keyClick(&rtb(), Qt::Key_Return);
        else
            QTest::keyClick(&rtb(), c.toLatin1());
    }
}

void CheckerWindow::key(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(&rtb(), key, mods); }

void CheckerWindow::click(int position, Qt::MouseButton button)
{
    // The caret is moved only to read its pixel point. The old selection start is then put back,
    // so the click alone places the caret.
    const int before = rtb().SelStart();
    rtb().SetSelStart(position);
    QPoint p = rtb().CaretPos();
    rtb().SetSelStart(before);
    // A little right of the caret's left edge and halfway down the line.
    p += QPoint(2, 8);
    QTest::mouseClick(rtb().viewport(), button, Qt::NoModifier, p);
}

bool CheckerWindow::waitForSearches()
{
    // Returns true at once when no search is running. Otherwise it waits up to 20 s for
    // searchesFinished and returns false on a timeout.
    if (!checker().searching())
        return true;
    QSignalSpy finished(&checker(), &qm::assistant::SpellChecker::searchesFinished);
    return finished.wait(20000);
}

QTextCharFormat CheckerWindow::formatOf(int position)
{
    QTextCursor c(rtb().document());
    c.setPosition(position);
    // With the selection ending at position + 1, charFormat gives the format of the character at
    // position itself, not of the one before it.
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

} // namespace qmtest
