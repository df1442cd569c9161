// Keeping the caret in the upper part of the document control while the writer types.
#include "assistant/spell_checker.h"
#include "platform/rich_text/rich_text_control.h"

#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

namespace qm::assistant {
namespace {
constexpr int kDownKey = 40; // kpKey of the Down arrow
}

void SpellChecker::KeepCaretInView()
{
    if (s_.kpKey == kDownKey)
        return;
    if (RTB_.CaretY() <= 0.666 * RTB_.height())
        return;
    RTB_.FreezeRedraw();
    const int caret = RTB_.SelStart();
    const int selection = RTB_.SelLength();
    const int caretLine = RTB_.GetLineFromChar(caret);
    const int half = (caretLine - RTB_.FirstVisibleLine()) / 2;
    const int textLength = static_cast<int>(RTB_.textView().size());
    if (caret >= textLength - 5) {
        ScrollPastEnd();
        RTB_.LineScroll(half);
        // The writer's caret stays where it was, a few characters before the end or not.
        placeCaret(caret, selection, true);
    } else {
        RTB_.LineScroll(half);
    }
    if (VBar_)
        VBar_->setValue(std::clamp(caretLine, 1, 32767));
    RTB_.setFocus();
    RTB_.ReleaseRedraw();
    RTB_.setVisible(true);
}

void SpellChecker::ScrollPastEnd()
{
    // Room below the text for the last lines to move up into: the height of the view.
    const QRectF scene = RTB_.sceneRect();
    const double room = RTB_.viewport()->height() / std::max(RTB_.viewScale(), 0.05);
    const double textHeight = RTB_.laidOutSize().height();
    RTB_.setSceneRect(scene.x(), scene.y(), scene.width(), std::max(scene.height(), textHeight + room));
    RTB_.SetSelStart(static_cast<int>(RTB_.textView().size()));
}

} // namespace qm::assistant
