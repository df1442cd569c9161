#include "platform/speech_engine.h"

#include <espeak-ng/speak_lib.h>

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <limits>

namespace qm::platform {

namespace {

// espeak-ng keeps its state in the library: it is initialised once per process (a second
// initialise hangs) and is never terminated. The installed voices are listed at the same time,
// so making an engine never has to wait for another engine's synthesis. All later calls into
// the library are made under espeakLock().
struct InstalledVoice {
    QByteArray identifier;
    QString name;
    QByteArray language;
    int gender; // espeak-ng's: 1 male, 2 female
};

struct EspeakSetup {
    int sampleRate = 0; // 0 or less: the library could not start
    std::vector<InstalledVoice> voices;
};

const EspeakSetup& espeakSetup()
{
    static std::once_flag once;
    static EspeakSetup setup;
    std::call_once(once, [] {
        setup.sampleRate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (setup.sampleRate <= 0)
            return;
        const espeak_VOICE** voices = espeak_ListVoices(nullptr);
        for (int i = 0; voices && voices[i]; ++i) {
            const espeak_VOICE* v = voices[i];
            setup.voices.push_back({v->identifier ? QByteArray(v->identifier) : QByteArray(),
                                    QString::fromUtf8(v->name ? v->name : ""),
                                    v->languages ? QByteArray(v->languages + 1) : QByteArray(),
                                    int(v->gender)});
        }
    });
    return setup;
}

std::mutex& espeakLock()
{
    static std::mutex lock;
    return lock;
}

constexpr int kMinRate = 80;
constexpr int kMaxRate = 450;

// Pieces end at a paragraph break, or at a sentence end once they are long enough, or at a
// space when no sentence ends in reach. The first piece is kept short so speech starts soon.
constexpr int kFirstPiece = 200;
constexpr int kPiece = 1000;
constexpr int kHardPiece = 4000;

// Punctuation the voice pauses at; a piece may end after it.
bool isPauseMark(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u':';
}
bool isBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

} // namespace

// Output of one synthesis callback, as the worker sees it.
struct SpeechEngine::Chunk {
    const Job* job = nullptr;
    const Piece* piece = nullptr;
    qint64 pieceFrame = 0; // frames produced before this piece
    qint64 produced = 0;   // frames produced by this job so far
    bool havePending = false;
    Mark pending{};        // the last word event seen; its length is known at the next one
    QByteArray pcm;
    std::vector<Mark> marks;
    SpeechEngine* engine = nullptr;

    static int onSynth(short* wav, int count, espeak_EVENT* ev);
};

// Runs on the worker, inside espeak_Synth.
int SpeechEngine::Chunk::onSynth(short* wav, int count, espeak_EVENT* ev)
{
    auto* chunk = static_cast<SpeechEngine::Chunk*>(ev->user_data);
    if (!chunk)
        return 0;
    SpeechEngine* engine = chunk->engine;
    const auto generation = chunk->job->generation;
    if (engine->live_.load() != generation)
        return 1; // stopped: abandon the synthesis

    for (; ev->type != espeakEVENT_LIST_TERMINATED; ++ev) {
        if (ev->type != espeakEVENT_WORD)
            continue;
        const auto& index = chunk->piece->charIndex;
        const int pos = ev->text_position - 1;
        if (pos < 0 || pos >= int(index.size()))
            continue;
        const int offset = index[size_t(pos)];
        const qint64 frame = chunk->pieceFrame + ev->sample;
        if (chunk->havePending) {
            // Events that do not move forward belong to the word already pending (a number
            // read as several words, a trailing pause).
            if (offset <= chunk->pending.offset)
                continue;
            chunk->pending.length = offset - chunk->pending.offset;
            chunk->marks.push_back(chunk->pending);
        }
        chunk->pending = {frame, offset, 0};
        chunk->havePending = true;
    }
    if (wav && count > 0) {
        chunk->pcm.append(reinterpret_cast<const char*>(wav), qsizetype(count) * 2);
        chunk->produced += count;
    }
    if (!chunk->pcm.isEmpty() || !chunk->marks.empty()) {
        QMetaObject::invokeMethod(
            engine,
            [engine, generation, pcm = std::move(chunk->pcm), marks = std::move(chunk->marks)]() mutable {
                engine->receive(generation, std::move(pcm), std::move(marks), false);
            },
            Qt::QueuedConnection);
        chunk->pcm = QByteArray();
        chunk->marks.clear();
    }

    // Keep no more than a few seconds ahead of what has been heard.
    const qint64 ahead = qint64(SpeechEngine::kAheadSeconds) * engine->sampleRate_;
    std::unique_lock lock(engine->mutex_);
    while (!engine->quit_ && engine->live_.load() == generation
           && chunk->produced - engine->playedFrames_.load() > ahead)
        engine->wake_.wait_for(lock, std::chrono::milliseconds(50));
    return engine->live_.load() == generation && !engine->quit_ ? 0 : 1;
}

SpeechEngine::SpeechEngine(AudioSink& sink, QObject* parent) : QObject(parent), sink_(sink)
{
    if (espeakSetup().sampleRate > 0)
        sampleRate_ = espeakSetup().sampleRate;
    buildModes();
    connect(&sink_, &AudioSink::progressed, this, &SpeechEngine::deliverMarks);
    connect(&sink_, &AudioSink::finished, this, &SpeechEngine::onSinkFinished);
    worker_ = std::thread([this] { workerLoop(); });
}

SpeechEngine::~SpeechEngine()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        live_ = 0;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
    if (speaking_)
        sink_.stop();
}

void SpeechEngine::buildModes()
{
    if (espeakSetup().sampleRate <= 0)
        return;
    modes_.push_back({QStringLiteral("English (Great Britain)"), "gmw/en", 2});
    modes_.push_back({QStringLiteral("Adult Female #1 British English"), "gmw/en+f3", 1});
    modes_.push_back({QStringLiteral("Adult Male #1 British English"), "gmw/en+m3", 2});
    for (const InstalledVoice& v : espeakSetup().voices) {
        // MBROLA voices need databases that are rarely installed; they would speak nothing.
        if (!v.language.startsWith("en") || v.identifier.startsWith("mb/") || v.identifier == "gmw/en")
            continue;
        modes_.push_back({v.name, v.identifier, v.gender == 2 ? 1 : v.gender == 1 ? 2 : 0});
    }
}

int SpeechEngine::FindMode(const QString& description) const
{
    QString name;
    int gender = 0;
    for (const QString& pair : description.split(u';', Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = pair.left(eq).trimmed();
        const QString value = pair.mid(eq + 1).trimmed();
        if (key.compare(u"Name", Qt::CaseInsensitive) == 0)
            name = value;
        else if (key.compare(u"Gender", Qt::CaseInsensitive) == 0)
            gender = value.toInt();
    }
    int best = 1, bestScore = 0;
    for (int i = 0; i < int(modes_.size()); ++i) {
        int score = 0;
        if (!name.isEmpty() && modes_[size_t(i)].name.contains(name, Qt::CaseInsensitive))
            score += 2;
        if (gender != 0 && modes_[size_t(i)].gender == gender)
            score += 1;
        if (score > bestScore) {
            bestScore = score;
            best = i + 1;
        }
    }
    return best;
}

QString SpeechEngine::ModeName(int i) const
{
    if (i < 1 || i > int(modes_.size()))
        return {};
    return modes_[size_t(i - 1)].name;
}

QString SpeechEngine::voiceNameOf(int mode) const
{
    if (modes_.empty())
        return {};
    if (mode < 1 || mode > int(modes_.size()))
        mode = 1;
    return QString::fromLatin1(modes_[size_t(mode - 1)].voice);
}

SpeechEngine::Piece SpeechEngine::cutPiece(const QString& text, int start, bool first)
{
    Piece piece;
    const int n = int(text.size());
    const int target = first ? kFirstPiece : kPiece;
    int i = start;
    bool words = false; // a run of empty paragraphs stays in one piece
    while (i < n) {
        const int at = i;
        i += (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
        piece.charIndex.push_back(at);
        const QChar c = text[at];
        words = words || !c.isSpace();
        const int length = i - start;
        if ((isBreak(c) && words)
            || (length >= target && c.isSpace() && at > 0 && isPauseMark(text[at - 1]))
            || (length >= 2 * target && c.isSpace())
            // One enormous "word": cut it anyway rather than hand the engine no break at all.
            || length >= kHardPiece)
            break;
    }
    piece.end = i;
    piece.utf8 = QStringView(text).mid(start, i - start).toUtf8();
    return piece;
}

void SpeechEngine::Speak(const QString& text)
{
    cancelCurrent();
    ++generation_;
    speaking_ = true;
    synthDone_ = false;
    sink_.begin({sampleRate_, 1});
    Job job{generation_, text, voiceNameOf(current_).toLatin1(), std::clamp(speed_, kMinRate, kMaxRate)};
    {
        std::lock_guard lock(mutex_);
        playedFrames_ = 0;
        live_ = generation_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void SpeechEngine::Pause()
{
    if (speaking_)
        sink_.pause();
}

void SpeechEngine::Resume()
{
    if (speaking_)
        sink_.resume();
}

void SpeechEngine::StopSpeech()
{
    const bool was = speaking_;
    cancelCurrent();
    if (was)
        emit SpeechEnded();
}

void SpeechEngine::cancelCurrent()
{
    {
        std::lock_guard lock(mutex_);
        live_ = 0;
        jobs_.clear();
    }
    wake_.notify_all();
    ++generation_;
    if (speaking_)
        sink_.stop();
    speaking_ = false;
    synthDone_ = false;
    marks_.clear();
}

void SpeechEngine::workerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        runJob(job);
    }
}

void SpeechEngine::runJob(const Job& job)
{
    std::lock_guard espeak(espeakLock());
    if (espeakSetup().sampleRate <= 0) {
        // No engine: the utterance ends at once, silently.
        QMetaObject::invokeMethod(
            this, [this, g = job.generation] { receive(g, {}, {}, true); }, Qt::QueuedConnection);
        return;
    }
    espeak_SetSynthCallback(&Chunk::onSynth);
    // Loading a voice takes milliseconds; only do it when the voice changes.
    if (job.voice != loadedVoice_) {
        if (espeak_SetVoiceByName(job.voice.constData()) != EE_OK)
            espeak_SetVoiceByName("gmw/en");
        loadedVoice_ = job.voice;
    }
    espeak_SetParameter(espeakRATE, job.rate, 0);

    Chunk chunk;
    chunk.job = &job;
    chunk.engine = this;
    // Pieces are cut as synthesis reaches them, so a long text costs nothing up front.
    for (int start = 0; start < int(job.text.size());) {
        if (live_.load() != job.generation)
            return;
        const Piece piece = cutPiece(job.text, start, start == 0);
        start = piece.end;
        chunk.piece = &piece;
        chunk.pieceFrame = chunk.produced;
        chunk.havePending = false;
        espeak_Synth(piece.utf8.constData(), size_t(piece.utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, &chunk);
        if (live_.load() != job.generation)
            return;
        if (chunk.havePending) {
            chunk.pending.length = piece.end - chunk.pending.offset;
            chunk.marks.push_back(chunk.pending);
            chunk.havePending = false;
        }
    }
    QMetaObject::invokeMethod(
        this,
        [this, g = job.generation, pcm = std::move(chunk.pcm), marks = std::move(chunk.marks)]() mutable {
            receive(g, std::move(pcm), std::move(marks), true);
        },
        Qt::QueuedConnection);
}

void SpeechEngine::receive(std::uint64_t generation, QByteArray pcm, std::vector<Mark> marks, bool last)
{
    if (generation != generation_ || !speaking_)
        return;
    if (!pcm.isEmpty())
        sink_.write(pcm);
    marks_.insert(marks_.end(), marks.begin(), marks.end());
    if (last) {
        synthDone_ = true;
        sink_.endOfStream();
    }
    deliverMarks(sink_.playedFrames());
}

void SpeechEngine::deliverMarks(qint64 played)
{
    if (!speaking_)
        return;
    playedFrames_ = played;
    wake_.notify_all();
    const auto generation = generation_;
    while (!marks_.empty() && marks_.front().frame <= played) {
        const Mark m = marks_.front();
        marks_.pop_front();
        emit WordPosition(m.offset, m.length);
        if (generation != generation_)
            return; // a handler started or stopped speech
    }
}

void SpeechEngine::onSinkFinished()
{
    if (!speaking_ || !synthDone_)
        return;
    const auto generation = generation_;
    deliverMarks(std::numeric_limits<qint64>::max());
    if (generation != generation_)
        return;
    speaking_ = false;
    synthDone_ = false;
    ++generation_;
    emit SpeechEnded();
}

} // namespace qm::platform
