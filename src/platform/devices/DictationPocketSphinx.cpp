#include "platform/devices/DictationPocketSphinx.h"

#include "platform/devices/SpeechDecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QTimer>

#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace devices {

namespace {

// How often the sound that came in is decoded.
constexpr int kReadIntervalMs = 50;

QAudioFormat decoderFormat()
{
    QAudioFormat format;
    format.setSampleRate(SpeechDecoder::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

// Lives on the decoding thread: reads the sound, decodes it, hands the phrases
// over.
class DictationPocketSphinx::Worker : public QObject
{
public:
    Worker(std::unique_ptr<SpeechDecoder> decoder,
           SoundOpener openSound,
           std::function<void(const QStringList &)> post)
        : m_decoder(std::move(decoder))
        , m_openSound(std::move(openSound))
        , m_post(std::move(post))
        , m_timer(this)
    {
        m_timer.setInterval(kReadIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { read(); });
    }

    bool begin()
    {
        m_sound = new QObject(this);
        m_device = m_openSound ? m_openSound(m_sound) : nullptr;
        if (!m_device) {
            close();
            return false;
        }
        m_timer.start();
        return true;
    }

    // Decodes what is left of the sound, closes it and ends the phrase under way.
    QString end()
    {
        if (!m_device) {
            return {};
        }
        read();
        close();
        try {
            return m_decoder->finish();
        } catch (const DictationError &e) {
            qWarning("Dictation: %s", e.what());
            return {};
        }
    }

private:
    void read()
    {
        if (!m_device) {
            return;
        }
        m_carry += m_device->readAll();
        const qsizetype count = m_carry.size() / qsizetype(sizeof(std::int16_t));
        if (count == 0) {
            return;
        }
        // The bytes are copied out: a byte array promises no alignment for samples.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        std::memcpy(samples.data(), m_carry.constData(), samples.size() * sizeof(std::int16_t));
        m_carry.remove(0, count * qsizetype(sizeof(std::int16_t)));
        try {
            if (const QStringList phrases = m_decoder->feed(samples); !phrases.isEmpty()) {
                m_post(phrases);
            }
        } catch (const DictationError &e) {
            // The recogniser cannot go on; the sound stays closed until the next start.
            qWarning("Dictation: %s", e.what());
            close();
        }
    }

    void close()
    {
        m_timer.stop();
        delete m_sound; // closes the sound device with its source
        m_sound = nullptr;
        m_device = nullptr;
        m_carry.clear();
    }

    std::unique_ptr<SpeechDecoder> m_decoder;
    SoundOpener m_openSound;
    std::function<void(const QStringList &)> m_post;
    QTimer m_timer;
    QObject *m_sound = nullptr; // owns what the opener made
    QIODevice *m_device = nullptr;
    QByteArray m_carry; // an odd byte left of the last read
};

DictationPocketSphinx::DictationPocketSphinx(std::unique_ptr<SpeechDecoder> decoder,
                                             SoundOpener openSound)
    : m_worker(new Worker(std::move(decoder), std::move(openSound),
                          [this](const QStringList &phrases) { post(phrases); }))
{
    m_thread.setObjectName(u"Dictation"_s);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

DictationPocketSphinx::~DictationPocketSphinx()
{
    // The phrase under way is dropped: whoever listened is going too.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->end(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void DictationPocketSphinx::start()
{
    if (m_listening) {
        return;
    }
    bool opened = false;
    QMetaObject::invokeMethod(
        m_worker, [this] { return m_worker->begin(); }, Qt::BlockingQueuedConnection, &opened);
    if (!opened) {
        throw DictationError(kNoDictationEngine);
    }
    m_listening = true;
}

void DictationPocketSphinx::stop()
{
    if (!m_listening) {
        return;
    }
    QString last;
    QMetaObject::invokeMethod(
        m_worker, [this] { return m_worker->end(); }, Qt::BlockingQueuedConnection, &last);
    if (!last.isEmpty()) {
        post({last});
    }
    // Every phrase the thread found is here now: they go out in order, then no more.
    deliver();
    m_listening = false;
}

void DictationPocketSphinx::post(const QStringList &phrases)
{
    {
        QMutexLocker lock(&m_mutex);
        m_pending << phrases;
    }
    QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void DictationPocketSphinx::deliver()
{
    QStringList phrases;
    {
        QMutexLocker lock(&m_mutex);
        phrases.swap(m_pending);
    }
    if (!m_listening) {
        return;
    }
    for (const QString &phrase : std::as_const(phrases)) {
        emit recognised(phrase);
    }
}

DictationPocketSphinx::SoundOpener DictationPocketSphinx::microphone()
{
    // The device is found here, on the thread that makes the engine; the opener
    // runs on the decoding thread.
    return [device = QMediaDevices::defaultAudioInput()](QObject *owner) -> QIODevice * {
        if (device.isNull() || !device.isFormatSupported(decoderFormat())) {
            return nullptr;
        }
        auto *source = new QAudioSource(device, decoderFormat(), owner);
        QIODevice *sound = source->start();
        if (!sound || source->error() != QAudio::NoError) {
            qWarning("Dictation: the microphone %s could not be opened (error %d)",
                     qUtf8Printable(device.description()), int(source->error()));
            return nullptr;
        }
        return sound;
    };
}

bool DictationPocketSphinx::microphonePresent()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    return !device.isNull() && device.isFormatSupported(decoderFormat());
}

} // namespace devices
