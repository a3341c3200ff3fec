// What result printing takes from the result window and from the program: the
// window's values as plain data, and the printing options, so that printing can
// be run (and tested) without the window.
#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace ResultPrinting {

// The result window's boxes and values that printing reads.
struct ResultWindowValues
{
    QString lastName, firstName, middleName; // txtSname, txtFname, txtMname
    QString hospNo;                          // txtHospNo
    QString doctor;                          // txtDoctor: requesting doctor
    QString test;                            // txtTest: exam
    int civilStatus = -1;                    // the optCivil index that is set; -1 none
    QString age;                             // txtAge
    bool male = false;                       // optSex(0)
    QString admNo;                           // txtAdmNo
    QString transNo;                         // txtTransNo: request number
    QString transNum;                        // txtTransNum: its second copy
    QString roomNo;                          // txtRoomNo
    QDateTime examDate;                      // dtpExamDate
    QString interpretationRtf;               // txtInterpretation.TextRTF
    std::array<QString, 4> radio;            // txtRadio .. txtRadio4: names
    std::array<QString, 4> radioId;          // txtRadioID .. txtRadioID4: doctor ids
    QString radTechId;                       // txtRadTechID
    QString address;                         // txtAddress
    QString telNum;                          // txtTelNum
    QString fileNo;                          // txtFileNo
    QString controlNum;                      // txtControlNum
    QString transDate;                       // txtTransDate: request date as shown
    QString numCase;                         // txtNumcase
    QString revenueId;                       // propRevenueID
    QString gType;                           // propGType
    QString requestNum;                      // propRequestnum
    QString requestStatus;                   // PropRequestStatus
    QString interpretationEquipment;         // InterpretationEquipment
    QString selectedVersion;                 // SelectedVersion
    QString transcriberId;                   // TranscriberID
    QString patientBirthDate;                // PatientBirthDate "mm/dd/yyyy"
};

// The program's settings that printing follows.
struct PrintOptions
{
    QString siteCode;              // gSiteCode
    int printMode = 0;             // feature 38
    bool resultFormatted = false;  // the section's ResultFormatted
    bool mssClassification = false; // feature 47: the case number is sent
    bool physicianSignature = false; // feature 29
    bool techSignature = false;      // feature 30
    QString employeeCode;          // the signed-in user
    QString actingEmployee;        // gOverrideEmployeeCode under gLoginID, else the user
    QString userInitials;          // the signed-in user's initials
    QString sectionForm;           // gSectionForm
    QString resultTable;           // gResultTable
    QString hospitalName;          // gCompanyName
    QString hospitalAddress;       // gCompanyAddress
    bool printResultRight = false; // right 39

    // The options as the program's globals hold them now.
    static PrintOptions fromProgram();
};

} // namespace ResultPrinting
