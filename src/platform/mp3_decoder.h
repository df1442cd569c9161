#pragma once

#include "platform/audio_sink.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qm::platform {

struct DecodedAudio {
    PcmFormat format;
    QByteArray pcm; // signed 16-bit little-endian, interleaved
};

// Decodes MP3 files with libmpg123. Recordings are single words, so a file is decoded whole.
class Mp3Decoder {
public:
    // The file's samples, or nothing with *error set to the reason (a file that holds no MPEG
    // audio, one that cannot be read, one that breaks off before any sound).
    static std::optional<DecodedAudio> decodeFile(const QString& path, QString* error = nullptr);
};

} // namespace qm::platform
