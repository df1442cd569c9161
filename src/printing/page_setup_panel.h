#pragma once

#include "printing/page_state.h"

#include <QFrame>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm::platform {
class RichTextControl;
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::printing {

struct PageSetupHost {
    std::function<void()> pageChanged;   // the page is laid out anew; the document has changed
    std::function<void()> focusDocument; // the panel has closed
};

// The page-setup panel picPSet: the page's size, orientation and margins in millimetres. Its
// choices take effect with "All done"; a named size keeps its own measures, a custom one the
// measures typed, exactly.
class PageSetupPanel : public QFrame {
    Q_OBJECT
public:
    PageSetupPanel(PageState& page, platform::SpokenPrompts& prompts,
                   platform::SettingsStore& settings, platform::RichTextControl& rtb,
                   PageSetupHost host, QWidget* parent = nullptr);

    // Fills the panel from the page and shows it centred on its parent.
    void open();
    // "All done": false (with a message) when a box holds what no page can take.
    bool allDone();
    // "Make page and font settings your defaults.": "All done", then the page and the font
    // become the defaults of a new document.
    bool makeDefaults();
    // "Leave it".
    void leave();

    QComboBox* sizeList() const { return cmbPSz_; }
    QLineEdit* widthBox() const { return txtPW_; }
    QLineEdit* heightBox() const { return txtPH_; }
    // 0 left, 1 right, 2 top, 3 lower.
    QLineEdit* marginBox(int i) const { return txtM_.at(static_cast<std::size_t>(i)); }
    QRadioButton* portrait() const { return optPort_; }
    QRadioButton* landscape() const { return optLnd_; }
    QLabel* orientationLabel() const { return labPL_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape is "Leave it".
    void keyPressEvent(QKeyEvent* e) override;

private:
    void sizeChosen(int code);
    void orientationChosen(int orientation);
    void fillSizeBoxes(int code);
    // A box's millimetres; nothing (and a message) when it is no finite number, or out of the
    // bounds of a page (isPage) or of a margin of at most `most` millimetres.
    std::optional<double> readMm(QLineEdit* box, const QString& what, bool isPage, double most);
    void refuse(const QString& text);

    PageState& page_;
    platform::SpokenPrompts& prompts_;
    platform::SettingsStore& settings_;
    platform::RichTextControl& rtb_;
    PageSetupHost host_;

    QComboBox* cmbPSz_;
    QLineEdit* txtPW_;
    QLineEdit* txtPH_;
    std::array<QLineEdit*, 4> txtM_{};
    QRadioButton* optPort_;
    QRadioButton* optLnd_;
    QLabel* labPL_;
    int shownOrientation_ = 1; // the orientation the size boxes show
    // A custom size as shown, and the twips it came from: text left as it was keeps its twips.
    QString customShownW_, customShownH_;
    int customW_ = 0, customH_ = 0;
    bool filling_ = false;
};

} // namespace qm::printing
