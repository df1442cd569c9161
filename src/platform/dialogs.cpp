/*
 * Implements the two Dialogs back ends. QtDialogs builds a modal Qt dialog for each request and
 * turns what the user did back into the interface's answer types; ScriptedDialogs answers from its
 * queues and appends every request to shown_. Every entry point in both first checks
 * sessionEnding() and returns the closed-box result without showing anything. The Qt ones then
 * hold a KeyboardBack for the dialog's whole life, so the keyboard returns to the earlier control
 * afterwards. Message boxes go from DialogButtons to Qt buttons through answersOf and toQtButton
 * and back the same way, and both file back ends turn a chosen file type into an index with
 * filterIndexOf.
 */
#include "platform/dialogs.h"

#include "platform/svg_icon.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace qm::platform {

namespace {

QMessageBox::Icon toQtIcon(DialogIcon icon)
{
    switch (icon) {
        case DialogIcon::Information: return QMessageBox::Information;
        case DialogIcon::Warning: return QMessageBox::Warning;
        case DialogIcon::Critical: return QMessageBox::Critical;
        case DialogIcon::Question: return QMessageBox::Question;
        case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The order of the list is the order the buttons are added, and its first entry is the default
// when a request sets none. YesNoOrClose gets the same buttons as YesNo; the two differ only in
// escapeOf.
std::vector<DialogAnswer> answersOf(DialogButtons buttons)
{
    switch (buttons) {
        case DialogButtons::Ok: return {DialogAnswer::Ok};
        case DialogButtons::OkCancel: return {DialogAnswer::Ok, DialogAnswer::Cancel};
        case DialogButtons::YesNo:
        case DialogButtons::YesNoOrClose: return {DialogAnswer::Yes, DialogAnswer::No};
        case DialogButtons::YesNoCancel:
            return {DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Cancel};
    }
    return {DialogAnswer::Ok};
}

QMessageBox::StandardButton toQtButton(DialogAnswer a)
{
    switch (a) {
        case DialogAnswer::Ok: return QMessageBox::Ok;
        case DialogAnswer::Cancel: return QMessageBox::Cancel;
        case DialogAnswer::Yes: return QMessageBox::Yes;
        case DialogAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Example: YesNoCancel with no defaultAnswer gives Yes, the front of {Yes, No, Cancel}.
DialogAnswer defaultOf(const MessageRequest& r)
{
    return r.defaultAnswer.value_or(answersOf(r.buttons).front());
}

// The answer a box gives when closed without choosing: Cancel where there is one, else the
// answer that does least (No), else OK.
DialogAnswer escapeOf(DialogButtons buttons)
{
    switch (buttons) {
        case DialogButtons::Ok: return DialogAnswer::Ok;
        case DialogButtons::YesNo: return DialogAnswer::No;
        case DialogButtons::OkCancel:
        case DialogButtons::YesNoCancel:
        case DialogButtons::YesNoOrClose: return DialogAnswer::Cancel;
    }
    return DialogAnswer::Ok;
}

// For the life of a box: when it closes, the window and the control that had the keyboard
// before it (or last had it in the box's window) get it back. Without a window manager that
// hands it back, the window stays inactive, and what the writer types next reaches a control
// that no longer takes it.
class KeyboardBack {
public:
    // The focus is read here, before the box exists, so it is the control the user was in. When
    // the application has no focused widget, the parent window's last focused one is used instead.
    // QPointer turns to null if that widget is destroyed while the box is up.
    explicit KeyboardBack(QWidget* parent) : focus_(QApplication::focusWidget())
    {
        if (!focus_ && parent)
            focus_ = parent->window()->focusWidget();
    }
    ~KeyboardBack()
    {
        // A widget destroyed or hidden in the meantime gets nothing back; activating a hidden
        // window would show nothing useful.
        if (!focus_ || !focus_->isVisible())
            return;
        focus_->activateWindow();
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

private:
    QPointer<QWidget> focus_;
};

// For the life of a message box. A writer still typing when a box comes up must not answer it
// with the letters of their words: a plain letter or digit is not a button's shortcut here
// (Alt with the letter still is; Enter, Space and Escape answer as ever). It also notes a box
// closed without a button (Escape, the window's close), which some questions answer apart.
class BoxKeys : public QObject {
public:
    // The filter is on the box alone, and the box must outlive this object. In message() the box
    // is declared before the BoxKeys, so the filter is removed first.
    explicit BoxKeys(QMessageBox& box) : box_(box) { box_.installEventFilter(this); }
    ~BoxKeys() override { box_.removeEventFilter(this); }
    BoxKeys(const BoxKeys&) = delete;
    BoxKeys& operator=(const BoxKeys&) = delete;

    bool closedWithoutAnswer() const { return closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != &box_)
            return false;
        // A button click also closes the box, but then clickedButton() is set. Only a close with
        // no button counts as an answer-less close.
        if (e->type() == QEvent::Close && !box_.clickedButton())
            closed_ = true;
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(e);
        // Escape is noted but not swallowed (false), so the box still answers it through its
        // escape button.
        if (key->matches(QKeySequence::Cancel)) {
            closed_ = true;
            return false;
        }
        // Swallows a key press whose text starts with a letter or digit and has no Alt, Ctrl or
        // Meta. Shift+A ("A") is swallowed; Alt+Y, Enter ("\r") and Space pass through.
        const Qt::KeyboardModifiers chord =
            Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
        return !(key->modifiers() & chord) && !key->text().isEmpty() &&
               key->text().front().isLetterOrNumber();
    }

private:
    QMessageBox& box_;
    bool closed_ = false;
};

// A text too long for the screen (a list of damaged files on a small screen) shows its first
// lines, and the whole of it under "Show Details...", so the box and its buttons stay on the
// screen.
void fitTextToScreen(QMessageBox& box, const QString& text)
{
    // The box may have no screen yet before it is shown, so the primary screen is used. With
    // neither, the text is left whole.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QFontMetrics metrics(box.font());
    // Lines as the box wraps them: a long text is wrapped at about half the screen's width.
    const int wrapWidth = std::max(std::min(room.width() / 2, 500) - 100, 100);
    const QStringList lines = text.split(u'\n');
    int shown = 0;
    // Each line counts 1 plus one for each full wrap width it spans; a 900 px line at 400 px
    // counts 1 + 2 = 3.
    for (const QString& line : lines)
        shown += 1 + metrics.horizontalAdvance(line) / wrapWidth;
    // Eight line heights are kept for title, icon and buttons. Example: 1040 px of room at 20 px
    // spacing gives (1040 − 160) / 20 = 44 lines, never fewer than 3.
    const int fits =
        std::max((room.height() - 8 * metrics.lineSpacing()) / metrics.lineSpacing(), 3);
    if (shown <= fits)
        return;
    QStringList first;
    int used = 0;
    // Whole lines are taken while they fit in fits − 1, leaving one line for the "..." marker. If
    // the first line alone is too tall, only "..." is shown, and the full text still sits under
    // the details button.
    for (const QString& line : lines) {
        const int takes = 1 + metrics.horizontalAdvance(line) / wrapWidth;
        if (used + takes > fits - 1)
            break;
        first << line;
        used += takes;
    }
    first << QStringLiteral("...");
    box.setText(first.join(u'\n'));
    box.setDetailedText(text);
}

} // namespace

// Returns a null pixmap for None or when no icon folder is set, so callers keep the style's icon.
// The size is 1.5 × the style's message icon size, e.g. 32 → 48 px. The file read is
// "<folder>/box-<name>.svg".
QPixmap QtDialogs::boxIcon(DialogIcon icon, const QWidget& box) const
{
    const char* name = nullptr;
    switch (icon) {
        case DialogIcon::None: return {};
        case DialogIcon::Information: name = "information"; break;
        case DialogIcon::Warning: name = "warning"; break;
        case DialogIcon::Critical: name = "critical"; break;
        case DialogIcon::Question: name = "question"; break;
    }
    if (iconFolder_.isEmpty())
        return {};
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) * 3 / 2;
    return svgPixmap(iconFolder_ + QStringLiteral("/box-") + QLatin1String(name) +
                         QStringLiteral(".svg"),
                     QSize(size, size), box.devicePixelRatioF());
}

DialogAnswer QtDialogs::message(const MessageRequest& request)
{
    if (sessionEnding())
        return DialogAnswer::Cancel;
    const KeyboardBack keyboard(parent_);
    QMessageBox box(toQtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    parent_);
    // This runs before the buttons are added. It only swaps the text and adds a details part, so
    // the box's layout of buttons is unaffected.
    fitTextToScreen(box, request.text);
    // The folder's pixmap, when it exists, replaces the standard icon the constructor set from
    // toQtIcon.
    if (const QPixmap own = boxIcon(request.icon, box); !own.isNull())
        box.setIconPixmap(own);
    for (DialogAnswer a : answersOf(request.buttons))
        box.addButton(toQtButton(a));
    box.setDefaultButton(toQtButton(defaultOf(request)));
    // closedApart holds only for YesNoOrClose: its escape answer, Cancel, has no button. Qt still
    // needs an escape button, so it gets the last one (No). The close noted by BoxKeys is then
    // turned into Cancel below, so Escape there gives Cancel rather than No.
    const DialogAnswer closed = escapeOf(request.buttons);
    const std::vector<DialogAnswer> answers = answersOf(request.buttons);
    const bool closedApart = std::find(answers.begin(), answers.end(), closed) == answers.end();
    box.setEscapeButton(box.button(toQtButton(closedApart ? answers.back() : closed)));
    const BoxKeys keys(box);
    box.exec();
    if (closedApart && keys.closedWithoutAnswer())
        return closed;
    // The clicked button is matched back to its answer by button pointer. If nothing matches, e.g.
    // no button was recorded, the box's escape answer is used.
    QAbstractButton* clicked = box.clickedButton();
    for (DialogAnswer a : answersOf(request.buttons)) {
        if (clicked == box.button(toQtButton(a)))
            return a;
    }
    return escapeOf(request.buttons);
}

std::optional<QString> QtDialogs::input(const InputRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    const KeyboardBack keyboard(parent_);
    QInputDialog box(parent_);
    box.setWindowTitle(request.title);
    box.setLabelText(request.prompt);
    box.setTextValue(request.defaultText);
    if (request.masked) {
        box.setTextEchoMode(QLineEdit::Password);
        // The style sheet fixes the mask character to '*' (code 42), as InputRequest promises,
        // whatever the style's own mask.
        box.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    // Cancel, Escape and the window's close all give Rejected, which becomes nullopt. An accepted
    // empty field returns an empty string, not nullopt.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QColor> QtDialogs::chooseColour(const QColor& initial)
{
    if (sessionEnding())
        return std::nullopt;
    const KeyboardBack keyboard(parent_);
    // Qt's own dialog: the desktop's may not show the custom colours.
    const QColor c =
        QColorDialog::getColor(initial, parent_, QString(), QColorDialog::DontUseNativeDialog);
    // getColor hands back an invalid colour when the chooser is cancelled; that is the only
    // nullopt case.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<PrintAnswer> QtDialogs::print(const PrintRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    const KeyboardBack keyboard(parent_);
    // The dialog fills a printer of its own; what it chose is handed back, and the caller
    // prints onto a printer it sets up from that.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent_);
    // A lastPage below firstPage collapses the range to one page: first 3 and last 1 give 3..3.
    const int last = std::max(request.firstPage, request.lastPage);
    dialog.setMinMax(request.firstPage, last);
    dialog.setFromTo(request.firstPage, last);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintPageRange |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (request.selectionChoice)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintAnswer a;
    // A page range is clamped so it is never zero or reversed: from 0 to 0 becomes 1..1, and from
    // 5 to 2 becomes 5..5. Any range other than pages or selection counts as All.
    switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange:
            a.range = PrintAnswer::Range::Pages;
            a.fromPage = std::max(1, printer.fromPage());
            a.toPage = std::max(a.fromPage, printer.toPage());
            break;
        case QAbstractPrintDialog::Selection: a.range = PrintAnswer::Range::Selection; break;
        default: a.range = PrintAnswer::Range::All; break;
    }
    a.copies = std::max(1, printer.copyCount());
    // Exactly one of pdfPath and printerName is filled. Printing to a file leaves printerName
    // empty, which PrintAnswer reads as the default printer.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        a.pdfPath = printer.outputFileName();
    else
        a.printerName = printer.printerName();
    return a;
}

// result starts as kChoiceClosed, and only a button's click changes it. Escape or the window's
// close just rejects the dialog, so the call returns 0. The lambdas hold references to box and
// result; that is sound only because exec() blocks until the box is closed.
int QtDialogs::choose(const ChoiceRequest& request)
{
    if (sessionEnding())
        return kChoiceClosed;
    const KeyboardBack keyboard(parent_);
    // A dialog of our own: a message box would reorder buttons by role and could not be closed
    // without one of them.
    QDialog box(parent_);
    box.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&box);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    std::optional<QStyle::StandardPixmap> icon;
    switch (request.icon) {
        case DialogIcon::None: break;
        case DialogIcon::Information: icon = QStyle::SP_MessageBoxInformation; break;
        case DialogIcon::Warning: icon = QStyle::SP_MessageBoxWarning; break;
        case DialogIcon::Critical: icon = QStyle::SP_MessageBoxCritical; break;
        case DialogIcon::Question: icon = QStyle::SP_MessageBoxQuestion; break;
    }
    if (icon) {
        auto* picture = new QLabel(&box);
        picture->setObjectName(QStringLiteral("choiceIcon"));
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        // The folder's icon is preferred; the style's standard pixmap, at the unscaled icon size,
        // is the fallback.
        const QPixmap own = boxIcon(request.icon, box);
        picture->setPixmap(
            !own.isNull() ? own
                          : box.style()->standardIcon(*icon, nullptr, &box).pixmap(size, size));
        picture->setAlignment(Qt::AlignTop);
        top->addWidget(picture);
    }
    auto* text = new QLabel(request.text, &box);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("choiceText"));
    top->addWidget(text, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addStretch();
    int result = kChoiceClosed;
    // The buttons are named choice3, choice4 and choice5 after their results. The first is the
    // default, so Enter picks it.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(request.captions[static_cast<std::size_t>(i)], &box);
        button->setObjectName(QStringLiteral("choice%1").arg(kChoiceFirst + i));
        if (i == 0)
            button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &result, i] {
            result = kChoiceFirst + i;
            box.accept();
        });
        row->addWidget(button);
    }
    row->addStretch();
    box.setMinimumWidth(360);
    box.exec();
    return result;
}

bool QtDialogs::waitWithProgress(const ProgressRequest& request)
{
    if (sessionEnding())
        return false;
    // Work already finished returns true before any box appears, so a fast job never flashes one.
    if (request.finished())
        return true;
    const KeyboardBack keyboard(parent_);
    QProgressDialog box(request.text, QStringLiteral("Cancel"), 0, 100, parent_);
    box.setWindowTitle(request.title);
    box.setWindowModality(Qt::ApplicationModal);
    // With auto-close and auto-reset off, a value reaching 100 neither hides nor resets the box.
    // Only the loop below decides when it ends.
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    box.setValue(std::clamp(request.percentDone(), 0, 100));
    box.show();
    QEventLoop loop;
    QTimer poll;
    bool cancelled = false;
    // The Cancel button, Escape and closing the box all cancel.
    const auto cancel = [&] {
        cancelled = true;
        loop.quit();
    };
    // The Cancel button emits canceled; Escape and the window's close reject. Both may fire for
    // one action, which is harmless because cancel only sets a flag and quits the loop.
    QObject::connect(&box, &QProgressDialog::canceled, &loop, cancel);
    QObject::connect(&box, &QDialog::rejected, &loop, cancel);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (request.finished()) {
            loop.quit();
            return;
        }
        // Capped at 99 while polling, so a job reporting 100 that has not yet reported finished
        // never shows a full bar.
        box.setValue(std::clamp(request.percentDone(), 0, 99));
    });
    // The loop polls every 50 ms with no time limit. It ends only when finished() is true or the
    // user cancels, and ApplicationModal keeps other windows from taking input meanwhile.
    poll.start(50);
    loop.exec();
    return !cancelled;
}

namespace {

// The patterns of a file type such as "Rich Text Files (*.rtf )": {"*.rtf"}, lower case, sorted.
QStringList patternsOf(const QString& filter)
{
    // The last pair of brackets is used. Without one, the whole string is read as patterns.
    // Example: "Text (*.TXT; *.text)" gives {"*.text", "*.txt"}; sorting, lower case and removing
    // duplicates make order and case not matter.
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    const QString inside =
        open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    QStringList patterns;
    for (const QString& p :
         inside.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts))
        patterns << (p == u"*.*" ? QStringLiteral("*") : p.toLower());
    patterns.sort();
    patterns.removeDuplicates();
    return patterns;
}

} // namespace

// The exact name is tried first, then the patterns. When several filters share the same patterns,
// the first wins. A chosen name with no patterns (empty, or "()") gives −1 rather than matching a
// pattern-less filter.
int filterIndexOf(const QStringList& filters, const QString& chosen)
{
    const qsizetype exact = filters.indexOf(chosen);
    if (exact >= 0)
        return static_cast<int>(exact);
    const QStringList wanted = patternsOf(chosen);
    if (wanted.isEmpty())
        return -1;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (patternsOf(filters.at(i)) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

using FileDialogFn = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                                 QFileDialog::Options);

std::optional<FileAnswer> runFileDialog(FileDialogFn dialog, QWidget* parent,
                                        const FileRequest& request, QFileDialog::Options options)
{
    // QStringList::value gives an empty string for an out-of-range selectedFilter, so the dialog
    // then starts on its own first type.
    QString selected = request.filters.value(request.selectedFilter);
    const QString start =
        request.fileName.isEmpty() ? request.folder : request.folder + "/" + request.fileName;
    const QString path = dialog(parent, request.title, start,
                                request.filters.join(QStringLiteral(";;")), &selected, options);
    // The static dialog functions return an empty path when cancelled. The filter index may still
    // be −1 for a returned path.
    if (path.isEmpty())
        return std::nullopt;
    return FileAnswer{path, filterIndexOf(request.filters, selected), selected};
}

} // namespace

std::optional<FileAnswer> QtDialogs::openFile(const FileRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    const KeyboardBack keyboard(parent_);
    return runFileDialog(&QFileDialog::getOpenFileName, parent_, request, QFileDialog::Options());
}

std::optional<FileAnswer> QtDialogs::saveFile(const FileRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    const KeyboardBack keyboard(parent_);
    // Overwrite is not asked here; the caller asks once it knows the final name (see
    // Dialogs::saveFile).
    return runFileDialog(&QFileDialog::getSaveFileName, parent_, request,
                         QFileDialog::DontConfirmOverwrite);
}

// Every request is recorded, queued or not; scripted notes whether an answer was waiting. An
// unqueued message gives defaultOf, as pressing Enter would.
DialogAnswer ScriptedDialogs::message(const MessageRequest& request)
{
    if (sessionEnding())
        return DialogAnswer::Cancel;
    Shown s{Shown::Kind::Message, request, {}, {}, !answers_.empty(), {}, {}, {}};
    shown_.push_back(s);
    if (answers_.empty())
        return defaultOf(request);
    const DialogAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    Shown s{Shown::Kind::Input, {}, request, {}, !inputs_.empty(), {}, {}, {}};
    shown_.push_back(s);
    if (inputs_.empty())
        return std::nullopt;
    const QueuedInput a = inputs_.front();
    inputs_.pop_front();
    if (a.cancelled)
        return std::nullopt;
    return a.text;
}

// A queued answer with selectedFilter set gets its filterIndex recomputed against this request's
// filters, overriding the queued index. Otherwise the queued filterIndex is returned as it stands.
std::optional<FileAnswer> ScriptedDialogs::nextFile(Shown::Kind kind, const FileRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    Shown s{kind, {}, {}, request, !files_.empty(), {}, {}, {}};
    shown_.push_back(s);
    if (files_.empty())
        return std::nullopt;
    const QueuedFile a = files_.front();
    files_.pop_front();
    if (a.cancelled)
        return std::nullopt;
    FileAnswer answer = a.answer;
    if (!answer.selectedFilter.isEmpty())
        answer.filterIndex = filterIndexOf(request.filters, answer.selectedFilter);
    return answer;
}

std::optional<FileAnswer> ScriptedDialogs::openFile(const FileRequest& request)
{
    return nextFile(Shown::Kind::OpenFile, request);
}

std::optional<FileAnswer> ScriptedDialogs::saveFile(const FileRequest& request)
{
    return nextFile(Shown::Kind::SaveFile, request);
}

bool ScriptedDialogs::waitWithProgress(const ProgressRequest& request)
{
    if (sessionEnding())
        return false;
    // Only the words are kept: the work's functions do not outlive the wait.
    Shown s{Shown::Kind::Progress,
            {},
            {},
            {},
            progressCancels_ > 0,
            {request.text, request.title, {}, {}},
            {},
            {}};
    shown_.push_back(s);
    if (progressCancels_ > 0) {
        --progressCancels_;
        return false;
    }
    // The work runs elsewhere; wait for it as the real box does, with the event loop running.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (request.finished())
            loop.quit();
    });
    // A 5 ms poll keeps tests fast. The check before exec() skips the loop for work already done,
    // since quit() would not end a loop not yet running.
    poll.start(5);
    if (!request.finished())
        loop.exec();
    return true;
}

int ScriptedDialogs::choose(const ChoiceRequest& request)
{
    if (sessionEnding())
        return kChoiceClosed;
    Shown s{Shown::Kind::Choice, {}, {}, {}, !choices_.empty(), {}, request, {}};
    shown_.push_back(s);
    if (choices_.empty())
        return kChoiceClosed;
    // The queued value is returned as it is, with no check that it is 0, 3, 4 or 5.
    const int a = choices_.front();
    choices_.pop_front();
    return a;
}

std::optional<QColor> ScriptedDialogs::chooseColour(const QColor& initial)
{
    if (sessionEnding())
        return std::nullopt;
    Shown s{Shown::Kind::Colour, {}, {}, {}, !colours_.empty(), {}, {}, {}};
    shown_.push_back(s);
    // The initial colour is kept for every chooser, whether an answer was queued or not.
    colourRequests_.push_back(initial);
    if (colours_.empty())
        return std::nullopt;
    const std::optional<QColor> c = colours_.front();
    colours_.pop_front();
    return c;
}

std::optional<PrintAnswer> ScriptedDialogs::print(const PrintRequest& request)
{
    if (sessionEnding())
        return std::nullopt;
    Shown s{Shown::Kind::Print, {}, {}, {}, !prints_.empty(), {}, {}, request};
    shown_.push_back(s);
    if (prints_.empty())
        return std::nullopt;
    const std::optional<PrintAnswer> a = prints_.front();
    prints_.pop_front();
    return a;
}

// Only Message entries count, in the order shown; clearShown() empties this list too.
QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const Shown& s : shown_) {
        if (s.kind == Shown::Kind::Message)
            out << s.message.text;
    }
    return out;
}

} // namespace qm::platform
