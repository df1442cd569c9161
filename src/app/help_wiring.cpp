// Help: the help button's menu, the help window, F1, Quick Tips and the About box.
#include "app/build_info.h"
#include "app/main_window.h"
#include "editor/toolbar.h"
#include "help/about_box.h"
#include "help/help_book.h"
#include "help/help_menu.h"
#include "help/help_window.h"
#include "help/quick_tips.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/spoken_prompts.h"
#include "speech/speech_subsystem.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QToolButton>

#include <algorithm>

using qm::platform::RichTextControl;

namespace qm::app {

namespace {

// The help page of a control, or of the nearest of its parents that has one.
QString pageOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QString page = qm::help::helpPageFor(w->objectName());
        if (!page.isEmpty())
            return page;
    }
    return QString();
}

// A press on the window's background or on the page's frame puts the menu away.
class HideOnPress : public QObject {
public:
    HideOnPress(QWidget* menu, QObject* parent) : QObject(parent), menu_(menu) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            menu_->hide();
        return false;
    }

private:
    QWidget* menu_;
};

} // namespace

void MainWindow::attachHelp()
{
    fraHelp_ = new qm::help::HelpMenu(this);
    connect(fraHelp_, &qm::help::HelpMenu::fullHelp, this, [this] { showHelp(); });
    connect(fraHelp_, &qm::help::HelpMenu::tradHelp, this, &MainWindow::showTradHelp);
    connect(fraHelp_, &qm::help::HelpMenu::quickTips, this, [this] { showQuickTips(true); });
    connect(fraHelp_, &qm::help::HelpMenu::about, this, &MainWindow::showAbout);
    // The menu goes away at a key or a click in the document,
    connect(RTB_, &RichTextControl::keyDown, fraHelp_,
            [this](RichTextControl::KeyEvent&) { fraHelp_->hide(); });
    connect(RTB_, &RichTextControl::mouseDown, fraHelp_,
            [this](RichTextControl::MouseEvent&) { fraHelp_->hide(); });
    // And at a click on the window's background or on the page's frame.
    auto* background = new HideOnPress(fraHelp_, fraHelp_);
    installEventFilter(background);
    fraText_->installEventFilter(background);
}

void MainWindow::toggleHelpMenu()
{
    if (fraHelp_->isVisible()) {
        fraHelp_->hide();
        return;
    }
    // Just below the toolbar, its right edge at the help button's, kept inside the window.
    fraHelp_->adjustSize();
    int right = Toolbar1_->geometry().right();
    if (QToolButton* help = Toolbar1_->button(26); help && help->isVisible())
        right = help->mapTo(this, QPoint(help->width(), 0)).x();
    const int left =
        std::clamp(right - fraHelp_->width(), 0, std::max(0, width() - fraHelp_->width()));
    fraHelp_->move(left, Toolbar1_->geometry().bottom() + 1);
    fraHelp_->raise();
    fraHelp_->show();
    fraHelp_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::helpMissing(const QString& file)
{
    const QString name = QDir(services_.paths.programFolder).relativeFilePath(file);
    prompts_->tell(QStringLiteral("The help file is missing. Please re-install. OK."),
                   QStringLiteral("The help file is missing\nPlease re-install"),
                   QStringLiteral("Missing help file ") + name, qm::platform::DialogIcon::Critical);
}

qm::help::HelpWindow& MainWindow::helpWindowMade()
{
    if (!helpWindow_) {
        qm::help::HelpVoice voice;
        if (speech_) {
            voice.speaker = &speech_->controller();
            voice.engine = services_.speechEngine;
        }
        helpWindow_ = std::make_unique<qm::help::HelpWindow>(voice, this);
    }
    return *helpWindow_;
}

void MainWindow::showHelp(const QString& page)
{
    fraHelp_->hide();
    const QString index = qm::help::pages::fullHelpIndex(services_.paths.programFolder);
    if (!helpWindowMade().openBook(index, page))
        helpMissing(index);
}

void MainWindow::showTradHelp()
{
    fraHelp_->hide();
    const QString index = qm::help::pages::tradHelpIndex(services_.paths.programFolder);
    if (!helpWindowMade().openBook(index))
        helpMissing(index);
}

void MainWindow::showQuickTips(bool byHand)
{
    if (!frmTip_) {
        frmTip_ = std::make_unique<qm::help::QuickTips>(
            qm::help::QuickTipsParts{
                services_.settings, prompts_->speaker(),
                services_.paths.programFolder + QStringLiteral("/Files/Advice.txt"),
                [this] {
                    // Back where the writer was, with no selection.
                    if (!RTB_->isEnabled())
                        return;
                    RTB_->SetSelStart(std::clamp(state_.kStart, 0, int(RTB_->textView().size())));
                    activateWindow();
                    RTB_->setFocus(Qt::OtherFocusReason);
                }},
            this);
    }
    fraHelp_->hide();
    state_.kStart = RTB_->SelStart();
    if (byHand)
        frmTip_->startByHand();
    else
        frmTip_->start();
}

void MainWindow::showAbout()
{
    fraHelp_->hide();
    qm::help::AboutBox box(services_.paths.programFolder + QStringLiteral("/Gra/quillmate.svg"),
                           {buildVersion(), buildDate()}, services_.dialogs, this);
    box.exec();
    // The window behind takes the keyboard again.
    activateWindow();
}

void MainWindow::helpKey()
{
    QString page;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != RTB_ && !RTB_->isAncestorOf(focus))
        page = pageOf(focus);
    if (page.isEmpty()) {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        if (under && under->window() == this)
            page = pageOf(under);
    }
    showHelp(page);
}

} // namespace qm::app
