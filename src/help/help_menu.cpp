/*
 * Builds the help button's pop-up panel, hidden until shown, with four flat buttons stacked in a
 * column. Each button is made by entry, which takes the signal to send as a member-function
 * pointer and connects a click to hiding the panel and then emitting that signal.
 */
#include "help/help_menu.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qm::help {

HelpMenu::HelpMenu(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraHelp"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    labHelp_ = entry("labHelp", QStringLiteral("Help"), &HelpMenu::fullHelp);
    labHlpTrad_ = entry("labHlpTrad", QStringLiteral("HelpTrad"), &HelpMenu::tradHelp);
    labTips_ = entry("labTips", QStringLiteral("Quick Tips"), &HelpMenu::quickTips);
    labAbout_ = entry("labAbout", QStringLiteral("About"), &HelpMenu::about);
    hide();
}

QPushButton* HelpMenu::entry(const char* name, const QString& caption, void (HelpMenu::*chosen)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    QFont f = b->font();
    // Keeps the style's own size when it is larger, but never goes below 12 points.
    f.setPointSize(std::max(f.pointSize(), 12));
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 12px;"));
    layout()->addWidget(b);
    // The panel hides before the signal goes out, so directly connected slots run with the menu
    // already gone.
    connect(b, &QPushButton::clicked, this, [this, chosen] {
        hide();
        emit(this->*chosen)();
    });
    return b;
}

} // namespace qm::help
