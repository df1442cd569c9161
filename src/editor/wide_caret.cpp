#include "editor/wide_caret.h"

#include "platform/rich_text/rich_text_control.h"

#include <QApplication>
#include <QTimer>

using qm::platform::RichTextControl;

namespace qm::editor {

WideCaret::WideCaret(RichTextControl& rtb, QTimer& settle, QTimer& wide, QObject* parent)
    : QObject(parent), rtb_(rtb), settle_(settle), wide_(wide)
{
    settle_.setSingleShot(true);
    wide_.setSingleShot(true);
    connect(&rtb_, &RichTextControl::followedCaret, this, [this] { settle_.start(); });
    connect(&settle_, &QTimer::timeout, this, &WideCaret::showWide);
    connect(&wide_, &QTimer::timeout, this, &WideCaret::showThin);
}

void WideCaret::showWide()
{
    // The caret shows where the keys go: the page takes them back unless a box or panel of the
    // window holds them.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == rtb_.window())
        rtb_.setFocus(Qt::OtherFocusReason);
    rtb_.setCaretWidth(kWidePixels);
    wide_.start();
}

void WideCaret::showThin()
{
    rtb_.setCaretWidth(kThinPixels);
}

} // namespace qm::editor
