/*
 * Decodes a whole MP3 file into interleaved signed 16-bit PCM with libmpg123 in feed mode. The
 * file's bytes are read first, a handle is set to output only 16-bit at any rate it supports, and
 * the whole file is fed in one mpg123_decode call. Further calls with no input drain the output in
 * 64 KiB pieces until the library asks for more input or reports the end. Every failure returns
 * nothing and sets the caller's error text.
 */
#include "platform/mp3_decoder.h"

#include "platform/read_whole_file.h"

#include <mpg123.h>

#include <memory>

namespace qm::platform {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* h) const
    {
        // Closes the feed before the handle is freed, so the unique_ptr releases both on every
        // return path.
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

std::optional<DecodedAudio> fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

QString reasonOf(mpg123_handle* h, int code)
{
    // MPG123_ERR only says the handle holds the details, so the text is taken from the handle;
    // other codes describe themselves.
    if (h && code == MPG123_ERR)
        return QString::fromUtf8(mpg123_strerror(h));
    return QString::fromUtf8(mpg123_plain_strerror(code));
}

} // namespace

std::optional<DecodedAudio> Mp3Decoder::decodeFile(const QString& path, QString* error)
{
    // Read the file ourselves so a missing or unreadable file gives the system's reason.
    QByteArray bytes;
    QString reason;
    if (!qm::platform::readWholeFile(path, bytes, &reason))
        return fail(error, reason);

    int code = MPG123_OK;
    Handle h(mpg123_new(nullptr, &code));
    if (!h)
        return fail(error, reasonOf(nullptr, code));
    // One output encoding whatever the file holds; rate and channels stay the file's.
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears every accepted output format, so the loop below allows only 16-bit signed output
    // while keeping each rate and channel count.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if ((code = mpg123_open_feed(h.get())) != MPG123_OK)
        return fail(error, reasonOf(h.get(), code));

    DecodedAudio out;
    bool haveFormat = false;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    size_t done = 0;
    // The whole file goes in with this first call; later calls pass no input and only collect what
    // is left.
    code = mpg123_decode(h.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                         size_t(bytes.size()), reinterpret_cast<unsigned char*>(chunk.data()),
                         size_t(chunk.size()), &done);
    for (;;) {
        if (code == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            // Example: a file starting at 44100 Hz stereo that switches to 22050 Hz ends at the
            // switch, keeping the first part.
            if (haveFormat && (rate != out.format.sampleRate || channels != out.format.channels))
                break; // a change of format mid-file: keep what came before it
            out.format.sampleRate = int(rate);
            out.format.channels = channels;
            haveFormat = true;
        }
        // Appended before the code is checked, so output returned together with NEED_MORE or DONE
        // is kept.
        out.pcm.append(chunk.constData(), qsizetype(done));
        // With the whole file already fed, NEED_MORE means the input is used up and decoding is
        // over.
        if (code == MPG123_NEED_MORE || code == MPG123_DONE)
            break;
        if (code != MPG123_OK && code != MPG123_NEW_FORMAT)
            return fail(error, reasonOf(h.get(), code));
        code = mpg123_decode(h.get(), nullptr, 0, reinterpret_cast<unsigned char*>(chunk.data()),
                             size_t(chunk.size()), &done);
    }
    // A file that never produced a format or any samples is treated as not MPEG audio.
    if (!haveFormat || out.pcm.isEmpty())
        return fail(error, QStringLiteral("The file holds no MPEG audio."));
    return out;
}

} // namespace qm::platform
