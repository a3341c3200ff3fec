// Dictation through the pocketsphinx recogniser, with sound from the
// workstation's default microphone taken through Qt Multimedia at 16 kHz mono.
// The sound is read and decoded on a thread of the engine's own; phrases are
// delivered on the thread that made the engine. Stopping delivers the phrase
// being spoken before it returns; nothing follows it.
#pragma once

#include "platform/devices/Dictation.h"

#include <QMutex>
#include <QThread>

#include <functional>
#include <memory>

class QIODevice;

namespace devices {

class SpeechDecoder;

class DictationPocketSphinx : public Dictation
{
    Q_OBJECT
public:
    // Opens the sound on the decoding thread, its objects children of owner;
    // returns the device that gives 16 kHz mono 16-bit samples, or null when the
    // sound cannot be opened.
    using SoundOpener = std::function<QIODevice *(QObject *owner)>;

    explicit DictationPocketSphinx(std::unique_ptr<SpeechDecoder> decoder,
                                   SoundOpener openSound = microphone());
    ~DictationPocketSphinx() override;
    DictationPocketSphinx(const DictationPocketSphinx &) = delete;
    DictationPocketSphinx &operator=(const DictationPocketSphinx &) = delete;

    // Throws DictationError when the sound cannot be opened.
    void start() override;
    void stop() override;
    bool listening() const override { return m_listening; }

    // The workstation's default microphone at the time of the call.
    static SoundOpener microphone();
    // Whether the workstation has a microphone that gives the recogniser's sound.
    static bool microphonePresent();

private:
    class Worker;
    // Hands the phrases the decoding thread found to this thread.
    void post(const QStringList &phrases);
    void deliver();

    QThread m_thread;
    Worker *m_worker = nullptr;
    QMutex m_mutex;
    QStringList m_pending; // guarded by m_mutex
    bool m_listening = false;
};

} // namespace devices
