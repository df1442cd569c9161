/*
 * Builds the main window and lays it out over the page, keeping the frame, the text control, the
 * scroll bar and the toolbar in step with the window's size. The constructor makes the bare
 * widgets and then hands each subsystem's attach step the shared state_ and services_. FormResize
 * turns the window's pixel size into twips using state_.px() and state_.py(), passes them to
 * computeLayout, and converts the result back into pixel geometry. Start-up names are read from
 * the raw argument bytes, and a name that does not survive decoding is set aside as unreadable.
 * Closing asks the documents first, and Unload then stores the window's state and sorts the
 * personal word list.
 */
#include "app/main_window.h"
#include "app/window_settings.h"

#include "app/app_log.h"
#include "app/memory_watch.h"
#include "app/window_layout.h"
#include "documents/auto_backup.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "editor/clipboard_commands.h"
#include "editor/view_zoom.h"
#include "editor/wide_caret.h"
#include "help/full_help_switch.h"
#include "help/help_window.h"
#include "help/quick_tips.h"
#include "printing/page_model.h"
#include "printing/print_commands.h"
#include "printing/print_preview.h"
#include "platform/speaker.h"
#include "speech/speech_subsystem.h"
#include "speech/speech_tools_strip.h"
#include "assistant/spelling_choices.h"
#include "assistant/suggestions_panel.h"
#include "assistant/what_now.h"
#include "assistant/type_your_word.h"
#include "assistant/homophone_panel.h"
#include "assistant/word_picture.h"
#include "lock/special_features.h"
#include "printing/page_setup_panel.h"
#include "platform/spoken_prompts.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/room_keeper.h"
#include "platform/safe_file_write.h"
#include "platform/settings_store.h"
#include "spelling/personal_dictionary.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

using qm::platform::RichTextControl;
using qm::platform::SettingsStore;

namespace qm::app {

using qm::speech::SpeechToolsStrip;

using qm::printing::ApplyPageSize;

namespace {

// The timer is parented to the given object, so it is deleted with it. It is not started here, and
// it repeats unless it is made single-shot.
QTimer* makeTimer(QObject* parent, int intervalMs)
{
    auto* t = new QTimer(parent);
    t->setInterval(intervalMs);
    return t;
}

} // namespace

// buildWidgets comes first because the attach steps wire to RTB_, fraText_ and the timers.
// keepPanelsOnScreen comes last because it collects the panels those steps create, so a panel made
// after it is not watched.
MainWindow::MainWindow(AppServices& services, QWidget* parent)
    : QWidget(parent), services_(services)
{
    setObjectName(QStringLiteral("form1"));
    buildWidgets();
    attachSpeech();
    attachDocuments();
    attachSubsystems();
    attachPrinting();
    attachEditPanel();
    attachToolbar();
    attachKeyboard();
    attachFormatPanels();
    attachHelp();
    keepPanelsOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets()
{
    setMinimumSize(320, 240);
    setAutoFillBackground(true);

    fraText_ = new QFrame(this);
    fraText_->setObjectName(QStringLiteral("fraText"));
    fraText_->setAutoFillBackground(true);
    QPalette pal = fraText_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    fraText_->setPalette(pal);
    fraText_->setFrameShape(QFrame::Box);

    // The control is a child of fraText_, so the geometry FormResize gives it is relative to the
    // frame, not to the window.
    RTB_ = new RichTextControl(fraText_);
    RTB_->setObjectName(QStringLiteral("RTB"));
    // Made first, so that its keys work whatever the other handlers of the page's keys do.
    zoom_ = new qm::editor::ViewZoom(*RTB_, services_.settings, this);

    VBar_ = new QScrollBar(Qt::Vertical, this);
    VBar_->setObjectName(QStringLiteral("VBar"));
    VBar_->setMinimum(1);
    VBar_->setSingleStep(1);

    // Timers; their work belongs to the subsystems that start them.
    Timer1_ = makeTimer(this, 60'000);
    Timer2_ = makeTimer(this, 2'000);
    Timer3_ = makeTimer(this, 10'000);
    Timer4_ = makeTimer(this, 0);
    Timer5_ = makeTimer(this, 0);
    Timer6_ = makeTimer(this, 250);
    Timer7_ = makeTimer(this, 4'000);
    timerDepth_ = makeTimer(this, 0);
    Timer4_->setSingleShot(true);
    Timer6_->setSingleShot(true);
    Timer7_->setSingleShot(true);
    timerDepth_->setSingleShot(true);
    // The wide caret is handed Timer6_ and Timer7_, both made single-shot above. Any other code
    // that starts or stops them acts on the caret's timing too.
    new qm::editor::WideCaret(*RTB_, *Timer6_, *Timer7_, this);
}

// The spelling panels and the password box are added only when choices_ and special_ exist, since
// a missing subsystem has no panels to watch.
void MainWindow::keepPanelsOnScreen()
{
    auto* keeper = new qm::platform::RoomKeeper(this);
    std::vector<QWidget*> panels{fraEdit_, fraListn_, picPSet_};
    if (special_)
        panels.push_back(&special_->fraPass());
    if (choices_) {
        panels.push_back(&choices_->panel());
        panels.push_back(&choices_->whatNow());
        panels.push_back(&choices_->typeBox());
        panels.push_back(&choices_->homophones());
        panels.push_back(&choices_->wordPicture());
    }
    for (QWidget* panel : formatPanels())
        panels.push_back(panel);
    for (QWidget* panel : panels)
        keeper->watch(panel);
    keeper->watchBoxes();
}

// Only the first name counts. For example, {"--", "-reverse", "b.txt"} gives "-reverse", and an
// empty list, or one holding only "--", gives an empty string.
QString MainWindow::documentNameOf(const QStringList& arguments)
{
    QStringList names = arguments;
    // The program has no options of its own: "--" may still mark where the names begin.
    if (!names.isEmpty() && names.front() == u"--")
        names.removeFirst();
    return names.isEmpty() ? QString() : names.front();
}

// Each argument is decoded with the file-name encoding. If re-encoding the chosen name matches
// none of the original byte strings, the name cannot be opened as decoded, so it moves to
// unreadable and name is left empty.
MainWindow::StartName MainWindow::documentNameOf(const QList<QByteArray>& arguments)
{
    QStringList names;
    for (const QByteArray& raw : arguments)
        names << QFile::decodeName(raw);
    StartName start;
    start.name = documentNameOf(names);
    if (!start.name.isEmpty() && !arguments.contains(QFile::encodeName(start.name))) {
        start.unreadable = start.name;
        start.name.clear();
    }
    return start;
}

void MainWindow::refuseUnreadableName(const QString& shownName)
{
    prompts_->tell(QStringLiteral("Quillmate cannot open this file, because it cannot read the "
                                  "letters of its name. Give the file a new name, then open it "
                                  "again. OK."),
                   QStringLiteral("Open file\r") + shownName +
                       QStringLiteral("\nQuillmate cannot read the letters of this file's name.\n"
                                      "Give the file a new name, then open it again."));
}

void MainWindow::reportError(const QString& procedure, const QString& description)
{
    services_.dialogs.inform(procedure + u'\r' + description);
}

// ApplyPageSize recomputes the page measures in state_ from the page-size name just set.
void MainWindow::resetPageToA4()
{
    state_.pageSize = QStringLiteral("A4");
    ApplyPageSize(state_);
}

// The base handler runs first so that width() and height() already hold the new size when
// FormResize reads them.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
    // The preview covers the whole window.
    if (frmPP_ && frmPP_->isOpen())
        frmPP_->setGeometry(rect());
}

// A minimise, maximise or restore also goes through FormResize, which tracks the window state in
// prevState.
void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
    // Coming back to (or leaving) an empty page: the caret at its start, and with the capital
    // after a sentence on, the first word takes a capital.
    if (event->type() == QEvent::ActivationChange && RTB_ && RTB_->textView().size() == 0) {
        RTB_->SetSelStart(0);
        if (state_.Sentence)
            state_.DotIt = true;
    }
}

// layingOut_ stops a call that arrives while a layout is already running from starting a second
// one.
void MainWindow::FormResize()
{
    if (layingOut_)
        return;
    const double px = state_.px();
    const double py = state_.py();
    const int widthTwips = static_cast<int>(std::lround(width() * px));
    // On the first call prevWidth is set 100 twips away from the current width, so the width check
    // below forces a toolbar refit. For example, 800 px at px 15 gives 12000, prevWidth becomes
    // 12100, and the two differ.
    if (state_.prevWidth == 0)
        state_.prevWidth = widthTwips + 100;
    // A hidden window, or a page with no size, is not laid out, and prevWidth keeps its value.
    if (!isVisible() || state_.pageW <= 0 || state_.pageH <= 0)
        return;

    // The coding is 1 for minimised, 2 for maximised and 0 for normal, the same values Unload
    // writes.
    const int winState = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    if (state_.prevState == 1 && winState != 1) {
        // Coming back from the taskbar lays nothing out again.
        state_.prevState = winState;
        fraText_->update();
        return;
    }
    state_.prevState = winState;
    if (winState == 1) {
        fraText_->update();
        return;
    }

    // No return follows until layingOut_ is cleared at the end, so the guard cannot stay set.
    layingOut_ = true;
    ApplyPageSize(state_);
    // The row is refitted when the width changes; its height follows the pictures' size.
    if (widthTwips != state_.prevWidth || !Toolbar1_->isVisible())
        Toolbar1_->SetToolbar(width());
    Toolbar1_->move(0, 0);
    LayoutInput in;
    // computeLayout works in twips, so each pixel size is scaled by px or py.
    in.windowWidth = width() * px;
    in.windowHeight = height() * py;
    in.toolbarHeight = Toolbar1_->height() * py;
    in.scrollBarWidth = VBar_->sizeHint().width() * px;
    in.mH = state_.mH;

    LayoutResult r;
    // At most one reset to A4: if even A4 does not fit, lay out what can be laid out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        qm::printing::copyPageMeasures(state_, in);
        r = computeLayout(in);
        if (r.problem == LayoutResult::Problem::None || attempt == 1)
            break;
        services_.dialogs.inform(
            r.problem == LayoutResult::Problem::MarginsTooHigh
                ? QStringLiteral("Margins are greater than height. Page will be reset to A4")
                : QStringLiteral("Margins are greater than width. Page will be reset to A4"));
        resetPageToA4();
    }

    state_.FRS = r.FRS;
    RTB_->setDisplayScale(r.FRS);
    RTB_->setWrapWidthTwips(static_cast<int>(std::lround(r.wrapWidth)));
    // Both lambdas round back to whole pixels. The width and height of the control and bar are
    // kept to at least 1 px.
    const auto toPx = [px](double twips) { return static_cast<int>(std::lround(twips / px)); };
    const auto toPy = [py](double twips) { return static_cast<int>(std::lround(twips / py)); };
    fraText_->setGeometry(toPx(r.frameLeft), toPy(r.frameTop), toPx(r.frameWidth),
                          toPy(r.frameHeight));
    // The control is as wide as the wrap width at the display scale. For example, 9000 twips at
    // FRS 1.2 with px 15 gives 720 px.
    const int controlWidth = std::max(1, toPx(r.wrapWidth * r.FRS));
    RTB_->setGeometry(toPx(r.controlLeft), toPy(r.controlTop), controlWidth,
                      std::max(1, toPy(r.controlHeight)));
    VBar_->setGeometry(toPx(r.barLeft), toPy(r.barTop), VBar_->sizeHint().width(),
                       std::max(1, toPy(r.barHeight)));
    // The speech strip is placed from the window height, the toolbar height and the frame's left
    // edge, so it is moved only after the frame has its new geometry.
    if (fraListn_)
        fraListn_->move(SpeechToolsStrip::placeFor(fraListn_->size(), height(), Toolbar1_->height(),
                                                   fraText_->x()));
    // prevWidth is recorded only after a full layout, so minimised and hidden calls leave it
    // unchanged.
    state_.prevWidth = widthTwips;
    fraText_->show();
    VBar_->show();
    layingOut_ = false;
}

QString MainWindow::userDictionaryPath() const
{
    return services_.paths.userFiles() + QStringLiteral("/User.dic");
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // documents_->close() is skipped here, so no question is put to the writer while the session
    // ends.
    if (sessionEnding_) {
        // The back-up was written when the session asked; it stays for the next start.
        Unload();
        event->accept();
        return;
    }
    // A refused close keeps the window open and leaves Unload unrun.
    if (!documents_->close()) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

void MainWindow::Unload()
{
    // Every step goes on whatever happened in the one before.
    SettingsStore& s = services_.settings;
    // The size and position are stored only for a normal window, in twips. A minimised or
    // maximised window keeps the values it last saved.
    const int winState = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    s.WriteSetting(settings::WinState, QString::number(winState));
    if (winState == 0) {
        const double px = state_.px();
        const double py = state_.py();
        const QRect g = geometry();
        s.WriteSetting(settings::FormWidth, QString::number(std::lround(g.width() * px)));
        s.WriteSetting(settings::FormHeight, QString::number(std::lround(g.height() * py)));
        s.WriteSetting(settings::FormTop, QString::number(std::lround(g.y() * py)));
        s.WriteSetting(settings::FormLeft, QString::number(std::lround(g.x() * px)));
    }
    // The help windows go with the program.
    if (helpWindow_)
        helpWindow_->close();
    if (frmTip_)
        frmTip_->hide();
    // A list that cannot be rewritten stays as it was: unsorted, it works the same.
    std::string reason;
    // A failure is only logged, and closing goes on.
    if (!qm::spelling::sortPersonalDictionary(userDictionaryPath().toStdString(),
                                              qm::platform::writeWholeFile, reason))
        qCInfo(qm::app::lcApp) << "personal word list not sorted:" << reason.c_str();
}

} // namespace qm::app
