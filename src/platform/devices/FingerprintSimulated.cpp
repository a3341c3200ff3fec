/*
 * Plays a fingerprint reader in memory, with a finger's name standing in for the finger.
 * identify() and enroll() only set the mode and return; the work happens in placeFinger(), called
 * by a test or by the panel's button, which answers through the signals according to that mode.
 * The panel is optional and opens from the event loop. The mode is the shared state: scans and the
 * panel are ignored while it is Idle, so each path that ends an operation sets it back.
 */
#include "platform/devices/FingerprintSimulated.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace devices {

namespace {

// This prefix is part of the stored form: if it changes, prints already stored no longer pass
// canLoad().
const QByteArray kPrintHeader = QByteArrayLiteral("RIS-SIMULATED-PRINT/1\n");

} // namespace

QList<FingerprintDevice> FingerprintSimulated::devices()
{
    if (!m_attached) {
        return {};
    }
    return {{u"simulated-0"_s, u"Simulated fingerprint reader"_s, QString::fromLatin1(kDriver)}};
}

QByteArray FingerprintSimulated::printOf(const QString &finger)
{
    return kPrintHeader + finger.toUtf8();
}

bool FingerprintSimulated::canLoad(const QByteArray &print) const
{
    // The header alone is refused, so the print of an empty finger name can never load or match.
    return print.startsWith(kPrintHeader) && print.size() > kPrintHeader.size();
}

void FingerprintSimulated::identify(const QList<QByteArray> &gallery)
{
    if (!m_attached) {
        throw FingerprintError("No fingerprint reader is attached.");
    }
    m_mode = Mode::Identify;
    m_gallery = gallery;
    if (m_showsPanel) {
        // Deferred so that a caller which opens its dialog right after this call has it up when
        // showPanel() looks for the owner window. If the operation is cancelled before then,
        // showPanel() finds the mode Idle and does nothing.
        QTimer::singleShot(0, this, &FingerprintSimulated::showPanel);
    }
}

void FingerprintSimulated::enroll()
{
    if (!m_attached) {
        throw FingerprintError("No fingerprint reader is attached.");
    }
    m_mode = Mode::Enroll;
    m_enrollFinger.clear();
    m_goodScans = 0;
    if (m_showsPanel) {
        QTimer::singleShot(0, this, &FingerprintSimulated::showPanel);
    }
}

void FingerprintSimulated::cancel()
{
    m_mode = Mode::Idle;
    m_gallery.clear();
    hidePanel();
}

QStringList FingerprintSimulated::panelFingers()
{
    return {u"right index"_s,
            u"right thumb"_s,
            u"right middle"_s,
            u"left index"_s,
            u"left thumb"_s,
            u"left middle"_s};
}

QWidget *FingerprintSimulated::panel() const
{
    return m_panel.data();
}

void FingerprintSimulated::showPanel()
{
    if (m_mode == Mode::Idle) {
        return;
    }
    // Over the window that waits for the finger: a window of a modal dialog
    // must belong to it to take clicks while the dialog is up.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner) {
        owner = QApplication::activeWindow();
    }
    // A panel is reused only under the same owner; for another window it is built anew, because
    // its parent decides whether it can take clicks.
    if (m_panel && m_panel->parentWidget() == owner) {
        m_panel->show();
        m_panel->raise();
        return;
    }
    hidePanel();
    auto *panel = new QWidget(owner, Qt::Tool);
    panel->setObjectName(u"SimulatedFingerprintReader"_s);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(u"Simulated fingerprint reader"_s);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(u"Finger to place on the reader:"_s, panel));
    auto *row = new QHBoxLayout;
    auto *finger = new QComboBox(panel);
    finger->setObjectName(u"cmbFinger"_s);
    finger->setEditable(true);
    finger->addItems(panelFingers());
    auto *place = new QPushButton(u"Place finger"_s, panel);
    place->setObjectName(u"cmdPlaceFinger"_s);
    row->addWidget(finger, 1);
    row->addWidget(place);
    layout->addLayout(row);
    // In an enrolment the panel stays up for the next scan. The mode is checked after
    // placeFinger() because a receiver of its signals may already have started another operation,
    // which still needs the panel.
    connect(place, &QPushButton::clicked, this, [this, finger] {
        placeFinger(finger->currentText().trimmed());
        if (m_mode == Mode::Idle) {
            hidePanel();
        }
    });
    if (owner) {
        const QRect around = owner->frameGeometry();
        panel->adjustSize();
        panel->move(around.right() + 8, around.top());
    }
    m_panel = panel;
    panel->show();
}

void FingerprintSimulated::hidePanel()
{
    if (m_panel) {
        m_panel->close();
        // WA_DeleteOnClose deletes the widget later, from the event loop, so the pointer is
        // cleared by hand; otherwise showPanel() could reuse a panel about to vanish.
        m_panel.clear();
    }
}

void FingerprintSimulated::setAttached(bool attached)
{
    if (attached == m_attached) {
        return;
    }
    m_attached = attached;
    if (attached) {
        emit deviceConnected();
    } else {
        // Unplugging ends the operation without failed(); receivers of the signal already find the
        // reader idle.
        m_mode = Mode::Idle;
        emit deviceDisconnected();
    }
}

QImage FingerprintSimulated::pictureOf(const QString &finger)
{
    // A grey pattern drawn from the finger's name, so each finger looks its own.
    const QByteArray seed = QCryptographicHash::hash(finger.toUtf8(), QCryptographicHash::Sha1);
    QImage image(64, 80, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const auto s = static_cast<uchar>(seed.at((x + y) % seed.size()));
            // With x 3, y 1 and a seed byte of 10, (30 + 7) / 5 gives 7, which is odd, so the
            // pixel is dark (40); even results are light (220).
            line[x] = static_cast<uchar>(((x * s + y * 7) / 5) % 2 ? 40 : 220);
        }
    }
    return image;
}

void FingerprintSimulated::placeFinger(const QString &finger, ScanQuality quality)
{
    if (m_mode == Mode::Identify) {
        // The mode and gallery are reset before any signal goes out, so a receiver can start the
        // next operation from its slot without having it overwritten here.
        m_mode = Mode::Idle;
        const QList<QByteArray> gallery = std::exchange(m_gallery, {});
        if (quality != ScanQuality::Good) {
            emit scanRetry(quality);
            return;
        }
        int match = -1;
        for (int i = 0; i < gallery.size(); ++i) {
            if (canLoad(gallery.at(i)) && gallery.at(i) == printOf(finger)) {
                match = i;
                break;
            }
        }
        emit identified(match, pictureOf(finger));
        return;
    }
    if (m_mode != Mode::Enroll) {
        return;
    }
    // The first good scan fixes the finger. With four stages, scans of A, A, B, A, A report 1, 2,
    // 2, 3 and 4 good scans, and the fifth completes the print.
    if (quality == ScanQuality::Good && !m_enrollFinger.isEmpty() && finger != m_enrollFinger) {
        quality = ScanQuality::NoQualityInfo;
    }
    if (quality == ScanQuality::Good) {
        m_enrollFinger = finger;
        ++m_goodScans;
    }
    emit enrollSample(pictureOf(finger), quality, m_goodScans);
    // The mode is tested again because a receiver of enrollSample() may have cancelled, and then
    // enrolled() must not follow.
    if (m_mode == Mode::Enroll && m_goodScans >= m_stages) {
        m_mode = Mode::Idle;
        emit enrolled(printOf(m_enrollFinger));
    }
}

} // namespace devices
