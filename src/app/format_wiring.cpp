// The formatting panels over the page: find and replace, line spacing and indents, case, fonts
// and the page colour, wired to the toolbar, the edit panel and the keys.
#include "app/main_window.h"
#include "assistant/assistant_settings.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "editor/change_case.h"
#include "editor/find_panel.h"
#include "editor/font_families.h"
#include "editor/font_panel.h"
#include "editor/line_spacing_panel.h"
#include "editor/page_colour.h"
#include "lock/special_features.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollBar>

using qm::platform::RichTextControl;

namespace qm::app {

void MainWindow::attachFormatPanels()
{
    // While the checker goes through the whole document or a correction waits for the writer,
    // the document is not searched.
    const auto busy = [this] {
        return state_.Busy || state_.boxWaiting || state_.Check || checkAllRunning();
    };
    picFind_ = new qm::editor::FindPanel(
        *RTB_, *prompts_,
        qm::editor::FindPanelHost{
            busy, {}, [this] { return fraText_->y(); }, [this] { return VBar_->width(); }},
        this);
    picFind_->moveHome();

    fra1stLn_ = new qm::editor::LineSpacingPanel(*RTB_, *prompts_, this);
    // Enter released: the new paragraph starts with the first-line indent.
    connect(RTB_, &RichTextControl::keyUp, fra1stLn_, [this](RichTextControl::KeyEvent& e) {
        if ((e.key == Qt::Key_Return || e.key == Qt::Key_Enter) && !e.autoRepeat)
            fra1stLn_->enterReleased();
    });

    picCase_ = new qm::editor::CasePanel(
        *RTB_, *prompts_,
        qm::editor::CasePanelHost{[this](bool on) {
                                      state_.Sentence = on;
                                      services_.settings.WriteSetting(qm::assistant::settings::Sent,
                                                                      on ? QStringLiteral("1")
                                                                         : QStringLiteral("0"));
                                  },
                                  [this](int start, int end) { recheckAtDepthZero(start, end); }},
        this);

    fraFont_ = new qm::editor::FontPanel(
        *RTB_, services_.settings,
        qm::editor::FontPanelHost{[this] { return Toolbar1_->geometry().bottom(); },
                                  [this] { Toolbar1_->ReflectSelection(); },
                                  [this] { state_.Change = true; }, &state_.KeepSz},
        this);
    fraFont_->setFontNames(qm::editor::documentFontFamilies());
}

std::vector<QWidget*> MainWindow::formatPanels() const
{
    return {picFind_, fra1stLn_, picCase_, fraFont_};
}

void MainWindow::recheckAtDepthZero(int start, int end)
{
    if (!spelling_)
        return;
    // A quick look at each word of the range: the shallowest search, the run's accepted
    // words as they were.
    const int depth = state_.DEPTH;
    const qm::spelling::WordList accepted = state_.DicTmp;
    if (state_.Text1.isEmpty())
        state_.Text1 = QStringLiteral("*");
    state_.DEPTH = 0;
    state_.Check = true;
    RTB_->FreezeRedraw();
    const auto text = RTB_->textView();
    end = std::min<int>(end, static_cast<int>(text.size()));
    int i = start;
    while (i < end) {
        while (i < end && !text[i].isLetter())
            ++i;
        if (i >= end)
            break;
        spelling_->checker().CatchWord(i + 1, true);
        while (i < end && (text[i].isLetter() || text[i] == u'\''))
            ++i;
    }
    state_.DEPTH = depth;
    state_.DicTmp = accepted;
    RTB_->ReleaseRedraw();
    state_.Check = false;
    state_.HoldIt = false;
    RTB_->SetSelStart(end);
}

qm::editor::PageColourParts MainWindow::pageColourParts()
{
    return qm::editor::PageColourParts{
        *prompts_, services_.settings, [this] { return RTB_->pageColour(); },
        [this](const QColor& colour) {
            // The page and its frame always together.
            RTB_->setPageColour(colour);
            QPalette pal = fraText_->palette();
            pal.setColor(QPalette::Window, colour);
            fraText_->setPalette(pal);
            fraText_->update();
        },
        [this] { return special_ && special_->passwordInUse(); }};
}

void MainWindow::choosePageColour()
{
    qm::editor::choosePageColour(pageColourParts());
}

void MainWindow::paintKeptPageColour()
{
    const QString caption = qm::editor::applyStartupPageColour(pageColourParts());
    if (cmdColSys_)
        cmdColSys_->setText(caption);
}

} // namespace qm::app
