#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QMenu;
class QToolButton;

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
struct ScreenState;
} // namespace qm::platform

namespace qm::editor {

// What the toolbar's buttons run that belongs to other parts of the program. A command left
// unset says plainly that it is not there yet.
struct ToolbarCommands {
    // Before every button, with its position: panels over the page are closed (the edit
    // panel, the preview).
    std::function<void(int)> beforeCommand;
    std::function<void()> open, save, print, edit, newDocument, wholePage, find, help;
    std::function<void()> undo, cut, copy, paste;
    std::function<void()> focusDocument;
    // The font or size box changed the document.
    std::function<void()> changed;
    // Asked before a button or box changes the document itself: true when the document must
    // stay as it is for now (the writer has been told); the buttons then show it as it is.
    std::function<bool()> changesWait;
};

// The window's state the toolbar reads and writes.
struct ToolbarState {
    const bool& FullH; // full help: descriptions are said when the pointer comes over a button
    bool& Hhide;       // a help phrase or a box is up
    int& KeepSz;       // base font size (points) for superscript and subscript
};

// Draws toolbar picture `image` (1 to 24) for a button of logicalSize at the screen's ratio;
// a null pixmap shows the button's caption instead.
using ToolbarIcons = std::function<QPixmap(int image, const QSize& logicalSize, qreal ratio)>;

// Toolbar1: the row of 24 buttons and the font and size boxes across the top of the window,
// sized so that the whole row just fits the window's width. Positions are 1 to 26; 1 is the
// left margin, 17 and 18 are covered by the font box Combo1 and the size box Combo2.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    enum class Style { Placeholder, Plain, Group, Check };
    struct Position {
        Style style;
        int image;       // 0: none
        const char* key; // "" when none
        const char* toolTip;
        const char* spoken;  // what full help says when the pointer comes over it
        const char* caption; // the button's name, shown when its picture is missing
        const char* objectName;
    };
    static constexpr int kPositions = 26;
    static const Position& position(int pos); // 1-based

    // The fitting starts at this divisor of the window's width and gives up at kMaxDivisor or
    // when the pictures are down to kMinIcon pixels (never smaller); what does not fit then goes
    // into the overflow menu at the row's end.
    static constexpr int kStartDivisor = 32;
    static constexpr int kMaxDivisor = 200;
    static constexpr int kMinIcon = 16;
    // Space around the picture inside a button, in pixels.
    static constexpr int kButtonPadding = 6;

    Toolbar(platform::RichTextControl& rtb, platform::SpokenPrompts& prompts,
            const platform::ScreenState& screen, ToolbarState state, QWidget* parent = nullptr);
    ~Toolbar() override;

    void setCommands(ToolbarCommands commands) { commands_ = std::move(commands); }
    void setIcons(ToolbarIcons icons) { icons_ = std::move(icons); }
    // The font names of Combo1, sorted.
    void setFontNames(const QStringList& names);

    // Builds and fits the row for a window width in pixels, and shows it.
    void SetToolbar(int windowWidth);
    // Pressed states of positions 7 to 15 and the boxes' shown entries from the selection.
    void ReflectSelection();

    // A position's button (null for 1, 17 and 18).
    QToolButton* button(int pos) const;
    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    // Where a position stands, in the toolbar's pixels (hidden ones too).
    QRect positionRect(int pos) const { return rects_.at(pos - 1); }
    // Positions that did not fit and are reached through the overflow menu.
    bool inOverflow(int pos) const;
    QToolButton* overflowButton() const { return overflow_; }

    int divisor() const { return divisor_; }
    int ToolbarUnit() const { return unit_; } // twips
    QSize iconSize() const { return iconSize_; }

    // The position whose description was said last.
    int TipButton = 0;

    // A click on a button as the user makes it.
    void click(int pos);
    // The pointer has come over a position: full help says what it does.
    void pointerEntered(int pos);
    // A size typed into Combo2 and entered.
    void enterSize(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buttonClicked(int pos);
    void superOrSub(int pos);
    void chooseColour();
    void insertPicture();
    void fontChosen(int index);
    void sizeChosen(int index);
    void applySize(double points);
    void run(const std::function<void()>& command, const QString& feature);
    void tell(const QString& spoken, const QString& shown, const QString& title = QString());
    void focusDocument();
    // True when the document must not change now; the buttons and boxes show it as it is.
    bool editWaits();
    bool documentEmpty() const;
    void updateUndo();
    void watchDocument();
    void layoutRow();
    void moveFocus(QWidget* from, int step);

    platform::RichTextControl& rtb_;
    platform::SpokenPrompts& prompts_;
    const platform::ScreenState& screen_;
    ToolbarState s_;
    bool tipHhide_ = false; // Hhide was set by a description, not by a box

    ToolbarCommands commands_;
    ToolbarIcons icons_;
    std::array<QToolButton*, kPositions> buttons_{};
    std::array<QRect, kPositions> rects_{};
    std::array<bool, kPositions> overflowed_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QToolButton* overflow_ = nullptr;
    QMenu* overflowMenu_ = nullptr;
    const QObject* watchedDocument_ = nullptr;
    int divisor_ = kStartDivisor;
    int unit_ = 0;
    QSize iconSize_;
};

} // namespace qm::editor
