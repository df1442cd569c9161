#pragma once

#include <QFrame>

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::editor {

// fra1stLn, "Set Line Indent and Spacing": line spacing, the first-line indent (spaces), the
// indent of all lines but the first (mm) and the whole-paragraph indent. Also carries the
// first-line indent to each new paragraph when Enter is released in the document.
class LineSpacingPanel : public QFrame {
    Q_OBJECT
public:
    LineSpacingPanel(platform::RichTextControl& rtb, platform::SpokenPrompts& prompts,
                     QWidget* window);

    // The edit panel's button and Ctrl+L: both boxes empty, centred in the window; Ctrl+L
    // puts the focus in the first-line box.
    void Open(bool focusFirstLine);
    void Close();

    void SetLineSpacing(int choice); // 0 single, 1 one and a half, 2 double
    void Apply();                    // the tick, or Enter in a box
    void IndentWholeParagraph();     // "Click here to indent whole paragraph"

    // The first-line indent in force, in spaces (0: none). A loaded document sets it from its
    // last paragraph.
    double Ind1st() const { return ind1st_; }
    void setInd1st(double spaces) { ind1st_ = spaces; }
    // Enter released in the document: the new paragraph starts with the first-line indent.
    void enterReleased();

    QLineEdit* txtInd1st() const { return txtInd1st_; }
    QLineEdit* txtIndRst() const { return txtIndRst_; }
    QPushButton* cmdEdIndnt() const { return cmdEdIndnt_; }
    QPushButton* cmd1stLnOK() const { return cmd1stLnOK_; }
    QPushButton* cmd1stLnCl() const { return cmd1stLnCl_; }
    QPushButton* labLspace(int i) const { return labLspace_.at(static_cast<std::size_t>(i)); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void tell(const QString& text);
    void focusDocument();

    platform::RichTextControl& rtb_;
    platform::SpokenPrompts& prompts_;
    QWidget* window_;
    QPushButton* cmdEdIndnt_;
    QLineEdit* txtInd1st_;
    QLineEdit* txtIndRst_;
    QPushButton* cmd1stLnOK_;
    QPushButton* cmd1stLnCl_;
    std::array<QPushButton*, 3> labLspace_{};
    double ind1st_ = 0;
};

// The edit panel's "Turn bullets ON/OFF": asks the gap when bullets go on, switches them, and
// returns the button's new caption (empty when nothing changed).
QString toggleBulletsFromPanel(platform::RichTextControl& rtb, platform::SpokenPrompts& prompts);

// A number at the start of a typed answer ("2.5", " 3 mm"); nothing when there is none.
std::optional<double> leadingNumber(const QString& text);

} // namespace qm::editor
