// What a word typed at the end of the text costs on the UI thread when it brings up a panel:
// the word picture of an inflected word ("dogs": the base's picture and its ending) and the
// homophone panel of "there" (three sound-alikes). The build's dictionaries and pictures, a real
// document control and window (offscreen). A frame is about 16 ms; both should be far below.
#include "assistant/apply_correction.h"
#include "assistant/assistant_state.h"
#include "assistant/homophone_panel.h"
#include "assistant/panel_pictures.h"
#include "assistant/word_picture.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "spelling/dictionary_loader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QTemporaryDir>

using qm::platform::RichTextControl;

namespace {

struct Window {
    qm::assistant::AssistantState state;
    qm::speech::SpeechState speech;
    qm::platform::ScreenState screen{15, 15, 1920, 1080, 96};
    QTemporaryDir home;
    QWidget form;
    QFrame* fraText = new QFrame(&form);
    RichTextControl* rtb = new RichTextControl(fraText);
    qm::assistant::Corrections corrections{state, *rtb};
    qm::assistant::PanelPictures pictures{{QStringLiteral(QM_BUILD_SHARE_DIR "/Gra")}};
    qm::assistant::PanelVoice voice;
    qm::assistant::WordPicture picture{
        {state, speech, screen, *rtb, form, *fraText, pictures, voice}};
    qm::assistant::HomophonePanel homophones{
        {state, speech, screen, *rtb, form, *fraText, corrections, pictures, voice}};

    Window()
    {
        auto loaded = qm::spelling::LoadDictionaries(QM_BUILD_SHARE_DIR "/Files",
                                                     (home.path() + "/User.dic").toStdString());
        state.store = std::move(loaded.store);
        state.KeepSz = 12;
        form.resize(1280, 800);
        fraText->setGeometry(20, 80, 1220, 700);
        rtb->setGeometry(30, 20, 1160, 660);
        rtb->setText(QStringLiteral("The dogs ran over there"));
        rtb->SetSelStart(8);
        form.show();
        QApplication::processEvents();
    }
};

void BM_ShowWordPictureOfAnInflectedWord(benchmark::State& state)
{
    Window w;
    if (!w.picture.ShowWordPicture(QStringLiteral("dogs")))
        state.SkipWithError("no picture of dog in the build");
    for (auto _ : state) {
        w.picture.hide();
        benchmark::DoNotOptimize(w.picture.ShowWordPicture(QStringLiteral("dogs")));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowWordPictureOfAnInflectedWord)->Unit(benchmark::kMicrosecond);

void BM_ShowHomophonePanel(benchmark::State& state)
{
    Window w;
    w.rtb->SetSelStart(23);
    for (auto _ : state) {
        w.homophones.ShowHomophones(QStringLiteral("there"));
        QApplication::processEvents();
    }
    if (w.homophones.SlotCount() != 5)
        state.SkipWithError("the group of there is not three words");
}
BENCHMARK(BM_ShowHomophonePanel)->Unit(benchmark::kMicrosecond);

} // namespace
