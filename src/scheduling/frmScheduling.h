// frmScheduling, "Patient Scheduling": books a patient's exams on a date and
// time in the current section, lists the section's schedules over a range of
// days, cancels and prints them, and hands a listed patient's schedules over to
// request entry.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/Form.h"

#include <QDateTime>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace forms {
class DatePicker;
class FlexGrid;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace forms

class frmScheduling : public forms::Form
{
    Q_OBJECT
public:
    explicit frmScheduling(QWidget *parent = nullptr);

    static inline const QString kTitle = forms::systemTitle();
    // The exam grid's rows: a header row and 19 lines.
    static constexpr int kExamRows = 20;

    void Form_Load() override;
    void optDepartment_Click(int Index);
    void SSTab1_Click();

    // The patient, the requesting doctor and the exam.
    void txtIdNum_KeyPress(int &KeyAscii);
    // Any change of the number that the look-up did not make clears the patient.
    void txtIdNum_Change();
    void cmdFind_Click();
    void txtDoctorID_KeyPress(int &KeyAscii);
    void cmdDoctor_Click();
    void txtExamID_KeyPress(int &KeyAscii);
    void cmdExam_Click();
    // The exam search by the section's kind; true when an exam was chosen (its
    // code and name are then held for the exam boxes).
    bool SearchExam(QString criteria);

    // The exam grid and the booking.
    void cmdAddGrid_Click();
    void grdExams_DblClick();
    void cmdClose_Click(); // "&Reset"
    void ResetEntry();
    void cmdSave_Click();

    // The schedule list.
    void cmdGo_Click();
    void grdSchedule_Click();
    void grdSchedule_DblClick();
    void grdSchedule_MouseUp(int Button, int Shift, int x, int y);
    void cmdRevoke_Click();
    void cmdViewReport_Click();

    // Schedule to request.
    void cmdProcess_Click();

    // "ADD" or "EDIT": how Add to Grid treats the exam in the boxes.
    QString ModeForm = QStringLiteral("ADD");

    QFrame *Shape9 = nullptr;
    QLabel *lblHeading = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::TabStrip *SSTab1 = nullptr;
    QStackedWidget *tabPages = nullptr;

    forms::TextBox *txtIdNum = nullptr;
    QPushButton *cmdFind = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtLastname = nullptr;
    forms::TextBox *txtFirstname = nullptr;
    forms::TextBox *txtMiddlename = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    forms::TextBox *txtExamID = nullptr;
    forms::TextBox *txtExam = nullptr;
    QPushButton *cmdExam = nullptr;
    forms::DatePicker *dtSchedDate = nullptr;
    forms::DatePicker *dtSchedTime = nullptr;
    QPushButton *cmdAddGrid = nullptr;
    forms::FlexGrid *grdExams = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdSave = nullptr;

    forms::DatePicker *dtStart = nullptr;
    forms::DatePicker *dtEnd = nullptr;
    QPushButton *cmdGo = nullptr;
    QGroupBox *fraSchedules = nullptr;
    forms::FlexGrid *grdSchedule = nullptr;
    QPushButton *cmdViewReport = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdRevoke = nullptr;

private:
    void buildLayout();
    QWidget *buildListPage();
    QWidget *buildEntryPage();
    void connectHandlers();

    void layOutList();
    void showListDates(const db::Rows &rows);
    void layOutExamGrid();
    void fillPatient(bool withAgeAndDoctor);
    void clearPatient();
    QString listCell(int col) const;
    void OpenOutPatientRequest();
    void OpenInPatientRequest();

    // The number the last look-up put into txtIdNum; empty while no patient
    // is looked up. Save books the patient only while the box still holds it.
    QString m_patientIdNum;
    QString m_examCode;
    QString m_examName;
};
