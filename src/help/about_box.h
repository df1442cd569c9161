#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace qm::platform {
class Dialogs;
}

namespace qm::help {

// What the build says about itself.
struct BuildInfo {
    QString version; // "major.minor[.patch[.tweak]]"; empty when the build gave none
    QString date;    // the build date, yyyy-MM-dd; empty when unknown
};

// The version as four numbers, major.minor.build.revision ("0.1" is "0.1.0.0"); empty when
// version holds no number.
QString fourPartVersion(const QString& version);

// frmAbout: a borderless box with the program's picture, "Version " and the version, the build
// date, and "Close". It is modal: the window behind waits until it closes.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // picture: the program's SVG picture. Without a version the writer is told once, and the
    // label reads "Version ".
    AboutBox(const QString& picture, const BuildInfo& build, platform::Dialogs& dialogs,
             QWidget* parent = nullptr);

    QLabel* Picture1() const { return Picture1_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* labBuilt() const { return labBuilt_; }
    QPushButton* Command1() const { return Command1_; }

private:
    QLabel* Picture1_;
    QLabel* Label1_;
    QLabel* labBuilt_;
    QPushButton* Command1_;
};

} // namespace qm::help
