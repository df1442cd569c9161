/*
 * Starts the main window through StartedApp over fresh or pre-seeded settings and checks what
 * start-up does. It writes the first-run defaults in a fixed order and registers the document type
 * with the desktop. It reads each stored setting into the window state, repairs older settings
 * without rewriting the rest, turns command-line arguments into a document name, and keeps going
 * with garbage or unwritable settings. Calling start() a second time on the same StartedApp gives
 * a window built over the settings the first start left, which the second-start tests rely on. Two
 * helpers support the checks: measureScreen for the screen tests and contrast for the dark-theme
 * test.
 */
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/screen_metrics.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "help/quick_tips.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QImage>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

#include <memory>

using qm::app::AppState;
using qm::app::MainWindow;
using qm::app::measureScreen;
using qm::app::ScreenMetrics;
using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;

namespace {

using qmtest::StartedApp;

TEST(Startup, FirstRunWritesEveryDefaultInOrder)
{
    StartedApp app;
    MainWindow& w = app.start();
    const auto all = app.backend->readAll();
    QStringList names;
    for (const auto& v : all)
        names << v.first;
    // The names are compared in the order the backend returns them, so a default written out of
    // sequence fails here even when every value is right.
    const QStringList expected = {
        "Font",    "FontSize", "margeB", "margeL",   "margeR",   "margeT",    "pageH",
        "pageW",   "pageSize", "Orient", "AutoSave", "WinState", "FormWidth", "FormHeight",
        "FormTop", "FormLeft", "Depth",  "TypeIt",   "PerDic",   "TypeDly",   "Full",
        "All",     "Sex",      "Tips",   "Sent",     "WakeUp",   "OldV",      "DfltDir",
        "Hom",     "Rec",      "SysCol", "OldC",     "Speed",    "QMApp"};
    EXPECT_EQ(names, expected);

    // Page sizes and margins are in twips, 1440 to the inch: 210 mm is 210 / 25.4 × 1440 ≈ 11906
    // and 10 mm ≈ 567. FormWidth, DfltDir and QMApp are left out of this table and checked below,
    // because they depend on the screen and the paths.
    const std::pair<const char*, const char*> values[] = {
        {"Font", "Arial"},    {"FontSize", "12"}, {"margeB", "1701"}, {"margeL", "567"},
        {"margeR", "567"},    {"margeT", "1701"}, {"pageH", "16838"}, {"pageW", "11906"},
        {"pageSize", "A4"},   {"Orient", "1"},    {"AutoSave", "5"},  {"WinState", "2"},
        {"FormTop", "0"},     {"FormLeft", "0"},  {"Depth", "25"},    {"TypeIt", "False"},
        {"PerDic", "False"},  {"TypeDly", "10"},  {"Full", "True"},   {"All", "1"},
        {"Sex", "2"},         {"Tips", "True"},   {"Sent", "False"},  {"WakeUp", "False"},
        {"OldV", "True"},     {"Hom", "True"},    {"Rec", "False"},   {"SysCol", "True"},
        {"OldC", "16777215"}, {"Speed", "180"}};
    for (const auto& [name, value] : values)
        EXPECT_EQ(app.setting(name), value) << name;
    EXPECT_EQ(app.setting("DfltDir"), app.paths.documents());
    EXPECT_EQ(app.setting("QMApp"), "/opt/Quill mate/bin/quillmate");
    // The expected FormWidth is the primary screen's width in twips as measureScreen works it out
    // at 96 dpi, so the check holds on any screen size.
    const ScreenMetrics m =
        measureScreen(QGuiApplication::primaryScreen()->size().width(),
                      QGuiApplication::primaryScreen()->size().height(), 96, 96);
    EXPECT_EQ(app.setting("FormWidth"), QString::number(m.screenWidthTwips));

    // 10 mm and 30 mm margins on an A4 page, in the state record too.
    const AppState& s = w.state();
    EXPECT_EQ(s.pageW, 11906);
    EXPECT_EQ(s.pageH, 16838);
    EXPECT_EQ(s.margeL, 567);
    EXPECT_EQ(s.margeR, 567);
    EXPECT_EQ(s.margeT, 1701);
    EXPECT_EQ(s.margeB, 1701);
    EXPECT_EQ(s.pageSize, "A4");
    EXPECT_EQ(s.Orientation, 1);
    EXPECT_EQ(s.DEPTH, 25);
    // Depth 25 leaves Deep off; the later test that stores Depth 100 expects it on.
    EXPECT_FALSE(s.Deep);
    EXPECT_TRUE(s.FullH);
    EXPECT_TRUE(s.All);
    // AutoSave 5 becomes MinS, and TypeDly 10 becomes Timer4's interval in milliseconds: 10 × 1000
    // = 10000.
    EXPECT_DOUBLE_EQ(s.MinS, 5);
    EXPECT_EQ(w.Timer4()->interval(), 10000);
    EXPECT_EQ(s.KeepSz, 12);
    EXPECT_EQ(s.Text1, "*");
    EXPECT_EQ(s.DicTmp.text(), "\r\n");
    EXPECT_TRUE(app.dialogs.shown().empty());
}

TEST(Startup, FirstRunRegistersTheDocumentType)
{
    StartedApp app;
    app.start();
    QFile mime(app.desktop->mimePackagePath());
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(mime.readAll());
    // Reads back what the first run wrote. The Exec line quotes the program path because the path
    // contains a space.
    EXPECT_TRUE(xml.contains("<comment>Quillmate Document</comment>"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.qmr\"/>"));
    QFile entry(app.desktop->desktopEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString desktop = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/Quill mate/bin/quillmate\" %f\n"))
        << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-quillmate-document;"));
}

TEST(Startup, SecondStartWritesNoDefaultsAgain)
{
    StartedApp app;
    app.start();
    app.settings->WriteSetting("Depth", "50");
    app.settings->WriteSetting("margeL", "1000");
    // Removing the desktop entry before the second start shows whether registration runs again; it
    // must not come back when settings already exist.
    QFile::remove(app.desktop->desktopEntryPath());
    MainWindow& w = app.start();
    EXPECT_EQ(app.setting("Depth"), "50");
    EXPECT_EQ(w.state().DEPTH, 50);
    EXPECT_EQ(w.state().margeL, 1000);
    EXPECT_FALSE(QFile::exists(app.desktop->desktopEntryPath()));
}

// Each stored setting reaches the part of the state that uses it (every one differs from its
// first-run value, so a setting read into the wrong field or not read at all shows).
TEST(Startup, EveryStoredSettingReachesItsSubsystem)
{
    StartedApp app;
    app.start();
    const std::pair<const char*, const char*> stored[] = {
        {"Font", "Courier New"}, {"FontSize", "18"}, {"Depth", "100"},  {"Sent", "True"},
        {"AutoSave", "7"},       {"TypeDly", "4.5"}, {"Full", "False"}, {"Hom", "False"},
        {"TypeIt", "True"},      {"All", "0"},       {"Rec", "True"},   {"Orient", "2"},
    };
    for (const auto& [name, value] : stored)
        app.settings->WriteSetting(name, value);
    MainWindow& w = app.start();
    const AppState& s = w.state();
    EXPECT_EQ(w.RTB()->document()->defaultFont().family(), "Courier New");
    // The stored size reaches both the document's default font and KeepSz.
    EXPECT_EQ(w.RTB()->document()->defaultFont().pointSizeF(), 18);
    EXPECT_EQ(s.KeepSz, 18);
    EXPECT_EQ(s.DEPTH, 100);
    // Depth 100 turns Deep on, where the first run's 25 left it off.
    EXPECT_TRUE(s.Deep);
    EXPECT_TRUE(s.Sentence);
    EXPECT_EQ(s.MinS, 7);
    // TypeDly 4.5 gives 4500 ms, so the fraction of a second is kept.
    EXPECT_EQ(w.Timer4()->interval(), 4500);
    EXPECT_FALSE(s.FullH);
    EXPECT_FALSE(s.Homo);
    EXPECT_TRUE(s.TypeIt);
    EXPECT_FALSE(s.All);
    EXPECT_TRUE(s.Rec);
    EXPECT_EQ(s.Orientation, 2);
}

TEST(Startup, OlderSettingsAreRepairedAndNothingElseIsRewritten)
{
    StartedApp app;
    // Three settings already exist before the first start. The run is therefore not treated as a
    // first run: only the repaired names and QMApp are added to them.
    app.settings->WriteSetting("Font", "Verdana");
    app.settings->WriteSetting("Hom", "False");
    app.settings->WriteSetting("Depth", "100");
    app.start();
    EXPECT_EQ(app.setting("OldC"), "16777215");
    EXPECT_EQ(app.setting("SysCol"), "True");
    EXPECT_EQ(app.setting("Hom"), "False");
    EXPECT_EQ(app.setting("Rec"), "False");
    EXPECT_EQ(app.setting("Speed"), "180");
    EXPECT_EQ(app.setting("Font"), "Verdana");
    EXPECT_EQ(app.setting("Depth"), "100");
    EXPECT_TRUE(app.window->state().Deep);
    // The test's setting() gives <missing> for an absent name; FontSize and Tips are not among the
    // repaired names.
    EXPECT_EQ(app.setting("FontSize"), "<missing>");
    EXPECT_EQ(app.setting("Tips"), "<missing>");
    EXPECT_EQ(app.backend->readAll().size(),
              8u); // three kept, four repaired (Hom was there), QMApp
}

TEST(Startup, CaptionOfANewDocument)
{
    StartedApp app;
    MainWindow& w = app.start();
    EXPECT_EQ(w.windowTitle(), "Tallowby Quillmate - Untitled.qmr");
    EXPECT_EQ(w.state().Opus, app.paths.documents() + "/Untitled.qmr");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.RTB()->isVisible());
}

TEST(Startup, ABackUpFileIsOfferedInsteadOfTheTips)
{
    StartedApp app;
    app.quickTipsAtStart = true; // "Tips" is on at the first run
    QDir().mkpath(app.paths.documents());
    const QString backup = app.paths.documents() + "/Letter.wbk";
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 Dear Sam}");
    f.close();
    // The queued No answers the back-up question. It deletes the back-up file and keeps the new
    // Untitled document as the one being edited.
    app.dialogs.queueAnswer(DialogAnswer::No);
    MainWindow& w = app.start();
    ASSERT_EQ(w.foundBackups().size(), 1u);
    EXPECT_EQ(w.foundBackups().front().backup, backup);
    ASSERT_EQ(app.dialogs.shown().size(), 1u);
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Back-up File");
    // Only a chosen No deletes: Escape puts the question off.
    EXPECT_EQ(app.dialogs.shown()[0].message.buttons, DialogButtons::YesNoOrClose);
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(w.state().Opus, app.paths.documents() + "/Untitled.qmr");
    EXPECT_EQ(w.windowTitle(), "Tallowby Quillmate - Untitled.qmr");
    EXPECT_TRUE(w.state().Change);
    // The tips form is not shown, because the back-up question takes its place at start.
    EXPECT_FALSE(w.frmTip() && w.frmTip()->isVisible());
}

// Each argument is one file name, exactly as the shell passed it: quotes, spaces and a leading
// dash are part of the name.
TEST(Startup, EachArgumentIsOneFileNameTakenLiterally)
{
    // Each case pairs arguments with the expected name. A -- makes the next argument a name even
    // when it starts with a dash, only the first name counts, and no name gives an empty string.
    const std::pair<QStringList, const char*> cases[] = {
        {{"/home/a/My Letter.qmr"}, "/home/a/My Letter.qmr"},
        {{"\"quoted\".qmr"}, "\"quoted\".qmr"},
        {{"  spaced.qmr "}, "  spaced.qmr "},
        {{"--", "-reverse"}, "-reverse"},
        {{"-reverse"}, "-reverse"},
        {{"first.qmr", "second.qmr"}, "first.qmr"},
        {{"--"}, ""},
        {{}, ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MainWindow::documentNameOf(in), out) << in.join('|').toStdString();
}

// From the bytes the program is given: a name that is not UTF-8 cannot be named again once read
// as text, so it is never opened or saved under a changed name; it is told instead.
TEST(Startup, ANameThatIsNotUtf8IsRefusedNotChanged)
{
    struct Case {
        QList<QByteArray> arguments;
        const char* name;
        bool unreadable;
    };
    // The first case is valid UTF-8 and is kept. A lone \xe9 byte or \xff\xfe leaves the name
    // empty and marks it unreadable. Once the first name is readable, a later unreadable argument
    // is ignored.
    const Case cases[] = {
        {{"caf\xc3\xa9.txt"}, "caf\xc3\xa9.txt", false},
        {{"caf\xe9.txt"}, "", true},
        {{"--", "\xff\xfe.qmr"}, "", true},
        {{"\"quoted\".qmr", "caf\xe9.txt"}, "\"quoted\".qmr", false},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        // The byte-array overload returns a StartName whose unreadable part is non-empty only when
        // the name was refused.
        const MainWindow::StartName start = MainWindow::documentNameOf(c.arguments);
        EXPECT_EQ(start.name, QString::fromUtf8(c.name)) << c.arguments.join('|').toStdString();
        EXPECT_EQ(!start.unreadable.isEmpty(), c.unreadable) << c.arguments.join('|').toStdString();
    }

    StartedApp app;
    MainWindow& w = app.start();
    // Clears the start-up dialogs so that only the refusal message is counted.
    app.dialogs.clearShown();
    w.refuseUnreadableName(MainWindow::documentNameOf(QList<QByteArray>{"caf\xe9.txt"}).unreadable);
    ASSERT_EQ(app.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(app.dialogs.messageTexts()[0].contains("cannot read the letters"));
    // The refusal leaves the new Untitled document in place instead of opening anything.
    EXPECT_EQ(w.state().Opus, app.paths.documents() + "/Untitled.qmr");
}

// A first start puts the new document in the desktop's documents folder, made if missing, never
// in a hidden folder.
TEST(Startup, TheNewDocumentIsInTheDesktopsDocumentsFolder)
{
    StartedApp app;
    // The documents folder must not exist yet, so the test shows start-up creating it.
    ASSERT_FALSE(QFileInfo::exists(app.home.documentsHome()));
    MainWindow& w = app.start();
    EXPECT_EQ(w.state().Opus, app.home.documentsHome() + "/Untitled.qmr");
    EXPECT_TRUE(QFileInfo(app.home.documentsHome()).isDir());
    EXPECT_EQ(app.setting("DfltDir"), app.home.documentsHome());
}

TEST(Startup, GarbageSettingsNeverStopTheStart)
{
    StartedApp app;
    app.start();
    // Every numeric setting gets text that does not parse, and WinState gets 7, a value other than
    // the first run's 2.
    for (const char* name : {"margeL", "pageW", "pageH", "FormWidth", "TypeDly", "Depth", "Orient"})
        app.settings->WriteSetting(name, "rubbish");
    app.settings->WriteSetting("WinState", "7");
    MainWindow& w = app.start();
    EXPECT_TRUE(w.isVisible());
    // A Depth that does not parse is read as 0.
    EXPECT_EQ(w.state().DEPTH, 0);
    EXPECT_EQ(w.windowTitle(), "Tallowby Quillmate - Untitled.qmr");
}

TEST(ScreenMetrics, SquareScreenTakesThreeQuartersHeight)
{
    // A square 1024 × 1024 screen keeps its width as OldX, but OldY becomes 1024 × 3 / 4 = 768. A
    // 1920 × 1080 screen keeps its height. At 96 dpi Px is 1440 / 96 = 15 twips per pixel, and mW
    // is 1440 / 25.4 ≈ 56.6929 twips per millimetre.
    const ScreenMetrics square = measureScreen(1024, 1024, 96, 96);
    EXPECT_EQ(square.OldX, 1024);
    EXPECT_EQ(square.OldY, 768);
    const ScreenMetrics wide = measureScreen(1920, 1080, 96, 96);
    EXPECT_EQ(wide.OldY, 1080);
    EXPECT_DOUBLE_EQ(wide.Px, 15.0);
    EXPECT_NEAR(wide.mW, 56.6929, 1e-4);
}

} // namespace

namespace {

TEST(Startup, ACustomDefaultPageComesBackAsStored)
{
    StartedApp app;
    app.start();
    // 100 × 150 mm, stored as the default page.
    app.settings->WriteSetting("pageSize", "Custom");
    // 100 mm × 56.6929 ≈ 5669 twips and 150 mm ≈ 8504 twips.
    app.settings->WriteSetting("pageW", "5669");
    app.settings->WriteSetting("pageH", "8504");
    app.dialogs.clearShown();
    MainWindow& w = app.start();
    w.resize(1000, 700);
    // FormResize is called directly so the page is laid out at the new size before the checks;
    // laying out a custom page must raise no message.
    w.FormResize();
    EXPECT_TRUE(app.dialogs.shown().empty())
        << app.dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(w.state().pageSize, "Custom");
    EXPECT_EQ(w.state().pageW, 5669);
    EXPECT_EQ(w.state().pageH, 8504);
    EXPECT_EQ(app.setting("pageSize"), "Custom");
}

// Relative luminance contrast of two colours (1 to 21).
double contrast(QColor a, QColor b)
{
    const auto lum = [](QColor c) {
        const auto ch = [](double v) {
            // Each channel from 0 to 1 is linearised, with a straight segment below 0.03928 and a
            // 2.4 power above it, before the three are weighted into one luminance.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    // Adding 0.05 to both luminances bounds the ratio: black on white gives (1 + 0.05) / (0 +
    // 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Startup, UnderADarkThemeTheWritingIsBlackOnThePage)
{
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    // Restore puts the application palette back when the test ends, even when an assertion returns
    // early, so later tests do not inherit the dark theme.
    struct Restore {
        QPalette p;
        ~Restore() { QApplication::setPalette(p); }
    } restore{before};

    StartedApp app;
    MainWindow& w = app.start();
    w.resize(900, 700);
    w.FormResize();
    QTextCursor c(w.RTB()->document());
    QTextCharFormat big;
    big.setFontPointSize(48);
    c.insertText("WWW", big);

    // What the user sees: the big letters are drawn in dark ink on the white page (the caret
    // alone would leave only a thin dark line).
    const QImage shot = w.RTB()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    int inked = 0;
    QColor lightest = Qt::black;
    // Scans at most a 300 × 120 corner of the grabbed editor. A pixel with contrast 15 or more
    // against white counts as ink.
    for (int y = 0; y < std::min(shot.height(), 120); ++y)
        for (int x = 0; x < std::min(shot.width(), 300); ++x) {
            const QColor px = shot.pixelColor(x, y);
            if (contrast(px, Qt::white) >= 15.0)
                ++inked;
            if (px.lightnessF() > lightest.lightnessF())
                lightest = px;
        }
    // The lightest pixel must be pure white, so the page is not tinted by the dark palette.
    EXPECT_EQ(lightest, QColor(Qt::white));
    EXPECT_GT(inked, 1000);
    // value_or(Qt::red) makes an empty SelColor fail the check instead of passing.
    EXPECT_EQ(w.RTB()->SelColor().value_or(Qt::red), QColor(Qt::black));
}

} // namespace

namespace {

// Settings that cannot be written still hold for the run: the first run's page is A4, not a
// sliver, and the user hears of it once.
TEST(Startup, UnwritableSettingsStillGiveTheFirstRunItsPage)
{
    StartedApp app;
    // A plain file at configHome/Tallowby takes the place of a folder there, so the settings
    // cannot be written.
    QFile blocker(app.home.configHome() + "/Tallowby");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MainWindow& w = app.start();
    w.resize(1000, 700);
    w.FormResize();
    EXPECT_EQ(app.dialogs.messageTexts().size(), 1)
        << app.dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(w.state().pageSize, "A4");
    EXPECT_EQ(w.state().pageW, 11906);
    EXPECT_EQ(w.state().pageH, 16838);
    // The text frame is laid out from the A4 defaults held in the state, so it is wider than 300
    // pixels.
    EXPECT_GT(w.fraText()->width(), 300);
    EXPECT_EQ(w.state().DEPTH, 25);
}

} // namespace
