/*
 * These tests decode a short MP3 of a spoken word into 16 kHz mono PCM and check its length and
 * that it is not silence. The parameterised tests give files that are missing, empty, plain text,
 * or just the first four bytes of the real recording; each must yield no audio and a non-empty
 * reason.
 */
#include "platform/mp3_decoder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using qm::platform::Mp3Decoder;

namespace {

QString fixture(const char* name)
{
    // QM_TEST_SOURCE_DIR is a string literal macro joined to the fixture folder at compile time.
    return QStringLiteral(QM_TEST_SOURCE_DIR "/speech/fixtures/Wav/") + QLatin1String(name);
}

TEST(Mp3Decoder, DecodesAWordToPcm)
{
    QString error;
    const auto audio = Mp3Decoder::decodeFile(fixture("cat.mp3"), &error);
    ASSERT_TRUE(audio) << error.toStdString();
    EXPECT_EQ(audio->format.sampleRate, 16000);
    EXPECT_EQ(audio->format.channels, 1);
    // Bytes divided by bytes per frame give frames, and frames divided by the rate give seconds;
    // for example, 16000 frames make one second.
    const double seconds = double(audio->pcm.size()) / audio->format.bytesPerFrame() / 16000;
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
    // Spoken sound, not silence.
    const auto* s = reinterpret_cast<const qint16*>(audio->pcm.constData());
    int loud = 0;
    // Samples are read as 16-bit values, and those above 1000 in size are counted; more than 100
    // must be loud.
    for (qsizetype i = 0; i < audio->pcm.size() / 2; ++i)
        loud += std::abs(s[i]) > 1000;
    EXPECT_GT(loud, 100);
}

struct BadFile {
    const char* label;
    QByteArray content; // written to a temporary file; empty name below means missing
    bool create;
};

class Mp3DecoderBad : public ::testing::TestWithParam<BadFile> {};

TEST_P(Mp3DecoderBad, GivesNoAudioAndAReason)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/word.mp3";
    if (GetParam().create) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().content);
    }
    QString error;
    EXPECT_FALSE(Mp3Decoder::decodeFile(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

QByteArray headerOnly()
{
    QFile f(fixture("cat.mp3"));
    f.open(QIODevice::ReadOnly);
    // The first four bytes of the real file give a file with a start but no audio after it.
    return f.read(4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mp3DecoderBad,
    ::testing::Values(BadFile{"missing", {}, false}, BadFile{"empty", {}, true},
                      BadFile{"text", "This is not an MP3 file, just text.\n", true},
                      BadFile{"header only", headerOnly(), true}),
    [](const auto& info) {
        // Spaces become underscores because a test name cannot hold a space: "header only" becomes
        // "header_only".
        std::string s = info.param.label;
        for (char& c : s)
            if (c == ' ')
                c = '_';
        return s;
    });

} // namespace
