// The fingerprint reader over libfprint 2. The library works on GLib's default
// main context, which Qt's event loop runs on Linux; where Qt runs another event
// loop, a timer lets the context work. The first reader the library finds is
// used; it is opened on the first operation and closed with this object.
#pragma once

#include "platform/devices/FingerprintReader.h"

#include <functional>

class QTimer;

namespace devices {

class FingerprintLibfprint : public FingerprintReader
{
    Q_OBJECT
public:
    FingerprintLibfprint();
    ~FingerprintLibfprint() override;
    FingerprintLibfprint(const FingerprintLibfprint &) = delete;
    FingerprintLibfprint &operator=(const FingerprintLibfprint &) = delete;

    QList<FingerprintDevice> devices() override;
    bool canLoad(const QByteArray &print) const override;
    void identify(const QList<QByteArray> &gallery) override;
    void enroll() override;
    int enrollStages() override;
    void cancel() override;

    // The state the library's callbacks reach; it outlives this object while an
    // operation of the library is still under way.
    struct Core;

private:
    friend struct Core;
    // Runs start once the reader is open and no operation is under way,
    // cancelling the one under way first.
    void run(std::function<void()> start);
    void startIdentify(const QList<QByteArray> &gallery);
    void startEnroll();

    Core *m_core = nullptr;
    QTimer *m_pump = nullptr;
};

} // namespace devices
