// Dictation: speech turned into phrases of text. A window starts and stops it;
// while it is on, every recognised phrase is delivered on the user-interface
// thread through recognised(). The engine is chosen by the per-user setting
// DICTATION/ENGINE of TORVIKRADIOLOGY: "POCKETSPHINX", or no value, listens to
// the default microphone through the pocketsphinx recogniser; "SIMULATED" speaks
// phrases from a script (tests and the demo); any other value reports that no
// engine is available, as does a workstation without the recogniser's model or
// a microphone.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace devices {

// Dictation that cannot start (no engine, no microphone).
class DictationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Dictation : public QObject
{
    Q_OBJECT
public:
    ~Dictation() override = default;

    // Starts listening; throws DictationError when the engine cannot.
    virtual void start() = 0;
    // Stops listening; the phrase being spoken may still be delivered before it
    // returns, none after it until the next start.
    virtual void stop() = 0;
    virtual bool listening() const = 0;

signals:
    void recognised(const QString &phrase);
};

// The phrases of a script, spoken one by one while listening: speak() says the
// next at once (tests); the timer says one every interval (the demo).
class DictationSimulated : public Dictation
{
    Q_OBJECT
public:
    explicit DictationSimulated(QStringList script = {}, int intervalMs = 2000);

    void start() override;
    void stop() override;
    bool listening() const override { return m_listening; }

    // Says the next phrase of the script; false when it is spoken out or the
    // dictation is off (nothing is said then).
    bool speak();
    // How many times start() has run: a window reuses one engine.
    int starts() const { return m_starts; }

private:
    QStringList m_script;
    qsizetype m_next = 0;
    bool m_listening = false;
    int m_starts = 0;
    QTimer m_timer;
};

// The names of the setting's values that select the simulated and the real engine.
inline constexpr const char *kSimulatedDictationSetting = "SIMULATED";
inline constexpr const char *kPocketSphinxDictationSetting = "POCKETSPHINX";
// What dictation says when it cannot listen.
inline constexpr const char *kNoDictationEngine
    = "No speech recognition engine is available on this workstation.";

// A new engine as the setting says; a simulated one reads its phrases from the
// file named by DICTATION/SCRIPT, one a line. Throws DictationError when no
// engine is available.
std::unique_ptr<Dictation> createDictation();
// Replaces how engines are made (tests); an empty function restores the setting.
void setDictationFactory(std::function<std::unique_ptr<Dictation>()> factory);

} // namespace devices
