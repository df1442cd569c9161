/*
 * Loads the quick tips from a text file and shows them one at a time in a modeless dialog,
 * speaking each one. The number of the tip shown last is kept in the settings store as CTip rather
 * than in the dialog. nextTipNumber advances it and sets Tipoff once the round passes the last
 * tip, and only then does start show the Show Tips at Startup box. The Tips setting decides
 * whether start brings the window up at all, and startByHand switches it on first. However the
 * dialog ends, done stops the speech and calls backToWriting.
 */
#include "help/quick_tips.h"

#include "help/help_log.h"
#include "help/help_settings.h"
#include "platform/settings_store.h"
#include "platform/speaker.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace qm::help {

// Reads the file as UTF-8 and keeps each trimmed, non-blank line of at most kLongestTip
// characters. problem is also set when some tips survive but long ones were dropped.
TipList readTips(const QString& file)
{
    TipList list;
    QFile f(file);
    if (!f.exists()) {
        list.problem = QStringLiteral("The tips file is missing.");
        return list;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        list.problem = QStringLiteral("The tips file could not be read.");
        return list;
    }
    int tooLong = 0;
    const QString text = QString::fromUtf8(f.readAll());
    // trimmed also removes the '\r' that Windows line ends leave.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.size() > kLongestTip) {
            ++tooLong;
            continue;
        }
        list.tips << line;
    }
    if (tooLong > 0) {
        qCWarning(lcHelp) << tooLong << "tips are too long to show and were left out";
        list.problem = QStringLiteral("%1 tip(s) too long to show were left out.").arg(tooLong);
    }
    if (list.tips.isEmpty() && list.problem.isEmpty())
        list.problem = QStringLiteral("The tips file is empty.");
    return list;
}

// Tip 5 becomes " 5", while 0 or a negative number gets no space.
QString storedTipNumber(int n)
{
    return n > 0 ? u' ' + QString::number(n) : QString::number(n);
}

// The stored number is rounded and then advanced. With count 10 and " 10" stored, c becomes 11,
// Tipoff is written and tip 1 is shown, stored as " 1". A stored 0 or a negative number gives tip
// 1 without touching Tipoff.
int nextTipNumber(platform::SettingsStore& settings, int count)
{
    int c = int(std::lround(settings.ReadNumber(settings::CTip))) + 1;
    if (c > count || c < 1) {
        if (c > count)
            settings.WriteSetting(settings::Tipoff, platform::SettingsStore::flagText(true));
        c = 1;
    }
    settings.WriteSetting(settings::CTip, storedTipNumber(c));
    return c;
}

QuickTips::QuickTips(QuickTipsParts parts, QWidget* parent)
    : QDialog(parent), p_(std::move(parts)),
      Label1_(new QLabel(QStringLiteral("Remember..."), this)), lblTipText_(new QLabel(this)),
      cmdNextTip_(new QPushButton(QStringLiteral("&Next Tip"), this)),
      cmdOK_(new QPushButton(QStringLiteral("Close"), this)),
      Startup_(new QCheckBox(QStringLiteral("&Show Tips at Startup"), this))
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Quick Tips"));
    setModal(false);
    Label1_->setObjectName(QStringLiteral("Label1"));
    lblTipText_->setObjectName(QStringLiteral("lblTipText"));
    cmdNextTip_->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    Startup_->setObjectName(QStringLiteral("Startup"));

    QFont heading(QStringLiteral("Arial"), 14, QFont::Bold);
    Label1_->setFont(heading);
    QFont tip(QStringLiteral("Arial"), 12);
    lblTipText_->setFont(tip);
    lblTipText_->setAlignment(Qt::AlignCenter);
    lblTipText_->setWordWrap(true);
    lblTipText_->setMinimumWidth(360);
    lblTipText_->setTextFormat(Qt::PlainText);
    Startup_->setChecked(true);
    // Stays hidden until start finds Tipoff set.
    Startup_->hide();
    cmdOK_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Startup_);
    buttons->addStretch(1);
    buttons->addWidget(cmdNextTip_);
    buttons->addWidget(cmdOK_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_);
    // The tip sits in the middle of the room between the heading and the buttons.
    layout->addStretch(1);
    layout->addWidget(lblTipText_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(440, 220);

    connect(cmdNextTip_, &QPushButton::clicked, this, [this] {
        p_.speaker.StopSpeech();
        NextTip();
    });
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    // Unticking writes "0", so start returns false from then on until startByHand switches Tips on
    // again.
    connect(Startup_, &QCheckBox::toggled, this, [this](bool on) {
        p_.settings.WriteSetting(settings::Tips, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

bool QuickTips::start()
{
    if (!p_.settings.ReadFlag(settings::Tips))
        return false;
    {
        // Blocked so that re-ticking the box does not write Tips through the toggled handler.
        const QSignalBlocker quiet(Startup_);
        Startup_->setChecked(true);
    }
    Startup_->setVisible(p_.settings.ReadFlag(settings::Tipoff));
    list_ = readTips(p_.adviceFile);
    shown_ = 0;
    // With no tips, Next Tip is disabled and the window shows why in place of a tip.
    cmdNextTip_->setEnabled(!list_.tips.isEmpty());
    if (list_.tips.isEmpty()) {
        qCWarning(lcHelp) << "no quick tips:" << list_.problem;
        lblTipText_->setText(QStringLiteral("There are no tips to show.\n") + list_.problem);
    } else {
        NextTip();
    }
    adjustSize();
    // Centres on the parent's geometry. The size is known only after adjustSize.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    cmdOK_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool QuickTips::startByHand()
{
    p_.settings.WriteSetting(settings::Tips, platform::SettingsStore::flagText(true));
    return start();
}

void QuickTips::NextTip()
{
    if (list_.tips.isEmpty())
        return;
    showTip(nextTipNumber(p_.settings, int(list_.tips.size())));
}

// c comes from nextTipNumber and so lies in 1..count, which at(c - 1) needs. Any speech still
// running is stopped before the new tip is spoken.
void QuickTips::showTip(int c)
{
    shown_ = c;
    const QString& tip = list_.tips.at(c - 1);
    lblTipText_->setText(tip);
    p_.speaker.StopSpeech();
    p_.speaker.Speak(QStringLiteral("Remember: ") + tip);
}

// Accept, reject, Escape and the title bar all end in done, so speech stops and the caret returns
// on every path.
void QuickTips::done(int result)
{
    // However the window is closed, the tips end here.
    p_.speaker.StopSpeech();
    QDialog::done(result);
    if (p_.backToWriting)
        p_.backToWriting();
}

} // namespace qm::help
