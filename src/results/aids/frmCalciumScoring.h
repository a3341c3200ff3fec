// frmCalciumScoring: "Calcium Scoring": one request's patient and hospital
// data above a table of coronary regions, each with a volume and a calcium
// score typed by the user. The figures are neither totalled nor saved.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

class frmCalciumScoring : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum READ RequestNum WRITE setRequestNum)
public:
    explicit frmCalciumScoring(QWidget *parent = nullptr);

    QString RequestNum() const { return m_requestNum; }
    void setRequestNum(const QString &v) { m_requestNum = v; }

    void Form_Load() override;

    // The option a stored civil status selects: its leading number, a blank
    // text as Single (1); none for a number without an option.
    static std::optional<int> civilStatusOption(const QString &stored);

    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::ControlArray<forms::OptionButton> optSex;
    forms::ControlArray<forms::OptionButton> optCivil;
    forms::TextBox *txtBirth = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::TextBox *txtControlNum = nullptr;
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtAdmDate = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtTransNo = nullptr;
    forms::TextBox *txtTransDate = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    forms::TextBox *txtTest = nullptr;
    QTabWidget *SSTab1 = nullptr;
    forms::ControlArray<forms::TextBox> txtResult;
    forms::ControlArray<QLabel> Label10;

private:
    QWidget *buildPatientPanel();
    QWidget *buildHospitalPanel();
    QWidget *buildScoreTable();

    QString m_requestNum;
};
