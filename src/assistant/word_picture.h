#pragma once

#include "assistant/assistant_state.h"
#include "assistant/panel_voice.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"

#include <QFrame>
#include <QString>

class QLabel;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

class PanelPictures;
class SlotLabel;

struct WordPictureParts {
    AssistantState& state;
    qm::speech::SpeechState& speech;
    const qm::platform::ScreenState& screen;
    platform::RichTextControl& RTB;
    QWidget& form;    // the main window: the panel lies over it
    QWidget& fraText; // the text frame
    const PanelPictures& pictures;
    const PanelVoice& voice;
};

// The name of the picture shown for a word that has a recording and no picture of its own.
inline const QString kSoundPicture = QStringLiteral("wav");

// fraPic: the picture of a correctly typed word (imgLogo), its ending under it (txtSuffix),
// just below the caret line. An inflected word shows its base's picture with the ending.
class WordPicture : public QFrame {
    Q_OBJECT
public:
    explicit WordPicture(const WordPictureParts& parts);

    // Shows the picture of `word` (or the sound picture when only a recording exists); false,
    // and nothing shown, when the word has neither.
    bool ShowWordPicture(const QString& word);

    SlotLabel* imgLogo() const { return imgLogo_; }
    QLabel* txtSuffix() const { return txtSuffix_; }

signals:
    void pointed();
    void clicked();

private:
    void place(int heightTwips);
    int toPx(double twips) const;

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    const qm::platform::ScreenState& screen_;
    platform::RichTextControl& RTB_;
    QWidget& form_;
    QWidget& fraText_;
    const PanelPictures& pictures_;
    const PanelVoice& voice_;

    SlotLabel* imgLogo_ = nullptr;
    QLabel* txtSuffix_ = nullptr;
};

} // namespace qm::assistant
