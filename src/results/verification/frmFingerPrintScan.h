// frmFingerPrintScan ("Biometric Verification"): identifies the verifier of a
// result by a fingerprint of the employee code in its box. The first enrolled
// finger of that code that matches wins; the dialog then closes with
// OkFingerPrint set and Verifier holding the code. The box also takes the
// hospital's OPD password, which closes the dialog without accepting anybody.
#pragma once

#include "platform/devices/FingerprintReader.h"
#include "platform/forms/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;

namespace forms {
class TextBox;
}

class frmFingerPrintScan : public forms::Form
{
    Q_OBJECT
public:
    explicit frmFingerPrintScan(QWidget *parent = nullptr);
    ~frmFingerPrintScan() override;

    // The one dialog of the program, reused at every opening: Verifier stays
    // from one opening to the next.
    static frmFingerPrintScan &shared();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    // The reader.
    void OpenFP();
    void SubscribeFP();
    // A finger was scanned and matched against the prints of the code the box
    // held when the reader was armed.
    void curdev_SampleAcquired(int matchIndex, const QImage &picture);
    void curdev_ScanRetry(devices::ScanQuality quality);
    void curdev_Failed(const QString &message);
    void curdev_Disconnected();

    // The code box.
    void txtUserID_Change();
    void txtUserID_KeyPress(int &KeyAscii);

    // Read by the caller after the dialog closed.
    bool OkFingerPrint = false;
    QString Verifier;

    QGroupBox *fraUser = nullptr;
    forms::TextBox *txtUserID = nullptr;
    QLabel *picSample = nullptr;
    QLabel *lblEvents = nullptr;
    QLabel *lblQualityCaption = nullptr;
    QLabel *lblQuality = nullptr;
    QLabel *lblTemplateCaption = nullptr;
    QLabel *lblTemplateID = nullptr;

private:
    void buildLayout();
    // Reads the prints of the code in the box and waits for the next finger.
    void armReader();
    void VerifyFingerPrint(int matchIndex);

    QPointer<devices::FingerprintReader> curdev;
    // What the reader was armed with.
    QString m_armedCode;
    int m_armedPrints = 0;
    bool m_galleryCut = false; // a print the reader cannot load ended the list
    bool m_lookupFailed = false;
};
