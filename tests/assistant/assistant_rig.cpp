/*
 * Builds a spelling assistant under test, outside the main window. It starts from either the
 * dictionaries found in the private home's program files together with its user dictionary, or a
 * word store made from a given word list with no personal words. build() sets the state switches
 * and makes the spoken prompts, then the form and its widgets and timers, then the SpellAssistant
 * and the SpellingChoices. The choices are handed the assistant and the same state, document
 * control and prompts. CheckerRig points the assistant's panel calls at a RecordingPanels while it
 * lives and takes them back in its destructor.
 */
#include "assistant_rig.h"

#include "platform/rich_text/rich_text_control.h"
#include "spelling/dictionary_loader.h"
#include "spelling/windows1252.h"
#include "spelling/word_store.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QResizeEvent>
#include <QTextDocument>

#include <algorithm>
#include <functional>

using qm::platform::RichTextControl;
using qm::platform::SpokenPrompts;

namespace qmtest {
namespace {

using namespace qm::spelling;

// The window the assistant's panels lie over: lays its page out again when it is resized.
class RigForm : public QWidget {
public:
    // Runs after each resize once set; if it is left empty, resizing does only what a plain
    // QWidget does.
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base handler runs first, so the callback sees the form's new width and height.
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
};

// A one-shot, zero-interval timer owned by parent: once started, it fires on the next turn of the
// event loop.
QTimer* singleShot(QObject* parent)
{
    auto* t = new QTimer(parent);
    t->setSingleShot(true);
    t->setInterval(0);
    return t;
}

// Groups run from 1 to kGroupCount, and each starts as a bare line break. A word is appended as a
// line of its own to the group Targ gives for its lower-cased first letter.
std::shared_ptr<const WordStore> storeOf(const std::vector<std::string>& words)
{
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g)
        texts.WordGroups[g] = "\r\n";
    for (const std::string& w : words) {
        // An empty word gets group 0 without w[0] being read, and any word whose group comes out 0
        // is dropped.
        const int g = w.empty() ? 0 : Targ(lowerCase1252(w[0]));
        if (g != 0)
            texts.WordGroups[g] += w + " .\r\n";
    }
    texts.Warn = "\r\n";
    texts.Half = "\r\n";
    return std::make_shared<const WordStore>(std::move(texts));
}

std::vector<std::string> withCommonWords(const std::vector<std::string>& extraWords)
{
    std::vector<std::string> words = {"a",  "and", "cat",  "cats", "dog", "end",  "hello", "is",
                                      "it", "the", "then", "this", "was", "word", "world", "eye"};
    words.insert(words.end(), extraWords.begin(), extraWords.end());
    return words;
}

} // namespace

AssistantRig::AssistantRig()
{
    QString error;
    // EXPECT rather than ASSERT: if the folders fail, the failure is reported and the rig still
    // goes on to load.
    EXPECT_TRUE(home_.paths.ensureUserFolders(&error)) << error.toStdString();
    auto loaded = LoadDictionaries(home_.paths.programFiles().toStdString(),
                                   userDictionaryPath().toStdString());
    // Each loader problem is its own test failure, but the rig is built with whatever did load.
    for (const std::string& problem : loaded.errors)
        ADD_FAILURE() << problem;
    state_.store = std::move(loaded.store);
    state_.User = std::make_shared<const WordList>(std::move(loaded.user));
    build();
}

AssistantRig::AssistantRig(const std::vector<std::string>& words)
{
    state_.store = storeOf(words);
    // An empty personal list, so only the given words count as known.
    state_.User = std::make_shared<const WordList>();
    build();
}

// Everything on the form goes before the state, prompts and settings it was handed.
AssistantRig::~AssistantRig()
{
    form_.reset();
}

QString AssistantRig::userDictionaryPath() const
{
    return home_.paths.userFiles() + QStringLiteral("/User.dic");
}

void AssistantRig::build()
{
    // The switches as a first run leaves them, but for full help, which would speak every box,
    // and homophone help, which the tests turn on where they need it.
    AssistantRigState& s = state_;
    // A lone "*" is the empty pending list; each pending mistake is added as a "*word candidates"
    // block, which is how the tests read it back.
    s.Text1 = QStringLiteral("*");
    s.DicTmp.reset();
    s.DEPTH = 25;
    s.Deep = false;
    s.Sentence = false;
    s.Homo = false;
    s.TypeIt = false;
    s.Rec = false;
    s.FullH = false;
    s.All = true;
    s.KeepSz = 12;

    // Made before the choices, which are handed *prompts_.
    prompts_ = std::make_unique<SpokenPrompts>(home_.dialogs, speaker_, s.FullH, s.Hhide);

    auto form = std::make_unique<RigForm>();
    fraText_ = new QFrame(form.get());
    fraText_->setFrameShape(QFrame::Box);
    rtb_ = new RichTextControl(fraText_);
    rtb_->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    vbar_ = new QScrollBar(Qt::Vertical, form.get());
    vbar_->setMinimum(1);
    vbar_->setSingleStep(1);
    labTypDel_ = new QLabel(QStringLiteral("Type delay "), form.get());
    labTypDel_->hide();
    // The tests run the type delay themselves: at 0 the timer never starts.
    timer4_ = singleShot(form.get());
    timer5_ = singleShot(form.get());
    timerDepth_ = singleShot(form.get());
    // The callback is set before the form is resized and shown, so the first resize event lays the
    // widgets out.
    form->resized = [this] { layOut(); };
    form_ = std::move(form);

    assistant_ = new qm::assistant::SpellAssistant(
        qm::assistant::AssistantParts{s, s, *rtb_, home_.dialogs, *home_.settings, timer4_, timer5_,
                                      timerDepth_, vbar_, labTypDel_},
        form_.get());
    // The assistant's searches use a clock that does not move, so a depth's time limit never cuts
    // a search short.
    assistant_->checker().runner().setClock(std::make_shared<StillClock>());

    const QString gra = home_.paths.programFolder + QStringLiteral("/Gra");
    choices_ = new qm::assistant::SpellingChoices(
        qm::assistant::SpellingChoicesParts{s,
                                            s,
                                            s,
                                            *rtb_,
                                            *form_,
                                            *fraText_,
                                            *prompts_,
                                            *home_.settings,
                                            {pictures_.path(), gra},
                                            userDictionaryPath(),
                                            log.voice(),
                                            assistant_});
    // A zero delay, so the type-your-word box goes on at once instead of waiting.
    choices_->typeBox().setWellDoneDelay(0);

    form_->resize(1200, 900);
    form_->show();
    // Lets the show and its resize and layout happen before any test step.
    QApplication::processEvents();
    rtb_->setFocus();
    // Dialogs raised while building are forgotten, so each test sees only its own.
    home_.dialogs.clearShown();
}

// For example, if the scroll bar's hint were 16 wide, the 1200 x 900 form would give a frame of
// 1144 x 840 at (20, 50), a document of 1084 x 800 at (30, 20) inside it, and the bar at x 1164.
// std::max keeps every size at least 1 on a tiny form.
void AssistantRig::layOut()
{
    // A band for the toolbar at the top, the page's scroll bar at the right, the text frame
    // between them and the document inside it with a margin.
    const int bar = vbar_->sizeHint().width();
    const QRect frame(20, 50, std::max(1, form_->width() - 40 - bar),
                      std::max(1, form_->height() - 60));
    fraText_->setGeometry(frame);
    rtb_->setGeometry(30, 20, std::max(1, frame.width() - 60), std::max(1, frame.height() - 40));
    vbar_->setGeometry(frame.right() + 1, frame.top(), bar, frame.height());
}

// panels_ is built after the base, so dialogs() already exists when the RecordingPanels takes it.
CheckerRig::CheckerRig(const std::vector<std::string>& extraWords)
    : AssistantRig(withCommonWords(extraWords)), panels_(dialogs())
{
    // From here on the checker's panel calls are counted in panels_ instead of reaching the
    // choices.
    assistant().setPanels(&panels_);
}

CheckerRig::~CheckerRig()
{
    // The assistant lives on until the base destroys the form, but panels_ goes before it, so the
    // pointer must be taken back first.
    assistant().setPanels(nullptr);
}

} // namespace qmtest
