#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QCheckBox;
class QPushButton;
class QTextDocument;

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::editor {

enum class CaseMode { Upper = 0, Lower = 1, Title = 2, Sentence = 3 };

// A text in its new case. Characters whose other case is longer (ß to SS) grow; Sentence case
// may add a full stop after the last word.
QString changeCase(const QString& text, CaseMode mode);

// Changes the case of [start, start + length) in place, character by character, so each keeps
// its format and pictures stay where they are. One undo step. Returns the length the range has
// afterwards.
int changeCaseInPlace(QTextDocument& doc, int start, int length, CaseMode mode);

// What the case panel needs from the window.
struct CasePanelHost {
    // The sentence option was changed by the user: it is kept and the checker follows it.
    std::function<void(bool)> sentenceChanged;
    // Lower case: the words of [start, end) are checked again, quickly.
    std::function<void(int start, int end)> recheck;
};

// picCase: upper, lower, title and sentence case of the selected text, and the option to begin
// each sentence with a capital as the user types.
class CasePanel : public QFrame {
    Q_OBJECT
public:
    CasePanel(platform::RichTextControl& rtb, platform::SpokenPrompts& prompts, CasePanelHost host,
              QWidget* window);

    void Open(bool sentence); // centred in the window; the option shows the setting
    void Choose(CaseMode mode);

    QPushButton* option(CaseMode mode) const { return opt_[static_cast<int>(mode)]; }
    QPushButton* cancelLabel() const { return label7_; }
    QCheckBox* sentenceChk() const { return sentenceChk_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void close();

    platform::RichTextControl& rtb_;
    platform::SpokenPrompts& prompts_;
    CasePanelHost host_;
    QWidget* window_;
    QPushButton* opt_[4] = {};
    QPushButton* label7_ = nullptr;
    QCheckBox* sentenceChk_ = nullptr;
};

} // namespace qm::editor
