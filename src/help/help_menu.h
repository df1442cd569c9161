#pragma once

#include <QFrame>

class QPushButton;

namespace qm::help {

// fraHelp, the help button's menu: "Help", "HelpTrad", "Quick Tips" and "About". Each entry
// hides the menu, then runs its command.
class HelpMenu : public QFrame {
    Q_OBJECT
public:
    explicit HelpMenu(QWidget* parent = nullptr);

    QPushButton* labHelp() const { return labHelp_; }
    QPushButton* labHlpTrad() const { return labHlpTrad_; }
    QPushButton* labTips() const { return labTips_; }
    QPushButton* labAbout() const { return labAbout_; }

signals:
    void fullHelp();
    void tradHelp();
    void quickTips();
    void about();

private:
    QPushButton* entry(const char* name, const QString& caption, void (HelpMenu::*chosen)());

    QPushButton* labHelp_;
    QPushButton* labHlpTrad_;
    QPushButton* labTips_;
    QPushButton* labAbout_;
};

} // namespace qm::help
