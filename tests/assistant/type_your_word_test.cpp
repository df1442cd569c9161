// "Type corrections": the chosen word must be typed letter by letter before it goes in.
#include "assistant_rig.h"

#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace qmtest;

namespace {

struct Typing {
    QString keys;          // typed into the box once it opens; '\b' is Backspace
    QStringList icons;     // the icon after each key
    QList<QImage> shown;   // the picture the writer sees after each key
    QStringList boxText;   // what the box holds after each key
    int beeps = 0;
    bool closed = false;
};

// The picture of a box icon as the program folder holds it.
QImage iconImage(AssistantRig& a, const QString& name)
{
    return QPixmap(a.paths().programFolder + QStringLiteral("/Gra/") + name +
                   QStringLiteral(".ico"))
        .toImage();
}

QImage shownPicture(qm::assistant::TypeYourWordBox& box)
{
    const QLabel* picture = box.findChild<QLabel*>(QStringLiteral("imgType"));
    return picture && picture->isVisible() ? picture->pixmap().toImage() : QImage();
}

// Opens the panel on "skool" with TypeIt on, clicks "school" and types `keys` into the box.
Typing typeInto(AssistantRig& a, const QString& keys)
{
    Typing t;
    t.keys = keys;
    a.reset();
    a.state().TypeIt = true;
    a.choices().typeBox().beep = [&t] { ++t.beeps; };
    a.setText(QStringLiteral("my skool bag"));
    a.mistake(QStringLiteral("skool"), {QStringLiteral("school")});
    a.openPanel(QStringLiteral("skool"));
    qm::assistant::TypeYourWordBox& box = a.choices().typeBox();
    QObject context;
    QObject::connect(&box, &qm::assistant::TypeYourWordBox::opened, &context, [&] {
        EXPECT_EQ(box.labType()->text(), QStringLiteral("school"));
        EXPECT_EQ(box.labTypeCopy()->text(), QStringLiteral("Type your word."));
        EXPECT_EQ(box.icon(), QStringLiteral("M4"));
        EXPECT_EQ(shownPicture(box), iconImage(a, QStringLiteral("M4")));
        EXPECT_TRUE(box.labType()->isVisible());
        EXPECT_TRUE(box.txtType()->hasFocus());
        EXPECT_FALSE(a.rtb().isEnabled());
        for (const QChar c : keys) {
            if (c == u'\b')
                QTest::keyClick(box.txtType(), Qt::Key_Backspace);
            else if (c == u'<')
                QTest::keyClick(box.txtType(), Qt::Key_Left);
            else
                QTest::keyClicks(box.txtType(), QString(c));
            t.icons << box.icon();
            t.shown << shownPicture(box);
            t.boxText << box.txtType()->text();
        }
        t.closed = box.labTypeCopy()->text() == QStringLiteral("Well done!") && box.labTypeCopy()->isVisible();
        if (!t.closed) {
            // The box would wait for the writer: give up the test's wait here.
            box.txtType()->setText(QString());
            QTest::keyClicks(box.txtType(), QStringLiteral("school"));
        }
    });
    AssistantRig::click(a.slot(1));
    EXPECT_FALSE(box.isUp());
    return t;
}

} // namespace

TEST(TypeYourWord, TheWordGoesInOnlyWhenTypedCorrectly)
{
    AssistantRig a;
    // The four pictures differ, so the one shown tells the writer how the typing goes.
    QList<QImage> pictures;
    for (const char* name : {"M1", "M2", "M3", "M4"}) {
        const QImage image = iconImage(a, QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull()) << name;
        for (const QImage& other : pictures)
            EXPECT_NE(image, other) << name;
        pictures << image;
    }
    const auto picturesOf = [&a](const QStringList& icons) {
        QList<QImage> out;
        for (const QString& name : icons)
            out << iconImage(a, name);
        return out;
    };

    QApplication::clipboard()->setText(QStringLiteral("mine"));
    const Typing right = typeInto(a, QStringLiteral("school"));
    EXPECT_TRUE(right.closed);
    EXPECT_EQ(right.icons, QStringList(6, QStringLiteral("M2")));
    EXPECT_TRUE(right.shown == picturesOf(right.icons));
    EXPECT_EQ(right.boxText, (QStringList{"s", "sc", "sch", "scho", "schoo", "school"}));
    EXPECT_EQ(right.beeps, 0);
    EXPECT_EQ(a.text(), QStringLiteral("my school bag"));
    EXPECT_TRUE(a.rtb().isEnabled());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mine"));

    struct Case {
        const char* keys;
        QStringList icons;
        QStringList boxText;
        int beeps;
        bool closed;
    } cases[] = {
        // A wrong letter beeps and stays in the box; the word can only be finished after
        // rubbing it out.
        {"scx\bhool",
         {"M2", "M2", "M3", "M1", "M2", "M2", "M2", "M2"},
         {"s", "sc", "scx", "sc", "sch", "scho", "schoo", "school"},
         1,
         true},
        {"schoo", {"M2", "M2", "M2", "M2", "M2"}, {"s", "sc", "sch", "scho", "schoo"}, 0, false},
        // A capital where the word has a small letter is wrong.
        {"S", {"M3"}, {"S"}, 1, false},
        // A leading space is dropped.
        {" school",
         {"M3", "M2", "M2", "M2", "M2", "M2", "M2"},
         {"", "s", "sc", "sch", "scho", "schoo", "school"},
         1,
         true},
        // Left is swallowed: the caret cannot go back into the typed letters.
        {"sch<ool",
         {"M2", "M2", "M2", "M2", "M2", "M2", "M2"},
         {"s", "sc", "sch", "sch", "scho", "schoo", "school"},
         0,
         true},
    };
    for (const Case& c : cases) {
        const Typing t = typeInto(a, QString::fromLatin1(c.keys));
        EXPECT_EQ(t.icons, c.icons) << c.keys;
        EXPECT_TRUE(t.shown == picturesOf(c.icons)) << c.keys;
        EXPECT_EQ(t.boxText, c.boxText) << c.keys;
        EXPECT_EQ(t.beeps, c.beeps) << c.keys;
        EXPECT_EQ(t.closed, c.closed) << c.keys;
        EXPECT_EQ(a.text(), QStringLiteral("my school bag")) << c.keys;
    }
}

TEST(TypeYourWord, LeavingOrDeletingNeverAsksForTyping)
{
    AssistantRig a;
    a.state().TypeIt = true;
    int opened = 0;
    QObject::connect(&a.choices().typeBox(), &qm::assistant::TypeYourWordBox::opened,
                     [&] { ++opened; });
    for (const char* choice : {"labWtLv", "labLkDel"}) {
        a.reset();
        a.setText(QStringLiteral("my skool bag"));
        a.mistake(QStringLiteral("skool"), {QStringLiteral("school")});
        a.openPanel(QStringLiteral("skool"));
        AssistantRig::click(a.slot(2));
        AssistantRig::click(a.whatNow().choice(QString::fromLatin1(choice)));
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(a.text(), QStringLiteral("my bag"));
}

TEST(TypeYourWord, TheSwitchTurnsRetypingOnAndOff)
{
    AssistantRig a;
    qm::assistant::SlotLabel& sw = a.choices().labAddType();
    EXPECT_EQ(sw.text(), QStringLiteral("Retype is OFF"));
    AssistantRig::click(&sw);
    EXPECT_TRUE(a.state().TypeIt);
    EXPECT_EQ(sw.text(), QStringLiteral("Retype is ON"));
    EXPECT_EQ(a.setting(QStringLiteral("TypeIt")), QStringLiteral("True"));
    AssistantRig::click(&sw);
    EXPECT_FALSE(a.state().TypeIt);
    EXPECT_EQ(sw.text(), QStringLiteral("Retype is OFF"));
    EXPECT_EQ(a.setting(QStringLiteral("TypeIt")), QStringLiteral("False"));
}
