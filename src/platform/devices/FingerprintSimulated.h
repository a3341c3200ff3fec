// The simulated fingerprint reader: for tests, and for workstations without a
// reader. A finger is named by a text; "placing" it scans it. Two prints match
// when they were made from the same finger name.
#pragma once

#include "platform/devices/FingerprintReader.h"

#include <QPointer>
#include <QStringList>

class QComboBox;
class QWidget;

namespace devices {

class FingerprintSimulated : public FingerprintReader
{
    Q_OBJECT
public:
    static constexpr const char *kDriver = "simulated";

    QList<FingerprintDevice> devices() override;
    bool canLoad(const QByteArray &print) const override;
    void identify(const QList<QByteArray> &gallery) override;
    void enroll() override;
    int enrollStages() override { return m_stages; }
    void cancel() override;

    // Plugs the reader in or out (emitting deviceConnected / deviceDisconnected).
    void setAttached(bool attached);
    bool isAttached() const { return m_attached; }
    void setEnrollStages(int stages) { m_stages = stages; }

    // What operation is waiting for a finger.
    bool isIdentifying() const { return m_mode == Mode::Identify; }
    bool isEnrolling() const { return m_mode == Mode::Enroll; }

    // Places the finger on the reader: one scan of the operation under way, of
    // the quality given. Nothing happens while no operation waits. In an
    // enrolment, a good scan of another finger than the first good one asks for
    // the scan again (NoQualityInfo).
    void placeFinger(const QString &finger, ScanQuality quality = ScanQuality::Good);

    // The stored form of a print of the finger, as an enrolment makes it.
    static QByteArray printOf(const QString &finger);

    // The reader a workstation uses in place of a real one shows, while an
    // operation waits, a small window over the program's window where the user
    // names a finger and places it (the fingers offered are those below).
    void setShowsPanel(bool shows) { m_showsPanel = shows; }
    static QStringList panelFingers();
    // The panel while it is up; null otherwise.
    QWidget *panel() const;
    // Shows the panel now when an operation waits (the reader shows it itself
    // once the event loop runs).
    void showPanel();

private:
    enum class Mode { Idle, Identify, Enroll };
    static QImage pictureOf(const QString &finger);

    void hidePanel();

    bool m_showsPanel = false;
    QPointer<QWidget> m_panel;
    bool m_attached = true;
    int m_stages = 4;
    Mode m_mode = Mode::Idle;
    QList<QByteArray> m_gallery;
    QString m_enrollFinger;
    int m_goodScans = 0;
};

} // namespace devices
