#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"

#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

class TypeYourWordBox;

// The typing line of the box: judges each key before it goes in; Left is swallowed so the
// writer cannot go back into what is typed, and a click puts the caret at the end.
class TypeLine : public QLineEdit {
    Q_OBJECT
public:
    TypeLine(TypeYourWordBox& box, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TypeYourWordBox& box_;
};

// fraType: practice by typing the chosen word letter by letter before it goes into the text.
class TypeYourWordBox : public QFrame {
    Q_OBJECT
public:
    TypeYourWordBox(AssistantState& state, const qm::platform::ScreenState& screen,
                    platform::RichTextControl& RTB, QWidget& form, const QStringList& iconFolders);

    // Shows the box for the word and returns once it has been typed correctly.
    void run(const QString& word);
    void open(const QString& word);
    bool isUp() const { return isVisible(); }

    // The pause after "Well done!" before the box closes, milliseconds.
    void setWellDoneDelay(int ms) { wellDoneDelay_ = ms; }
    std::function<void()> beep;

    QLineEdit* txtType() const { return txtType_; }
    QLabel* labTypeCopy() const { return labTypeCopy_; }
    QLabel* labType() const { return labType_; }
    // The icon now shown: "M1" .. "M4".
    const QString& icon() const { return icon_; }

signals:
    void opened();
    void closed();

private:
    friend class TypeLine;
    // Judges a key (text, or Backspace) against what is typed so far.
    void judge(const QString& before, QChar typed, bool backspace);
    // After the key went in: drops a leading space; a complete word ends the box.
    void afterKey(const QString& before, QChar typed, bool backspace);
    void showIcon(const QString& name);
    void finish();

    AssistantState& s_;
    const qm::platform::ScreenState& screen_;
    platform::RichTextControl& RTB_;
    QWidget& form_;
    QStringList iconFolders_;
    QString word_;
    QString icon_;
    int wellDoneDelay_ = 1000;

    QLabel* labTypeCopy_ = nullptr;
    QLabel* labType_ = nullptr;
    QLabel* imgType_ = nullptr;
    TypeLine* txtType_ = nullptr;
};

} // namespace qm::assistant
