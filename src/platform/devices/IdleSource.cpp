/*
 * Decides where idle time is measured and works it out. idleSource() prefers an installed source
 * and otherwise uses the desktop's, built once by makeDesktopIdleSource(): the X server's, or a
 * count fed by an event filter on the application. IdleMilliseconds() serves them all, since it
 * only subtracts two ticks of one source.
 */
#include "platform/devices/IdleSource.h"

#include "platform/devices/IdleSourceX11.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace devices {

namespace {

// The program's own count: every key, mouse, wheel and touch event that reaches
// any of its windows restarts it.
class ProgramInputIdleSource : public QObject, public IdleSource
{
public:
    ProgramInputIdleSource()
    {
        m_clock.start();
        // Creation counts as input, so idle time starts from zero; the clock must be running
        // before it is read.
        m_lastInput = TickCount();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->installEventFilter(this);
        }
    }
    quint32 TickCount() override { return quint32(m_clock.elapsed()); }
    quint32 LastInputTick() override { return m_lastInput; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            m_lastInput = TickCount();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_clock;
    quint32 m_lastInput = 0;
};

IdleSource *&installed()
{
    static IdleSource *source = nullptr;
    return source;
}

IdleSource &desktopSource()
{
    static const std::unique_ptr<IdleSource> source = makeDesktopIdleSource();
    return *source;
}

} // namespace

quint32 IdleMilliseconds(IdleSource &source)
{
    // The last input is read first, so that the current tick cannot be the older one and wrap to a
    // huge idle time. Across a wrap, last 4294967000 and now 704 give 1000 ms.
    const quint32 last = source.LastInputTick();
    return source.TickCount() - last;
}

IdleSource &idleSource()
{
    if (IdleSource *source = installed()) {
        return *source;
    }
    return desktopSource();
}

IdleSource *setIdleSource(IdleSource *source)
{
    IdleSource *previous = installed();
    installed() = source;
    return previous;
}

std::unique_ptr<IdleSource> makeDesktopIdleSource()
{
    if (auto x11 = makeX11IdleSource()) {
        return x11;
    }
    return std::make_unique<ProgramInputIdleSource>();
}

} // namespace devices
