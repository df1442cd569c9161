/*
 * Guards the special-feature rows of an editing panel with the stored password. start reads the
 * file once to choose Locked or Open rows, and setRows switches the rows and buttons and signals
 * rowsChanged. Unlocking and changing the password share one floating box, fraPass_. waiting_ says
 * which entry it expects, typed checks the box on every keystroke against the stored password, and
 * PassButtonClick handles Cancel and the two entries of a new password. The text on cmdPass_,
 * Cancel or OK, decides which branch PassButtonClick takes.
 */
#include "lock/special_features.h"

#include "lock/lock_log.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace qm::lock {

namespace {
const QString kTitle = QStringLiteral("Special features");
const QString kTypeYours = QStringLiteral("Please type your password");

// Escape in the password box, in its line or on its button, is its Cancel.
class EscapeCancels : public QObject {
public:
    // Parented to the edit, so it is deleted with it; it filters both the box and its button.
    EscapeCancels(QLineEdit* edit, QPushButton* cancel) : QObject(edit), cancel_(cancel)
    {
        edit->installEventFilter(this);
        cancel->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // The text is forced to Cancel first because the button reads OK during the
            // new-password steps. PassButtonClick would otherwise take the Escape as a
            // confirmation.
            cancel_->setText(QStringLiteral("Cancel"));
            cancel_->click();
            return true;
        }
        return false;
    }

private:
    QPushButton* cancel_;
};
} // namespace

int panelHeightTwips(PanelRows rows)
{
    switch (rows) {
        case PanelRows::Locked: return 3336;
        case PanelRows::Open: return 3828;
        case PanelRows::Unlocked: return 4896;
    }
    return 3828;
}

SpecialFeatures::SpecialFeatures(const SpecialFeaturesParts& parts, QObject* parent)
    : QObject(parent), form_(parts.form), fraEdit_(parts.fraEdit), everydayRow_(parts.everydayRow),
      specialRows_(parts.specialRows), cmdEdClose_(parts.cmdEdClose), dialogs_(parts.dialogs),
      passwordFile_(parts.passwordFile)
{
    cmdEdAd_ = new QPushButton(QStringLiteral("Special\nfeatures"), &fraEdit_);
    cmdEdAd_->setObjectName(QStringLiteral("cmdEdAd"));
    cmdEdAd_->hide();
    cmdAd1_ = new QPushButton(QStringLiteral("Change\npassword"), &specialRows_);
    cmdAd1_->setObjectName(QStringLiteral("cmdAd1"));
    cmdAd2_ = new QPushButton(QStringLiteral("Hide these\nbuttons"), &specialRows_);
    cmdAd2_->setObjectName(QStringLiteral("cmdAd2"));
    connect(cmdEdAd_, &QPushButton::clicked, this, &SpecialFeatures::SpecialFeaturesClick);
    connect(cmdAd1_, &QPushButton::clicked, this, &SpecialFeatures::ChangePasswordClick);
    connect(cmdAd2_, &QPushButton::clicked, this, &SpecialFeatures::HideClick);

    fraPass_ = new QFrame(&form_);
    fraPass_->setObjectName(QStringLiteral("fraPass"));
    fraPass_->setFrameShape(QFrame::Panel);
    fraPass_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(fraPass_);
    Label8_ = new QLabel(kTypeYours, fraPass_);
    Label8_->setObjectName(QStringLiteral("Label8"));
    auto* row = new QHBoxLayout;
    txtPass_ = new QLineEdit(fraPass_);
    txtPass_->setObjectName(QStringLiteral("txtPass"));
    txtPass_->setEchoMode(QLineEdit::Password);
    Label8_->setBuddy(txtPass_);
    cmdPass_ = new QPushButton(QStringLiteral("Cancel"), fraPass_);
    cmdPass_->setObjectName(QStringLiteral("cmdPass"));
    row->addWidget(txtPass_, 1);
    row->addWidget(cmdPass_);
    layout->addWidget(Label8_);
    layout->addLayout(row);
    fraPass_->hide();
    connect(txtPass_, &QLineEdit::textChanged, this, &SpecialFeatures::typed);
    connect(txtPass_, &QLineEdit::returnPressed, this, &SpecialFeatures::PassButtonClick);
    connect(cmdPass_, &QPushButton::clicked, this, &SpecialFeatures::PassButtonClick);
    new EscapeCancels(txtPass_, cmdPass_);
}

void SpecialFeatures::start()
{
    // A damaged file locks as a sound one does: only the teacher may set the password anew.
    locked_ = readPasswordFile(passwordFile_).state != PasswordFileState::Missing;
    // Permissions are narrowed only on a file that exists; a Missing file leaves the rows Open
    // with nothing to lock.
    if (locked_)
        keepPasswordFileToOwner(passwordFile_);
    setRows(locked_ ? PanelRows::Locked : PanelRows::Open);
}

void SpecialFeatures::setRows(PanelRows rows)
{
    rows_ = rows;
    // Everyday rows and the close button show unless Locked; the special rows show only when
    // Unlocked, and the Special features button only when Locked.
    everydayRow_.setVisible(rows != PanelRows::Locked);
    specialRows_.setVisible(rows == PanelRows::Unlocked);
    cmdEdAd_->setVisible(rows == PanelRows::Locked);
    cmdEdClose_.setVisible(rows != PanelRows::Locked);
    emit rowsChanged();
}

void SpecialFeatures::closeSpecialRows()
{
    // Only Unlocked falls back to Locked; an Open panel, with no password file, stays as it is.
    if (rows_ == PanelRows::Unlocked)
        setRows(PanelRows::Locked);
}

void SpecialFeatures::message(const QString& text)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = kTitle;
    request.icon = platform::DialogIcon::Information;
    dialogs_.message(request);
}

bool SpecialFeatures::readStored()
{
    const PasswordFile file = readPasswordFile(passwordFile_);
    switch (file.state) {
        case PasswordFileState::Missing:
            message(QStringLiteral("Password not found"));
            return false;
        case PasswordFileState::Damaged:
            // Never an open door: a file saved over from the program itself must not let anyone
            // in, nor let them choose a password. The teacher sets one anew outside it.
            qCWarning(lcLock) << "the password file is damaged; the special features stay locked";
            message(QStringLiteral("The password file is damaged, so the special features stay "
                                   "locked.\nTo set a new password, run the introduction program "
                                   "(quillmate-intro), or delete the file\n%1\nand start "
                                   "Quillmate again.")
                        .arg(QDir::toNativeSeparators(passwordFile_)));
            // Clears any record from an earlier read, so a later match cannot succeed against a
            // file that is now damaged.
            stored_ = {};
            return false;
        case PasswordFileState::Read: stored_ = file.password; return true;
    }
    return false;
}

void SpecialFeatures::showPasswordBox(const QString& label)
{
    Label8_->setText(label);
    cmdPass_->setText(QStringLiteral("Cancel"));
    {
        // The signal is blocked so that clearing the box does not call typed with an empty string
        // and run a digest check in the old state.
        const QSignalBlocker quiet(txtPass_);
        txtPass_->clear();
    }
    fraPass_->adjustSize();
    // The box is made at least as wide as fraEdit_ and placed at its left edge, just below its
    // bottom.
    fraPass_->resize(std::max(fraPass_->width(), fraEdit_.width()), fraPass_->height());
    fraPass_->move(fraEdit_.x(), fraEdit_.y() + fraEdit_.height());
    fraPass_->raise();
    fraPass_->show();
    txtPass_->setFocus(Qt::OtherFocusReason);
}

void SpecialFeatures::SpecialFeaturesClick()
{
    if (!readStored())
        return;
    // An empty password opens at once.
    if (stored_.matches(QString())) {
        setRows(PanelRows::Unlocked);
        return;
    }
    waiting_ = Waiting::Password;
    showPasswordBox(kTypeYours);
}

void SpecialFeatures::ChangePasswordClick()
{
    if (!readStored())
        return;
    waiting_ = Waiting::OldPassword;
    showPasswordBox(QStringLiteral("Please type old password"));
    // With an empty stored password, typed is fed the empty string at once, passing the first
    // old-password step without typing. typed then does the same for the second step, so the box
    // goes straight to the new password.
    if (stored_.matches(QString()))
        typed(QString());
}

void SpecialFeatures::typed(const QString& text)
{
    switch (waiting_) {
        case Waiting::Password:
            // typed runs on every change of the text, with no Enter needed, so each keystroke
            // costs one digest; a non-match simply waits for more.
            if (stored_.matches(text)) {
                waiting_ = Waiting::Nothing;
                fraPass_->hide();
                {
                    const QSignalBlocker quiet(txtPass_);
                    txtPass_->clear();
                }
                setRows(PanelRows::Unlocked);
            }
            return;
        case Waiting::OldPassword:
        case Waiting::OldAgain:
            if (!stored_.matches(text))
                return;
            {
                const QSignalBlocker quiet(txtPass_);
                txtPass_->clear();
            }
            // Two correct entries of the old password are needed: the first moves to OldAgain, and
            // the second moves to NewPassword and turns the button into OK.
            if (waiting_ == Waiting::OldPassword) {
                waiting_ = Waiting::OldAgain;
                Label8_->setText(QStringLiteral("Please type it again..."));
                if (stored_.matches(QString()))
                    typed(QString());
            } else {
                waiting_ = Waiting::NewPassword;
                Label8_->setText(QStringLiteral("Please type new password"));
                cmdPass_->setText(QStringLiteral("OK"));
            }
            return;
        case Waiting::NewPassword:
        case Waiting::NewAgain:
        // New-password entries are taken only by PassButtonClick, so keystrokes are not checked
        // here.
        case Waiting::Nothing: return;
    }
}

void SpecialFeatures::PassButtonClick()
{
    const QString text = txtPass_->text();
    {
        const QSignalBlocker quiet(txtPass_);
        txtPass_->clear();
    }
    // The button text is the mode. Only the new-password steps set it to OK, so Enter during an
    // unlock or old-password step lands in the cancel branch.
    const bool ok = cmdPass_->text() == QStringLiteral("OK");
    if (!ok) {
        // Cancel, or Enter before the password was complete.
        waiting_ = Waiting::Nothing;
        fraPass_->hide();
        return;
    }
    if (waiting_ == Waiting::NewPassword) {
        // Typed unseen, so it is typed twice.
        newPassword_ = text;
        waiting_ = Waiting::NewAgain;
        Label8_->setText(QStringLiteral("Please type the new password again"));
        txtPass_->setFocus(Qt::OtherFocusReason);
        return;
    }
    waiting_ = Waiting::Nothing;
    fraPass_->hide();
    cmdPass_->setText(QStringLiteral("Cancel"));
    Label8_->setText(kTypeYours);
    // Taken and cleared in one step, so the first entry is not kept past this comparison whatever
    // the outcome.
    const QString chosen = std::exchange(newPassword_, QString());
    if (text != chosen) {
        message(
            QStringLiteral("The two passwords were not the same.\nThe password has not changed."));
        return;
    }
    QString reason;
    if (!writePasswordFile(passwordFile_, chosen, &reason)) {
        qCWarning(lcLock) << "the new password could not be saved";
        message(QStringLiteral("The new password could not be saved.\n") + reason +
                QStringLiteral("\nThe old password still works."));
        return;
    }
    locked_ = true;
    message(QStringLiteral("Your new password is set.\nKeep a note of it."));
}

void SpecialFeatures::HideClick()
{
    setRows(PanelRows::Locked);
    // Hides the whole editing panel too, not just the special rows.
    fraEdit_.hide();
}

} // namespace qm::lock
