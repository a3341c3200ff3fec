/*
 * Sound comes in through feed(), is cut into pieces of a tenth of a second and goes piece by piece
 * to process(), which opens an utterance when none is open and passes the piece to pocketsphinx.
 * Once speech was heard and then stops, process() has endPhrase() close the utterance and collect
 * its text. m_uttOpen, m_inSpeech and the short remainder in m_waiting carry over between calls,
 * so finish() must be called to get the last words.
 */
#include "platform/devices/SpeechDecoder.h"

#include "platform/devices/Dictation.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <mutex>
#include <utility>

using namespace Qt::StringLiterals;

namespace devices {

namespace {

// The recogniser reports every step of its loading; it keeps quiet here, and a
// failure is told through the error it returns.
void silenceRecogniserLog()
{
    // Runs once however many decoders are made, even when two threads make their first ones
    // together.
    static std::once_flag once;
    std::call_once(once, [] { err_set_logfp(nullptr); });
}

QString acousticModel(const QString &dir)
{
    return QDir(dir).filePath(u"en-us"_s);
}
QString languageModel(const QString &dir)
{
    return QDir(dir).filePath(u"en-us.lm.bin"_s);
}
QString dictionary(const QString &dir)
{
    return QDir(dir).filePath(u"cmudict-en-us.dict"_s);
}

// A tenth of a second: how often the recogniser is asked whether speech goes on.
constexpr std::size_t kPieceSamples = SpeechDecoder::kSampleRate / 10;

} // namespace

QString SpeechDecoder::installedModelDir()
{
    return QStringLiteral(RIS_POCKETSPHINX_MODELDIR "/en-us");
}

bool SpeechDecoder::modelPresent(const QString &modelDir)
{
    // Of the acoustic folder only mdef is looked for, so a folder with other files lacking passes
    // here and the load itself has to fail.
    return QFileInfo(QDir(acousticModel(modelDir)).filePath(u"mdef"_s)).isFile()
           && QFileInfo(languageModel(modelDir)).isFile()
           && QFileInfo(dictionary(modelDir)).isFile();
}

SpeechDecoder::SpeechDecoder(const QString &modelDir)
{
    if (!modelPresent(modelDir)) {
        throw DictationError("The speech model is not installed in " + modelDir.toStdString());
    }
    silenceRecogniserLog();
    // The encoded paths are kept in named variables because the call below takes bare pointers
    // into them.
    const QByteArray hmm = QFile::encodeName(acousticModel(modelDir));
    const QByteArray lm = QFile::encodeName(languageModel(modelDir));
    const QByteArray dict = QFile::encodeName(dictionary(modelDir));
    cmd_ln_t *config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm",
                                   lm.constData(), "-dict", dict.constData(), nullptr);
    if (!config) {
        throw DictationError("The speech recogniser refused its settings");
    }
    m_ps = ps_init(config);
    // Released before the test below, so that a failed load frees the settings too; the destructor
    // does not run when the constructor throws.
    cmd_ln_free_r(config); // the decoder keeps its own reference
    if (!m_ps) {
        throw DictationError("The speech model in " + modelDir.toStdString()
                             + " could not be loaded");
    }
}

SpeechDecoder::~SpeechDecoder()
{
    // A phrase under way is dropped.
    if (m_uttOpen) {
        ps_end_utt(m_ps);
    }
    ps_free(m_ps);
}

QStringList SpeechDecoder::feed(std::span<const std::int16_t> samples)
{
    QStringList phrases;
    // A piece is 1600 samples. With 600 waiting and 3000 arriving, 1000 complete the waiting
    // piece, 1600 are decoded straight from the caller's buffer and 400 are kept.
    if (!m_waiting.empty()) {
        const std::size_t taken = std::min(samples.size(), kPieceSamples - m_waiting.size());
        m_waiting.insert(m_waiting.end(), samples.begin(), samples.begin() + taken);
        samples = samples.subspan(taken);
        if (m_waiting.size() < kPieceSamples) {
            return phrases;
        }
        process(m_waiting, phrases);
        m_waiting.clear();
    }
    for (; samples.size() >= kPieceSamples; samples = samples.subspan(kPieceSamples)) {
        process(samples.first(kPieceSamples), phrases);
    }
    // What is kept here is less than a piece, which the subtraction at the top of the next call
    // relies on.
    m_waiting.assign(samples.begin(), samples.end());
    return phrases;
}

QString SpeechDecoder::finish()
{
    QStringList phrases;
    if (!m_waiting.empty()) {
        // Taken out of m_waiting first, so the remainder is not decoded a second time if process()
        // throws.
        const std::vector<std::int16_t> rest = std::exchange(m_waiting, {});
        process(rest, phrases);
    }
    // process() may just have ended the phrase itself; then there is no utterance left to close.
    if (m_uttOpen) {
        phrases << endPhrase();
    }
    phrases.removeAll(QString());
    return phrases.join(u' ');
}

void SpeechDecoder::process(std::span<const std::int16_t> piece, QStringList &phrases)
{
    if (!m_uttOpen) {
        if (ps_start_utt(m_ps) < 0) {
            throw DictationError("The speech recogniser could not begin a phrase");
        }
        m_uttOpen = true;
        m_inSpeech = false;
    }
    if (ps_process_raw(m_ps, piece.data(), piece.size(), FALSE, FALSE) < 0) {
        throw DictationError("The speech recogniser failed on the sound");
    }
    if (ps_get_in_speech(m_ps) != 0) {
        // Silence before the first word takes neither branch: the utterance stays open until
        // speech has come and gone.
        m_inSpeech = true;
    } else if (m_inSpeech) {
        // The speaker paused: what was said since the last pause is a phrase.
        if (const QString phrase = endPhrase(); !phrase.isEmpty()) {
            phrases << phrase;
        }
    }
}

QString SpeechDecoder::endPhrase()
{
    // The flags are cleared before the call that can fail, so after an error the next piece opens
    // a new utterance and the destructor does not end this one again.
    m_uttOpen = false;
    const bool spoke = m_inSpeech;
    m_inSpeech = false;
    if (ps_end_utt(m_ps) < 0) {
        throw DictationError("The speech recogniser could not end a phrase");
    }
    // A guess is asked for only when speech was heard. It may be null, and its characters belong
    // to the decoder, so they are copied into the result.
    const char *hyp = spoke ? ps_get_hyp(m_ps, nullptr) : nullptr;
    return hyp ? QString::fromUtf8(hyp).simplified() : QString();
}

} // namespace devices
