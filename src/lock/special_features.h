#pragma once

#include "lock/password_file.h"

#include <QObject>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qm::platform {
class Dialogs;
}

// The teacher's rows of the edit panel and the password that opens them. Without a password
// file the panel shows the commands and the row of everyday switches; with one, those rows
// are behind "Special features" until the password is typed.
namespace qm::lock {

enum class PanelRows {
    Locked,   // the commands only; "Special features" where "Exit prog" was
    Open,     // the commands and the everyday row: no password is set
    Unlocked, // everything, after the right password
};

// The panel's height in twips for each state, as the stored layouts know it.
int panelHeightTwips(PanelRows rows);

struct SpecialFeaturesParts {
    QWidget& form;           // the window: the password box is its child
    QFrame& fraEdit;         // the edit panel
    QWidget& everydayRow;    // type delay, clearing the marking, retyping
    QWidget& specialRows;    // the teacher's rows
    QPushButton& cmdEdClose; // "Exit prog", whose place "Special features" takes
    platform::Dialogs& dialogs;
    QString passwordFile; // Files/Pp.qms in the user folder
};

class SpecialFeatures : public QObject {
    Q_OBJECT
public:
    explicit SpecialFeatures(const SpecialFeaturesParts& parts, QObject* parent = nullptr);

    // At start-up: a password file locks the teacher's rows for the run.
    void start();
    PanelRows rows() const { return rows_; }
    bool passwordInUse() const { return locked_; }

    QPushButton& cmdEdAd() { return *cmdEdAd_; } // "Special features"
    QPushButton& cmdAd1() { return *cmdAd1_; }   // "Change password"
    QPushButton& cmdAd2() { return *cmdAd2_; }   // hides the rows and the panel
    QFrame& fraPass() { return *fraPass_; }
    QLineEdit& txtPass() { return *txtPass_; }
    QLabel& Label8() { return *Label8_; }
    QPushButton& cmdPass() { return *cmdPass_; }

    // Any other edit-panel command and a click in the document close the teacher's rows first.
    void closeSpecialRows();

    void SpecialFeaturesClick();
    void ChangePasswordClick();
    void HideClick();
    void PassButtonClick();

signals:
    // The panel's rows changed: the window fits the panel to them.
    void rowsChanged();

private:
    enum class Waiting { Nothing, Password, OldPassword, OldAgain, NewPassword, NewAgain };
    void setRows(PanelRows rows);
    void showPasswordBox(const QString& label);
    void typed(const QString& text);
    void message(const QString& text);
    // The stored password, or a message saying why there is none.
    bool readStored();

    QWidget& form_;
    QFrame& fraEdit_;
    QWidget& everydayRow_;
    QWidget& specialRows_;
    QPushButton& cmdEdClose_;
    platform::Dialogs& dialogs_;
    QString passwordFile_;

    PanelRows rows_ = PanelRows::Open;
    bool locked_ = false;
    Waiting waiting_ = Waiting::Nothing;
    StoredPassword stored_;
    QString newPassword_;

    QPushButton* cmdEdAd_ = nullptr;
    QPushButton* cmdAd1_ = nullptr;
    QPushButton* cmdAd2_ = nullptr;
    QFrame* fraPass_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLineEdit* txtPass_ = nullptr;
    QPushButton* cmdPass_ = nullptr;
};

} // namespace qm::lock
