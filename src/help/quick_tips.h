#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qm::platform {
class SettingsStore;
class Speaker;
} // namespace qm::platform

namespace qm::help {

// The tips of Files/Advice.txt, one a line, in order. Blank lines are skipped, and so is a line
// too long to show in the window (kLongestTip characters); problem says why the list is empty
// or shorter than the file.
struct TipList {
    QStringList tips;
    QString problem;
};
inline constexpr int kLongestTip = 300;
TipList readTips(const QString& file);

// "CTip" is stored with a space before a positive number: tip 5 is " 5".
QString storedTipNumber(int n);
// The tip after the one stored in "CTip" (1 when none is stored), stored as the new "CTip".
// After the last of count tips it starts again at 1 and notes "Tipoff": every tip has been seen.
int nextTipNumber(platform::SettingsStore& settings, int count);

struct QuickTipsParts {
    platform::SettingsStore& settings;
    platform::Speaker& speaker;
    QString adviceFile; // Files/Advice.txt in the program folder
    // The writer's caret back where it was when the tips were asked for, the editor focused.
    std::function<void()> backToWriting;
};

// frmTip, "Quick Tips": one tip at a time under "Remember...", said aloud with "Remember:"
// before it. "Next Tip" goes on; "Close", Escape and the window's own close all end the tips
// alike: speech stops and the writer is back in the document. The document is never frozen
// while the tips are up.
class QuickTips : public QDialog {
    Q_OBJECT
public:
    explicit QuickTips(QuickTipsParts parts, QWidget* parent = nullptr);

    // Loading the window: with "Tips" off it does not come up and false is returned. Otherwise
    // it reads the tips, shows the next one and comes up over the window, centred on it.
    bool start();
    // "Quick Tips" in the help menu: switches the tips on first, so the window comes up.
    bool startByHand();

    void NextTip(); // cmdNextTip
    // The number of the tip shown (1-based), 0 when none.
    int shownTip() const { return shown_; }
    const TipList& tipList() const { return list_; }

    QLabel* Label1() const { return Label1_; }
    QLabel* lblTipText() const { return lblTipText_; }
    QPushButton* cmdNextTip() const { return cmdNextTip_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QCheckBox* Startup() const { return Startup_; }

    void done(int result) override;

private:
    void showTip(int c);

    QuickTipsParts p_;
    TipList list_;
    int shown_ = 0;
    QLabel* Label1_;
    QLabel* lblTipText_;
    QPushButton* cmdNextTip_;
    QPushButton* cmdOK_;
    QCheckBox* Startup_;
};

} // namespace qm::help
