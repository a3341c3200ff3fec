// Speech turned into phrases by the pocketsphinx recogniser (Debian's
// libpocketsphinx-dev with the pocketsphinx-en-us model). It takes 16 kHz mono
// 16-bit samples in pieces of any size, decodes them a tenth of a second at a
// time (so how the sound arrives does not change what is heard) and ends a
// phrase where the speech stops. It keeps no thread of its own: one thread at a
// time feeds it.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

struct ps_decoder_s; // the recogniser's decoder

namespace devices {

class SpeechDecoder
{
public:
    // The rate, in samples a second, the model was trained on.
    static constexpr int kSampleRate = 16000;

    // Loads the acoustic model, the language model and the pronouncing
    // dictionary of modelDir (the folder holding en-us/, en-us.lm.bin and
    // cmudict-en-us.dict); throws DictationError when they cannot be loaded.
    explicit SpeechDecoder(const QString &modelDir = installedModelDir());
    ~SpeechDecoder();
    SpeechDecoder(const SpeechDecoder &) = delete;
    SpeechDecoder &operator=(const SpeechDecoder &) = delete;

    // The folder of the installed English model.
    static QString installedModelDir();
    // Whether the model's files are all in modelDir.
    static bool modelPresent(const QString &modelDir = installedModelDir());

    // Decodes the samples; returns the phrases whose speech ended in them, in
    // order. Throws DictationError when the recogniser fails.
    QStringList feed(std::span<const std::int16_t> samples);
    // Decodes what is waiting and ends the phrase under way; returns it, or an
    // empty text when nothing was said. The next feed() begins a new one.
    QString finish();

private:
    void process(std::span<const std::int16_t> piece, QStringList &phrases);
    QString endPhrase();

    ps_decoder_s *m_ps = nullptr;
    bool m_uttOpen = false;
    bool m_inSpeech = false;
    std::vector<std::int16_t> m_waiting; // less than a piece, kept for the next
};

} // namespace devices
