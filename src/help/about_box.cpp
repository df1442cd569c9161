/*
 * Builds the modal, borderless About box. fourPartVersion turns the build's version into four
 * dot-separated numbers, and the constructor lays out the picture, the program name, the version
 * and the build date above a Close button. A version it cannot use causes one message through the
 * dialogs service while the box is being built, and the version label then reads "Version " alone.
 * Once the layout has set its size, the box centres itself on its parent.
 */
#include "help/about_box.h"

#include "help/help_log.h"
#include "platform/dialogs.h"
#include "platform/svg_icon.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qm::help {

QString fourPartVersion(const QString& version)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    // An empty or blank version splits into a single empty part, so it is rejected by the digit
    // test below rather than by the isEmpty check.
    QStringList parts = version.trimmed().split(u'.');
    if (parts.isEmpty() || parts.size() > 4)
        return QString();
    for (const QString& p : parts) {
        if (!number.match(p).hasMatch())
            return QString();
    }
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.join(u'.');
}

AboutBox::AboutBox(const QString& picture, const BuildInfo& build, platform::Dialogs& dialogs,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Picture1_(new QLabel(this)),
      Label1_(new QLabel(this)), labBuilt_(new QLabel(this)),
      Command1_(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quillmate"));
    setModal(true);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    labBuilt_->setObjectName(QStringLiteral("labBuilt"));
    Command1_->setObjectName(QStringLiteral("Command1"));
    // Borderless: the box draws its own edge.
    setStyleSheet(
        QStringLiteral("QDialog#frmAbout { background: white; border: 2px solid #404040; }"));

    // The window's device pixel ratio is passed along with the 160 by 160 logical size, so the
    // picture is drawn for the screen's pixel density.
    const qreal ratio = devicePixelRatioF();
    Picture1_->setPixmap(platform::svgPixmap(picture, QSize(160, 160), ratio));
    Picture1_->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Quillmate"), this);
    name->setAlignment(Qt::AlignCenter);
    name->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));

    // The message is shown before the labels are filled in, so the writer sees it while the box is
    // still being built.
    const QString version = fourPartVersion(build.version);
    if (version.isEmpty()) {
        qCWarning(lcHelp) << "the build gave no version";
        dialogs.message({QStringLiteral("No Version Info available!"), QString(),
                         platform::DialogButtons::Ok, platform::DialogIcon::None, std::nullopt});
    }
    Label1_->setText(QStringLiteral("Version ") + version);
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setFont(QFont(QStringLiteral("Arial"), 12));
    // Only an ISO yyyy-MM-dd date parses. With any other text, or none, the built-on label stays
    // empty and hidden. A valid date reads as the day number, the English month name and a
    // four-digit year.
    const QDate date = QDate::fromString(build.date, Qt::ISODate);
    labBuilt_->setText(
        date.isValid() ? QStringLiteral("Built on ") +
                             QLocale(QLocale::English).toString(date, QStringLiteral("d MMMM yyyy"))
                       : QString());
    labBuilt_->setAlignment(Qt::AlignCenter);
    labBuilt_->setFont(QFont(QStringLiteral("Arial"), 11));
    labBuilt_->setVisible(date.isValid());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    layout->addWidget(Picture1_);
    layout->addWidget(name);
    layout->addWidget(Label1_);
    layout->addWidget(labBuilt_);
    layout->addSpacing(16);
    layout->addWidget(Command1_, 0, Qt::AlignHCenter);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);
    // As the default button, Close also takes Enter, and Close accepts the dialog.
    Command1_->setDefault(true);
    Command1_->setFocus(Qt::OtherFocusReason);
    // The size must be final before the centring below, because it uses width() and height(). For
    // a top-level parent, parent->geometry() is in screen coordinates.
    adjustSize();
    if (parent)
        move(parent->geometry().center() - QPoint(width() / 2, height() / 2));
}

} // namespace qm::help
