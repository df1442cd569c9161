#pragma once

// What the assistant's tests do to the document and the panels, on whichever fixture holds them:
// keys and clicks on the document control, found mistakes put into the document the way the
// checker leaves them, pointing at and clicking the panels' slots. A fixture derives from
// AssistantSteps<Fixture> and gives rtb(), state(), checker(), choices(), dialogs(), log and
// pictureFolder().
#include "assistant/marking_styles.h"
#include "assistant/panel_voice.h"
#include "assistant/slot_label.h"
#include "assistant/spell_checker.h"
#include "assistant/spelling_choices.h"
#include "assistant/suggestions_panel.h"
#include "assistant/what_now.h"
#include "platform/rich_text/rich_text_control.h"
#include "spelling/data_cipher.h"
#include "spelling/search_clock.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <string>

namespace qmtest {

// What the panels asked of the voice.
struct VoiceLog {
    QStringList spoken;
    QStringList played;
    QMap<QString, QString> recordings; // word -> file
    int stops = 0;

    qm::assistant::PanelVoice voice()
    {
        qm::assistant::PanelVoice v;
        v.speak = [this](const QString& t) { spoken << t; };
        v.stopSpeech = [this] { ++stops; };
        v.findRecording = [this](const QString& w) { return recordings.value(w); };
        v.playRecording = [this](const QString& p) { played << p; };
        v.stopRecording = [] {};
        // Said at once here: the log keeps the order, not the recording's length.
        v.playRecordingThenSay = [this](const QString& p, const QString& after) {
            played << p;
            spoken << after;
        };
        return v;
    }
};

// Time stands still: a search's time limit never runs out, so results do not depend on the
// machine's speed.
class StillClock : public qm::spelling::SearchClock {
public:
    time_point now() override { return time_point{}; }
    void pause(std::chrono::milliseconds) override {}
};

template <class Fixture> class AssistantSteps {
public:
    QString text() { return rtb().Text(); }
    void setText(const QString& t) { rtb().setText(t); }
    void setCaret(int position) { rtb().SetSelStart(position); }
    // Of the character at the 0-based position.
    QTextCharFormat formatOf(int position)
    {
        QTextCursor c(rtb().document());
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        return c.charFormat();
    }
    QColor colourOf(int position) { return qm::assistant::textColour(formatOf(position)); }

    // Each character pressed and released on the document control.
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == u'\n')
                QTest::keyClick(&rtb(), Qt::Key_Return);
            else
                QTest::keyClick(&rtb(), c.toLatin1());
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&rtb(), key, mods);
    }
    // Clicks a character of the document with a mouse button.
    void click(int position, Qt::MouseButton button = Qt::LeftButton)
    {
        const int before = rtb().SelStart();
        rtb().SetSelStart(position);
        QPoint p = rtb().CaretPos();
        rtb().SetSelStart(before);
        // A little right of the caret's left edge and halfway down the line.
        p += QPoint(2, 8);
        QTest::mouseClick(rtb().viewport(), button, Qt::NoModifier, p);
    }
    // A click in the middle of a slot, a switch or a choice.
    static void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    static void point(QWidget* w)
    {
        const QPointF middle(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, middle, w->mapToGlobal(middle), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    void pointAtText()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5),
                         rtb().viewport()->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(rtb().viewport(), &move);
    }

    // Waits until no search is under way; false when it took too long.
    bool waitForSearches()
    {
        qm::assistant::SpellChecker& checker = self().checker();
        if (!checker.searching())
            return true;
        QSignalSpy finished(&checker, &qm::assistant::SpellChecker::searchesFinished);
        return finished.wait(20000);
    }

    qm::assistant::SuggestionsPanel& panel() { return self().choices().panel(); }
    qm::assistant::WhatNowFrame& whatNow() { return self().choices().whatNow(); }
    qm::assistant::SlotLabel* slot(int k) { return panel().slotWidget(k); }

    // Marks the n-th occurrence of the word in the document as a found mistake with these
    // candidates pending, as the checker leaves it.
    void mistake(const QString& word, const QStringList& candidates, int occurrence = 0)
    {
        const int at = find(word, occurrence);
        QTextCursor c(rtb().document());
        c.setPosition(at);
        c.setPosition(at + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
        c.mergeCharFormat(qm::assistant::foundMistakeFormat());
        auto& s = self().state();
        s.MistakeList[++s.WordNum] = word;
        s.WordTot = s.WordNum;
        if (s.Text1.isEmpty())
            s.Text1 = QStringLiteral("*");
        s.Text1 += word.toLower() + u' ';
        for (const QString& cand : candidates)
            s.Text1 += cand + u' ';
        s.Text1 += u'*';
    }
    // Puts the caret inside the n-th occurrence of the word (after its first letter) and
    // opens the panel, as the right click does.
    void openPanel(const QString& word, int occurrence = 0)
    {
        const int at = find(word, occurrence);
        rtb().SetSelStart(at + 1);
        self().state().kStart = at + 1;
        self().choices().ShowSuggestions();
    }

    // Back to an empty document with nothing pending, for the next case of a table.
    void reset()
    {
        auto& s = self().state();
        s.Text1 = QStringLiteral("*");
        s.MistakeList.fill(QString());
        s.WordNum = s.WordTot = s.WordCount = 0;
        s.markCol = 0;
        s.CancelCheck = false;
        s.KpWord.clear();
        s.DicTmp.reset();
        panel().ClearPanel();
        whatNow().hide();
        rtb().setText(QString());
        self().log.spoken.clear();
        self().log.played.clear();
        self().dialogs().clearShown();
    }

    // A word picture "<word>.qms" in the test's own picture folder.
    void addPicture(const QString& word)
    {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        qm::spelling::writeEncipheredFile(
            (self().pictureFolder() + u'/' + word + QStringLiteral(".qms")).toStdString(),
            std::string(png.constData(), png.size()));
    }

private:
    Fixture& self() { return static_cast<Fixture&>(*this); }
    qm::platform::RichTextControl& rtb() { return self().rtb(); }

    int find(const QString& word, int occurrence)
    {
        int at = -1;
        for (int i = 0; i <= occurrence; ++i)
            at = rtb().Find(word, at + 1, -1,
                            qm::platform::RichTextControl::FindWholeWord |
                                qm::platform::RichTextControl::FindMatchCase);
        return at;
    }
};

} // namespace qmtest
