// frmRegFingerPrint ("Finger Print Scanning"): enrols one finger of a radiology
// user on the fingerprint reader and stores the print, with the driver that
// made it, as the employee's row for that finger.
#pragma once

#include "platform/devices/FingerprintReader.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmRegFingerPrint : public forms::Form
{
    Q_OBJECT
public:
    explicit frmRegFingerPrint(QWidget *parent = nullptr);

    // The finger codes by option index.
    static const QStringList &fingerCodes();

    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    // The employee and the users list.
    void cmdRadio_Click();
    void txtRadioID_KeyPress(int &KeyAscii);
    void grdUsers_DblClick();
    void grdUsers_KeyPress(int &KeyAscii);
    void optFinger_Click(int Index);

    // The capture.
    void cmdNew_Click();
    void op_DevConnected();
    void op_DevDisconnected();
    void op_SampleReady(const QImage &picture);
    void op_SampleQuality(int quality);
    void op_Done(const QByteArray &print);
    void op_Error(const QString &message);

    void cmdSave_Click();
    void cmdExit_Click();

    // Whether a finger option carries the registered mark.
    bool isFingerMarked(int Index) const;
    // The good samples of the capture (0 to 4) and whether a print waits to be saved.
    int sampleCount() const { return SampleCount; }
    bool hasTemplate() const { return !RegTemplate.isEmpty(); }

    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtRadioID = nullptr;
    forms::TextBox *txtRadio = nullptr;
    QPushButton *cmdRadio = nullptr;
    forms::ControlArray<forms::OptionButton> optFinger;
    forms::TextBox *txtFinger = nullptr;
    QGroupBox *fmeUsers = nullptr;
    forms::FlexGrid *grdUsers = nullptr;
    forms::ControlArray<QLabel> picSample;
    forms::ControlArray<QLabel> dot;
    QLabel *lblQuality = nullptr;
    QLabel *lblEvents = nullptr;
    QLabel *lblMessages = nullptr;
    QLabel *lblTemplateID = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    void buildLayout();
    QGroupBox *buildEmployeePanel();
    QWidget *buildCapturePanel();
    void connectHandlers();
    void SearchUsers();
    void LoadRegisteredFingers();
    void resetFingerColours();

    QPointer<devices::FingerprintReader> op;
    QByteArray RegTemplate;
    QString m_templateDriver;
    qint16 SampleCount = 0;
};
