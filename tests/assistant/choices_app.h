#pragma once

// A real main window started offscreen (private home, scripted dialogs, the built dictionary)
// with the spelling choices on it, a voice that notes what it was asked to say, and helpers
// that put found mistakes into the document the way the checker leaves them.
#include "assistant/apply_correction.h"
#include "assistant/marking_styles.h"
#include "assistant/panel_pictures.h"
#include "assistant/slot_label.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/spelling_choices.h"
#include "assistant/suggestions_panel.h"
#include "assistant/type_your_word.h"
#include "assistant/what_now.h"
#include "platform/rich_text/rich_text_control.h"
#include "spelling/data_cipher.h"
#include "spelling/search_clock.h"
#include "started_app.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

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

class ChoicesApp {
public:
    ChoicesApp()
    {
        window = &app.start();
        window->resize(1200, 900);
        QApplication::processEvents();
        assistant = window->findChild<qm::assistant::SpellAssistant*>();
        choices = window->findChild<qm::assistant::SpellingChoices*>();
        if (!choices) {
            choices = new qm::assistant::SpellingChoices(qm::assistant::SpellingChoicesParts{
                window->state(),
                window->state(),
                window->state(),
                *window->RTB(),
                *window,
                *window->fraText(),
                window->prompts(),
                *app.settings,
                {app.paths.programFolder + QStringLiteral("/Gra")},
                window->userDictionaryPath(),
                qm::assistant::PanelVoice{},
                assistant});
        }
        choices->setVoice(log.voice());
        choices->pictures().setFolders({pictures.path(), app.paths.programFolder + QStringLiteral("/Gra")});
        choices->typeBox().setWellDoneDelay(0);
        if (assistant)
            assistant->checker().runner().setClock(std::make_shared<StillClock>());
        qm::app::AppState& s = state();
        s.FullH = false;
        s.All = true;
        s.TypeIt = false;
        s.Rec = false;
        s.Homo = false;
        s.Sentence = false;
        window->Timer4()->stop();
        app.dialogs.clearShown();
    }

    // Back to an empty document with nothing pending, for the next case of a table.
    void reset()
    {
        qm::app::AppState& s = state();
        s.Text1 = QStringLiteral("*");
        s.MistakeList.fill(QString());
        s.WordNum = s.WordTot = s.WordCount = 0;
        s.markCol = 0;
        s.CancelCheck = false;
        s.KpWord.clear();
        s.DicTmp.reset();
        choices->panel().ClearPanel();
        choices->whatNow().hide();
        rtb().setText(QString());
        log.spoken.clear();
        log.played.clear();
        app.dialogs.clearShown();
    }

    qm::app::AppState& state() { return window->state(); }
    qm::platform::RichTextControl& rtb() { return *window->RTB(); }
    qm::assistant::SuggestionsPanel& panel() { return choices->panel(); }
    qm::assistant::WhatNowFrame& whatNow() { return choices->whatNow(); }
    QString text() { return rtb().Text(); }

    // A word picture "<word>.qms" in the test's own picture folder.
    void addPicture(const QString& word)
    {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        qm::spelling::writeEncipheredFile((pictures.path() + u'/' + word + QStringLiteral(".qms")).toStdString(),
                                          std::string(png.constData(), png.size()));
    }

    // The document text, with each listed word marked as a found mistake with these
    // candidates pending, as the checker leaves it.
    void setText(const QString& t) { rtb().setText(t); }
    void mistake(const QString& word, const QStringList& candidates, int occurrence = 0)
    {
        int at = -1;
        for (int i = 0; i <= occurrence; ++i)
            at = rtb().Find(word, at + 1, -1,
                            qm::platform::RichTextControl::FindWholeWord |
                                qm::platform::RichTextControl::FindMatchCase);
        QTextCursor c(rtb().document());
        c.setPosition(at);
        c.setPosition(at + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
        c.mergeCharFormat(qm::assistant::foundMistakeFormat());
        qm::app::AppState& s = state();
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
        int at = -1;
        for (int i = 0; i <= occurrence; ++i)
            at = rtb().Find(word, at + 1, -1,
                            qm::platform::RichTextControl::FindWholeWord |
                                qm::platform::RichTextControl::FindMatchCase);
        rtb().SetSelStart(at + 1);
        state().kStart = at + 1;
        choices->ShowSuggestions();
    }

    QTextCharFormat formatOf(int position)
    {
        QTextCursor c(rtb().document());
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        return c.charFormat();
    }
    QColor colourOf(int position) { return qm::assistant::textColour(formatOf(position)); }

    qm::assistant::SlotLabel* slot(int k) { return panel().slotWidget(k); }
    static void point(QWidget* w)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(w->width() / 2.0, w->height() / 2.0),
                         w->mapToGlobal(QPointF(w->width() / 2.0, w->height() / 2.0)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    void pointAtText()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), rtb().viewport()->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rtb().viewport(), &move);
    }
    // Clicks a character of the document with a mouse button.
    void clickText(int position, Qt::MouseButton button)
    {
        const int before = rtb().SelStart();
        rtb().SetSelStart(position);
        QPoint p = rtb().CaretPos();
        rtb().SetSelStart(before);
        p += QPoint(2, 8);
        QTest::mouseClick(rtb().viewport(), button, Qt::NoModifier, p);
    }

    StartedApp app;
    qm::app::MainWindow* window = nullptr;
    qm::assistant::SpellAssistant* assistant = nullptr;
    qm::assistant::SpellingChoices* choices = nullptr;
    VoiceLog log;
    QTemporaryDir pictures;
};

} // namespace qmtest
