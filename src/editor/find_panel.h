#pragma once

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::editor {

// What the find panel needs from the window around it.
struct FindPanelHost {
    // A whole-document check or a correction is under way: the document is not searched.
    std::function<bool()> busy;
    // The caret moved to a match: the page's scroll bar follows it.
    std::function<void()> caretMoved;
    // Top of the document frame, in the window's pixels.
    std::function<int()> pageTop;
    // Width of the page's scroll bar, in pixels.
    std::function<int()> scrollBarWidth;
};

// picFind: finds a text in the document, replaces the found text or every occurrence. It floats
// over the page and moves out of the way of what it found.
class FindPanel : public QFrame {
    Q_OBJECT
public:
    FindPanel(platform::RichTextControl& rtb, platform::SpokenPrompts& prompts, FindPanelHost host,
              QWidget* window);

    // Ctrl+F and the toolbar: the selected text becomes the find text; the panel shows with the
    // focus in the find box. The toolbar moves it home first.
    void Find();
    void moveHome();

    void FindFirst();
    void FindNext(); // also F3, whether or not the panel is open
    void Replace();
    void ReplaceAll();
    void AllDone();

    // The one search behind every button; false when nothing was found.
    bool FindText(int start, bool quiet, bool noScroll);
    // Moves the panel off a match at rect (window pixels) when it covers it.
    void MoveFindPanel(const QRect& match);

    QLineEdit* txtFind() const { return txtFind_; }
    QLineEdit* txtRepl() const { return txtRepl_; }
    QCheckBox* chkCase() const { return chkCase_; }
    QCheckBox* chkWhole() const { return chkWhole_; }
    QPushButton* cmdFind() const { return cmdFind_; }
    QPushButton* cmdFindNxt() const { return cmdFindNxt_; }
    QPushButton* cmdRepl() const { return cmdRepl_; }
    QPushButton* cmdRepAll() const { return cmdRepAll_; }
    QPushButton* cmdCancelFnd() const { return cmdCancelFnd_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int options() const;
    bool refusedWhileBusy();
    void enableReplace(bool on);
    QRect matchRect(int start, int end) const; // window pixels
    void bringIntoView(int start, int end);

    platform::RichTextControl& rtb_;
    platform::SpokenPrompts& prompts_;
    FindPanelHost host_;
    QWidget* window_;
    QLineEdit* txtFind_;
    QLabel* lblReplace_;
    QLineEdit* txtRepl_;
    QCheckBox* chkCase_;
    QCheckBox* chkWhole_;
    QPushButton* cmdFind_;
    QPushButton* cmdFindNxt_;
    QPushButton* cmdRepl_;
    QPushButton* cmdRepAll_;
    QPushButton* cmdCancelFnd_;
};

} // namespace qm::editor
