#include "platform/devices/IdleSourceX11.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace devices {

namespace {

// The server reports how long it has had no input; the last input's tick is
// now minus that. The display is the program's own connection to the server.
class X11IdleSource : public IdleSource
{
public:
    X11IdleSource(Display *display, XScreenSaverInfo *info)
        : m_display(display)
        , m_info(info)
    {
        m_clock.start();
    }
    ~X11IdleSource() override
    {
        XFree(m_info);
        XCloseDisplay(m_display);
    }
    X11IdleSource(const X11IdleSource &) = delete;
    X11IdleSource &operator=(const X11IdleSource &) = delete;

    quint32 TickCount() override { return quint32(m_clock.elapsed()); }
    quint32 LastInputTick() override
    {
        const quint32 now = TickCount();
        if (XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), m_info) == 0) {
            return now; // no answer: count as input now rather than lock at random
        }
        return now - quint32(m_info->idle);
    }

private:
    Display *m_display;
    XScreenSaverInfo *m_info;
    QElapsedTimer m_clock;
};

} // namespace

std::unique_ptr<IdleSource> makeX11IdleSource()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return nullptr;
    }
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    if (!info) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11IdleSource>(display, info);
}

} // namespace devices
