/*
 * Shows the picture of a correctly typed word in a frame lying over the main window, with sizes in
 * twips converted through the screen's per-pixel scales. ShowWordPicture uses SplitIt and
 * endingCaption to turn an inflected word into its base and an ending caption. It then picks the
 * base's picture, the base as bold text or the sound picture, and calls place to put the frame
 * near the caret line. When speech is on, it also plays the base's recording or speaks the word.
 */
#include "assistant/word_picture.h"

#include "assistant/panel_pictures.h"
#include "assistant/slot_label.h"
#include "assistant/word_ending.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/text_codec.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {

namespace {
// The frame's width and the picture's height, in twips; kHeightWithEnding adds room for the ending
// line under the picture.
constexpr int kPictureWidth = 3000;
constexpr int kPictureHeight = 1875;
constexpr int kHeightWithEnding = 2376;
} // namespace

WordPicture::WordPicture(const WordPictureParts& parts)
    : QFrame(&parts.form), s_(parts.state), speech_(parts.speech), screen_(parts.screen),
      RTB_(parts.RTB), form_(parts.form), fraText_(parts.fraText), pictures_(parts.pictures),
      voice_(parts.voice)
{
    setObjectName(QStringLiteral("fraPic"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    imgLogo_ = new SlotLabel(this);
    imgLogo_->setObjectName(QStringLiteral("imgLogo"));
    imgLogo_->setScaledContents(true);
    imgLogo_->setAlignment(Qt::AlignCenter);
    // Pointing at or clicking the picture is passed on as the frame's own signals.
    connect(imgLogo_, &SlotLabel::pointed, this, &WordPicture::pointed);
    connect(imgLogo_, &SlotLabel::clicked, this, &WordPicture::clicked);

    txtSuffix_ = new QLabel(this);
    txtSuffix_->setObjectName(QStringLiteral("txtSuffix"));
    txtSuffix_->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(20.25);
    txtSuffix_->setFont(f);
    hide();
}

int WordPicture::toPx(double twips) const
{
    // px() is twips per horizontal pixel: with 15, the 3000-twip width becomes 200 pixels.
    return static_cast<int>(std::lround(twips / screen_.px()));
}

bool WordPicture::ShowWordPicture(const QString& word)
{
    txtSuffix_->clear();
    // lexo names the word whose picture is looked for: the typed word, or its base when the store
    // lists one, in which case the ending becomes the caption.
    s_.lexo = word;
    const std::string bytes = text_codec::toCp1252(word);
    const SplitResult split = SplitIt(*s_.store, bytes);
    if (!split.base.empty()) {
        txtSuffix_->setText(text_codec::fromCp1252(endingCaption(bytes, split)));
        s_.lexo = text_codec::fromCp1252(split.base);
    }

    if (pictures_.has(s_.lexo)) {
        place(txtSuffix_->text().isEmpty() ? kPictureHeight : kHeightWithEnding);
        const QPixmap picture = pictures_.load(s_.lexo);
        if (picture.isNull()) {
            // A damaged picture file: the word itself stands in for it.
            imgLogo_->setScaledContents(false);
            QFont f(QStringLiteral("Arial"));
            f.setBold(true);
            f.setPointSize(26);
            imgLogo_->setFont(f);
            imgLogo_->setText(s_.lexo);
        } else {
            imgLogo_->setScaledContents(true);
            imgLogo_->setPixmap(picture);
        }
        show();
        raise();
        // With All on, the base's recording plays if there is one. Otherwise any current speech is
        // stopped and the word is spoken as typed.
        if (speech_.All) {
            const QString recording = voice_.recordingOf(s_.lexo);
            if (!recording.isEmpty()) {
                voice_.play(recording);
            } else {
                if (voice_.stopSpeech)
                    voice_.stopSpeech();
                voice_.say(word); // as typed, ending and all
            }
        }
        return true;
    }

    // A word with no picture but a recording of its base still shows the frame, without a caption.
    // It shows the sound picture, or a loudspeaker glyph when that picture does not load.
    if (!voice_.recordingOf(s_.lexo).isEmpty()) {
        // The recording plays when the picture is pointed at.
        txtSuffix_->clear();
        place(kPictureHeight);
        const QPixmap sound = pictures_.load(kSoundPicture);
        if (sound.isNull()) {
            imgLogo_->setScaledContents(false);
            QFont f = imgLogo_->font();
            f.setPointSize(48);
            imgLogo_->setFont(f);
            imgLogo_->setText(QString::fromUtf8("\xF0\x9F\x94\x8A")); // a loudspeaker
        } else {
            imgLogo_->setScaledContents(true);
            imgLogo_->setPixmap(sound);
        }
        show();
        raise();
        return true;
    }
    return false;
}

void WordPicture::place(int heightTwips)
{
    const double py = screen_.py();
    const double px = screen_.px();
    const QPoint frameAt = fraText_.mapTo(&form_, QPoint(0, 0));
    // Centred on the text frame: a frame at x 10 px and 400 px wide, with px() 15, gives 150 +
    // (6000 - 3000) / 2 = 1650 twips.
    const double left = frameAt.x() * px + (fraText_.width() * px - kPictureWidth) / 2;
    const double docTop = RTB_.mapTo(&form_, QPoint(0, 0)).y() * py;
    const double caretLine = docTop + RTB_.CaretY() * py;
    // The frame goes 500 twips below the caret line, which is measured from the document's top
    // within the form.
    double top = caretLine + 500;
    // Below the window's bottom it could not be seen: above the caret line instead.
    if (top + heightTwips > form_.height() * py)
        top = caretLine - heightTwips - 500;
    setGeometry(toPx(left), static_cast<int>(std::lround(top / py)), toPx(kPictureWidth),
                static_cast<int>(std::lround(heightTwips / py)));
    imgLogo_->setGeometry(0, 0, toPx(kPictureWidth),
                          static_cast<int>(std::lround(kPictureHeight / py)));
    // The caption fills the height left below the picture and is hidden when empty, so a word with
    // no ending shows only its picture.
    const int pictureBottom = imgLogo_->geometry().bottom() + 1;
    txtSuffix_->setGeometry(0, pictureBottom, width(), std::max(0, height() - pictureBottom));
    txtSuffix_->setVisible(!txtSuffix_->text().isEmpty());
}

} // namespace qm::assistant
