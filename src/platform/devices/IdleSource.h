// The workstation's last input, as the idle lock asks for it: a millisecond
// tick count (an unsigned 32-bit count that wraps) now and at the last keyboard
// or mouse input. The desktop's source asks the X server's screen-saver
// extension, which sees input to every program; where there is none (another
// platform, offscreen, no extension) the program counts its own input. Tests
// install a source of their own.
#pragma once

#include <QtGlobal>

#include <memory>

namespace devices {

class IdleSource
{
public:
    virtual ~IdleSource() = default;
    // The tick count now.
    virtual quint32 TickCount() = 0;
    // The tick count at the last input.
    virtual quint32 LastInputTick() = 0;
};

// Milliseconds without input: the difference of the two counts taken as an
// unsigned 32-bit difference, so a count that wrapped still gives the true time.
quint32 IdleMilliseconds(IdleSource &source);

// The installed source; the desktop's until a test installs another.
IdleSource &idleSource();
// Installs a source (not owned; it must outlive its installation) and returns
// the one it replaces; nullptr restores the desktop's.
IdleSource *setIdleSource(IdleSource *source);

// The desktop's source: the X server's when the program runs on X with the
// screen-saver extension, else the program's own input count. Needs the
// application object.
std::unique_ptr<IdleSource> makeDesktopIdleSource();

} // namespace devices
