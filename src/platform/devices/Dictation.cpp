/*
 * Makes the dictation engine that the setting, or a replacement factory, calls for, and implements
 * the engine that speaks from a script. createDictation asks the factory first, then reads the
 * setting, and throws when no choice yields an engine. The scripted engine gives out its phrases
 * through speak(), which its timer calls at each interval and a caller may call directly.
 */
#include "platform/devices/Dictation.h"

#include "platform/devices/DictationPocketSphinx.h"
#include "platform/devices/SpeechDecoder.h"
#include "platform/store/Settings.h"

#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace devices {

namespace {

std::function<std::unique_ptr<Dictation>()> &factoryOverride()
{
    static std::function<std::unique_ptr<Dictation>()> factory;
    return factory;
}

// A missing or unreadable file gives an empty list, not an error; blank lines are skipped and the
// others trimmed.
QStringList readScript(const QString &path)
{
    QStringList phrases;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return phrases;
    }
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.trimmed().isEmpty()) {
            phrases << line.trimmed();
        }
    }
    return phrases;
}

} // namespace

DictationSimulated::DictationSimulated(QStringList script, int intervalMs)
    : m_script(std::move(script))
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!speak()) {
            m_timer.stop();
        }
    });
}

// Goes on from the phrase after the last one spoken, not from the top: stopped after the first of
// three, it resumes with the second. With an interval of 0 the timer stays off and phrases come
// from calls to speak() alone.
void DictationSimulated::start()
{
    m_listening = true;
    ++m_starts;
    if (m_timer.interval() > 0) {
        m_timer.start();
    }
}

void DictationSimulated::stop()
{
    m_listening = false;
    m_timer.stop();
}

bool DictationSimulated::speak()
{
    if (!m_listening || m_next >= m_script.size()) {
        return false;
    }
    // The position moves on before the signal is raised, so a receiver that calls speak() gets the
    // next phrase, not this one again.
    emit recognised(m_script.at(m_next++));
    return true;
}

std::unique_ptr<Dictation> createDictation()
{
    if (factoryOverride()) {
        return factoryOverride()();
    }
    const QString engine
        = store::GetSetting(u"TORVIKRADIOLOGY"_s, u"DICTATION"_s, u"ENGINE"_s).trimmed();
    if (engine.compare(QLatin1StringView(kSimulatedDictationSetting), Qt::CaseInsensitive) == 0) {
        return std::make_unique<DictationSimulated>(
            readScript(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"DICTATION"_s, u"SCRIPT"_s)));
    }
    if (engine.isEmpty()
        || engine.compare(QLatin1StringView(kPocketSphinxDictationSetting), Qt::CaseInsensitive)
               == 0) {
        if (SpeechDecoder::modelPresent() && DictationPocketSphinx::microphonePresent()) {
            try {
                return std::make_unique<DictationPocketSphinx>(std::make_unique<SpeechDecoder>());
            } catch (const DictationError &e) {
                // The failure is only logged; control then falls to the throw below, so the caller
                // sees the same error as for an unknown engine name.
                qWarning("Dictation: %s", e.what());
            }
        }
    }
    throw DictationError(kNoDictationEngine);
}

void setDictationFactory(std::function<std::unique_ptr<Dictation>()> factory)
{
    factoryOverride() = std::move(factory);
}

} // namespace devices
