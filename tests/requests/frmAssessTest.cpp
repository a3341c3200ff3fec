// The cash assessment window on the demo hospital, signed in as the demo
// administrator in the X-ray section: its opening with the patient types and
// their stored captions, the patient search (type x text x one or several
// matches x the walk-in hand-back), the doctor-code box, the chief-complaint
// and doctor checks of the commands, the e-mail frame and closing.
#include "requests/cash/frmAssess.h"

#include "MainWindowFixture.h"
#include "PdfForms.h"
#include "PickingDrugList.h"
#include "lookups/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "requests/cash/AssessData.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AppDb.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

class frmAssessTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmAssess"_s, [] { return std::make_unique<frmAssess>(); });
        forms::registerWindow(u"frmPatientList"_s,
                              [] { return std::make_unique<frmPatientList>(); });
        startAs(u"9001"_s);
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmAssess"_s);
        forms::unregisterWindow(u"frmPatientList"_s);
        MainWindowTest::TearDown();
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                    {gEmployeeCode})
            .toText();
    }

    // The clerk in the grid: a cell entered, a text typed and Enter.
    static void go(frmAssess &w, int row, int column)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(column);
        w.grdTable_EnterCell();
    }
    static void enter(frmAssess &w)
    {
        int code = forms::vbKeyReturn;
        w.txtEntry_KeyDown(code, 0);
        int ascii = forms::vbKeyReturn;
        w.txtEntry_KeyPress(ascii);
    }
    static void type(frmAssess &w, const QString &text)
    {
        w.txtEntry->setText(text);
        enter(w);
    }
    // The clerk finds the out-patient Mendoza by her surname, names Dr. Garcia
    // as the requesting doctor and types the reason.
    static void findMendoza(frmAssess &w)
    {
        w.txtSname->setText(u"MENDOZA"_s);
        int key = forms::vbKeyReturn;
        w.txtSname_KeyPress(key);
        w.txtDoctorID->setText(u"D2001"_s);
        key = forms::vbKeyReturn;
        w.txtDoctorID_KeyPress(key);
        w.txtReason->setText(u"Cough"_s);
    }
    static QStringList line(frmAssess &w, int row, const QList<int> &columns)
    {
        QStringList out;
        for (const int c : columns) {
            out << w.grdTable->TextMatrix(row, c);
        }
        return out;
    }

    forms::test::TemporarySettings m_settings;
};

TEST(AssessPatientSearchKeyTest, KeyByTypeAndHeader)
{
    using cash::PatientType;
    struct Case
    {
        const char *name;
        PatientType type;
        const char16_t *hospNum, *idNum, *typed;
        int kind, field;
        const char16_t *text;
    };
    const Case cases[] = {
        {"out-patient surname", PatientType::Reg, u"", u"", u"MENDOZA", 4, 3, u"MENDOZA"},
        {"in-patient surname", PatientType::Confined, u"", u"", u"SANTOS", 3, 3, u"SANTOS"},
        {"typed visit number ending in B",
         PatientType::Reg,
         u"",
         u"",
         u"26030001B",
         4,
         2,
         u"26030001B"},
        {"typed walk-in number beginning with T",
         PatientType::Walkin,
         u"",
         u"",
         u"T1",
         1,
         2,
         u"T1"},
        {"typed admission number",
         PatientType::Confined,
         u"",
         u"",
         u"2603000006",
         3,
         2,
         u"2603000006"},
        {"shown admission number wins",
         PatientType::Reg,
         u"100002",
         u"26030001B",
         u"MENDOZA",
         4,
         2,
         u"26030001B"},
        {"a walk-in's CASH number is no number",
         PatientType::Reg,
         u"",
         u"CASH",
         u"RAMOS",
         4,
         3,
         u"RAMOS"},
        {"walk-in hand-back: the shown hospital number",
         PatientType::Walkin,
         u"T2",
         u"CASH",
         u"RAMOS",
         1,
         2,
         u"T2"},
        {"nothing typed", PatientType::Reg, u"", u"", u"", 4, 3, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = cash::patientSearchKey(c.type,
                                                QString::fromUtf16(c.hospNum),
                                                QString::fromUtf16(c.idNum),
                                                QString::fromUtf16(c.typed));
        EXPECT_EQ(key.listKind, c.kind);
        EXPECT_EQ(key.field, c.field);
        EXPECT_EQ(key.text, QString::fromUtf16(c.text));
    }
}

// The window as F6 opens it: out-patients chosen, the walk-in option by the two
// switches, the captions from the store, the lines frame closed, the 29-column
// grid.
TEST_P(frmAssessTest, OpeningWithTypesAndCaptions)
{
    struct Case
    {
        const char *name;
        const char16_t *allowWalkIn;
        bool walkIn;
        bool shown;
    };
    const Case cases[] = {
        {"both allow", u"", true, true},
        {"entry switched off", u"False", true, false},
        {"section without walk-ins", u"", false, false},
    };
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"FORMASSESS"_s, u"IPD"_s, u"ADMITTED"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gAllowWalkInEntry = QString::fromUtf16(c.allowWalkIn);
        gWalkIn = c.walkIn;
        frmAssess w;
        w.load();
        EXPECT_EQ(w.optWalkin->isVisibleTo(&w), c.shown);
        EXPECT_TRUE(w.optReg->isChecked());
        EXPECT_EQ(w.optWalkin->text(), u"OPD CASH"_s);
        EXPECT_EQ(w.optReg->text(), u"OUTPATIENT"_s);
        EXPECT_EQ(w.optConfined->text(), u"ADMITTED"_s);
        EXPECT_FALSE(w.fraExams->isEnabled());
        EXPECT_EQ(w.grdTable->Cols(), 29);
        EXPECT_EQ(w.Label6->text(), u"Assessment Entry - OPD Rate     "_s);
        EXPECT_FALSE(w.cmdRequestQuotation->isVisibleTo(&w));
        w.unload();
    }
    EXPECT_TRUE(trail().contains(u"Open Assessment Entry; "_s));
}

TEST_P(frmAssessTest, CaptionEditing)
{
    frmAssess w;
    w.load();
    {
        PromptScript prompts;
        prompts.expectInput(u"Set option description :"_s, QString());
        w.opt_DblClick(w.optReg);
    }
    EXPECT_EQ(w.optReg->text(), u"OUTPATIENT"_s);
    EXPECT_TRUE(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"FORMASSESS"_s, u"OPD"_s).isEmpty());
    {
        PromptScript prompts;
        prompts.expectInput(u"Set option description :"_s, u"CLINIC"_s);
        w.opt_DblClick(w.optReg);
    }
    EXPECT_EQ(w.optReg->text(), u"CLINIC"_s);
    EXPECT_EQ(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"FORMASSESS"_s, u"OPD"_s), u"CLINIC"_s);
    w.unload();
}

// One match fills the header and opens the lines; several open the patient
// list, whose pick is looked up again; an empty text is refused.
TEST_P(frmAssessTest, PatientSearchByTypeAndMatches)
{
    frmAssess w;
    w.load();
    {
        PromptScript prompts;
        prompts.expect(u"Enter search text."_s);
        w.cmdFind_Click();
    }
    w.txtSname->setText(u"MENDOZA"_s);
    w.cmdFind_Click();
    EXPECT_EQ(w.txtSname->text(), u"Mendoza"_s);
    EXPECT_EQ(w.txtFname->text(), u"Liza"_s);
    EXPECT_EQ(w.txtHospNum->text(), u"100002"_s);
    EXPECT_EQ(w.txtIDNum->text(), u"26030001B"_s);
    EXPECT_EQ(w.txtDoctorID->text(), u"D2001"_s);
    EXPECT_TRUE(w.fraExams->isEnabled());

    // Typing a name again empties the patient and closes the lines.
    w.txtSname->setText(u"SANTOS"_s);
    EXPECT_TRUE(w.txtHospNum->text().isEmpty());
    EXPECT_FALSE(w.fraExams->isEnabled());

    // Two out-patients of one surname: the list, and the pick looked up again.
    for (const auto &[idNum, hospNum] :
         {std::pair{u"26030005B"_s, u"100007"_s}, std::pair{u"26030006B"_s, u"100008"_s}}) {
        db().execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum,"
                     u" AdmDate, DoctorID1, OPDStatus, PatientClass, ERPatient, RateType, Corvale)"
                     u" VALUES (?, ?, ?, ?, 'D2002', 'A', 'P', '0', 'A', 0)"_s,
                     {idNum, hospNum, hospNum, testsupport::kPinnedNow});
    }
    w.optConfined->setValue(true);
    w.optReg->setValue(true); // each click clears the entry
    w.txtSname->setText(u"SANTOS"_s);
    ModalScript modals;
    modals.on<frmPatientList>([](frmPatientList &list) {
        list.cmdSearch_Click();
        for (int r = 1; r < list.flexMSHList->Rows(); ++r) {
            if (list.flexMSHList->TextMatrix(r, 0) == u"26030006B") {
                list.flexMSHList->setRow(r);
            }
        }
        list.cmdOK_Click();
    });
    w.cmdFind_Click();
    EXPECT_EQ(modals.shown(), QStringList{u"frmPatientList"_s});
    EXPECT_EQ(w.txtFname->text(), u"Carmen"_s);
    EXPECT_EQ(w.txtHospNum->text(), u"100008"_s);
    EXPECT_EQ(w.txtIDNum->text(), u"26030006B"_s);
    EXPECT_TRUE(w.fraExams->isEnabled());
    w.txtSname->setText(QString());
    w.unload();
}

// With the walk-in type a surname of several walk-ins opens the list of the
// walk-in master, never the out-patients of that surname; the pick is the
// walk-in, shown under "CASH".
TEST_P(frmAssessTest, WalkInsListedForTheCashType)
{
    gWalkIn = true;
    db().execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName,"
                 u" MiddleName) VALUES ('T9', 'SANTOS', 'PEDRO', 'CRUZ')"_s);
    db().execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum,"
                 u" AdmDate, DoctorID1, OPDStatus, PatientClass, ERPatient, RateType, Corvale)"
                 u" VALUES ('26030006B', '100008', '100008', ?, 'D2002', 'A', 'P', '0', 'A', 0)"_s,
                 {testsupport::kPinnedNow});
    frmAssess w;
    w.load();
    w.optWalkin->setValue(true);
    w.txtSname->setText(u"SANTOS"_s);
    QStringList listed;
    ModalScript modals;
    modals.on<frmPatientList>([&](frmPatientList &list) {
        list.cmdSearch_Click();
        for (int r = 1; r < list.flexMSHList->Rows(); ++r) {
            listed << list.flexMSHList->TextMatrix(r, 0) + u'|'
                          + list.flexMSHList->TextMatrix(r, 1);
            if (list.flexMSHList->TextMatrix(r, 1) == u"T9") {
                list.flexMSHList->setRow(r);
            }
        }
        list.cmdOK_Click();
    });
    w.cmdFind_Click();
    EXPECT_EQ(modals.shown(), QStringList{u"frmPatientList"_s});
    listed.sort();
    EXPECT_EQ(listed, (QStringList{u"CASH|T3"_s, u"CASH|T9"_s}));
    EXPECT_EQ(w.txtHospNum->text(), u"T9"_s);
    EXPECT_EQ(w.txtIDNum->text(), u"CASH"_s);
    EXPECT_EQ(w.txtFname->text(), u"PEDRO"_s);
    EXPECT_TRUE(w.fraExams->isEnabled());
    w.txtSname->setText(QString());
    w.unload();
}

// The walk-in registration writes the new number into the open window and
// leaves it SearchNow: the next activation searches once; coming back from a
// dialog later searches no more.
TEST_P(frmAssessTest, WalkInHandBackSearchesOnce)
{
    gWalkIn = true;
    frmAssess w;
    w.load();
    w.optWalkin->setValue(true);
    w.setHospitalNumber(u"T1"_s);
    w.txtHospNum->setText(u"T1"_s);
    w.txtSname->setText(u"T1"_s);
    w.setSearchNow(true);
    w.Form_Activate();
    EXPECT_FALSE(w.SearchNow());
    EXPECT_EQ(w.txtSname->text(), u"Ramos"_s);
    EXPECT_EQ(w.txtHospNum->text(), u"T1"_s);
    EXPECT_TRUE(w.fraExams->isEnabled());

    // Another activation with a name that matches nobody: no search, no list.
    w.txtSname->setText(u"NOBODY"_s);
    ModalScript modals;
    w.Form_Activate();
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(w.txtFname->text().isEmpty());
    w.txtSname->setText(QString());
    w.unload();
}

TEST_P(frmAssessTest, ClearEntryKeepsHospitalNumberOnlyWithoutAName)
{
    frmAssess w;
    w.load();
    w.txtHospNum->setText(u"100002"_s);
    w.ClearEntry();
    EXPECT_EQ(w.txtHospNum->text(), u"100002"_s);
    w.txtSname->setText(u"MENDOZA"_s);
    w.cmdFind_Click();
    w.ClearEntry();
    EXPECT_TRUE(w.txtHospNum->text().isEmpty());
    EXPECT_TRUE(w.txtDoctorID->text().isEmpty());
    w.unload();
}

// Without outside doctors only a lone "0" is kept out of the doctor-code box.
TEST_P(frmAssessTest, DoctorCodeZeroOnlyAlone)
{
    gOutsideDoctors = false;
    frmAssess w;
    w.load();
    w.txtDoctorID->setText(QString());
    int key = '0';
    w.txtDoctorID_KeyPress(key);
    EXPECT_EQ(key, 0);
    w.txtDoctorID->setText(u"D2"_s);
    key = '0';
    w.txtDoctorID_KeyPress(key);
    EXPECT_EQ(key, int('0'));
    w.unload();
}

TEST_P(frmAssessTest, CommandChecks)
{
    gImagingReason = true;
    frmAssess w;
    w.load();
    {
        PromptScript prompts;
        prompts.expect(
            u"No chief complaint or purpose of request is indicated. Interpretations can "
            u"be entered only after this information is provided in the request."_s);
        w.txtReason->setText(u"  "_s);
        w.cmdSave_Click();
        EXPECT_EQ(prompts.shown().front().title, u"MESSAGE"_s);
    }
    w.txtReason->setText(u"Cough"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Please enter patient's requesting doctor"_s);
        w.txtDoctorID->setText(QString());
        w.cmdPrint_Click();
    }
    {
        PromptScript none; // "0" is no doctor and passes
        w.txtDoctorID->setText(u"0"_s);
        EXPECT_TRUE(w.doctorGiven());
        w.txtDoctorID->setText(u"D2001"_s);
        EXPECT_TRUE(w.doctorGiven());
    }
    {
        // The quotation asks no doctor and turns an empty code into "0"; the
        // save then finds no patient.
        PromptScript prompts;
        prompts.expect(u"Please enter the patient's lastname."_s);
        w.txtDoctorID->setText(QString());
        w.cmdRequestQuotation_Click();
        EXPECT_EQ(w.txtDoctorID->text(), u"0"_s);
    }
    w.unload();
}

TEST_P(frmAssessTest, EmailFrameAndClosing)
{
    gEmailResultsEnabled = true;
    // The demo keeps one address of the patient; a second one here.
    db().execute(u"INSERT INTO radiology.tbRISPatientEmailAddresses (HospNum, EmailAddress)"
                 u" VALUES ('100002', 'l.mendoza@example.org')"_s);
    frmAssess w;
    w.load();
    w.fraEmail->txtEmailAdd(2).setText(u"kept@example.org"_s);
    w.txtSname->setText(u"MENDOZA"_s);
    w.cmdFind_Click();
    QStringList addresses;
    for (int i = 0; i < 3; ++i) {
        addresses << w.fraEmail->txtEmailAdd(i).text();
    }
    addresses.sort();
    EXPECT_EQ(addresses,
              (QStringList{u"kept@example.org"_s,
                           u"l.mendoza@example.org"_s,
                           u"liza.mendoza@example.org"_s}));
    {
        PromptScript prompts;
        prompts.expect(u"Invalid Email Address"_s);
        w.fraEmail->txtEmailAdd(1).setText(u"not an address"_s);
        w.cmdOkEmailAdds_Click();
        EXPECT_TRUE(w.fraEmail->txtEmailAdd(1).text().isEmpty());
    }
    w.fraEmail->txtEmailAdd(2).setText(u"x@example.org"_s);
    w.cmdCancelOK_Click();
    EXPECT_FALSE(w.fraEmail->txtEmailAdd(0).text().isEmpty());
    EXPECT_TRUE(w.fraEmail->txtEmailAdd(2).text().isEmpty());
    {
        PromptScript prompts;
        prompts.expect(u"Abandon current entry?"_s, forms::vbNo);
        EXPECT_FALSE(w.unload());
    }
    EXPECT_GE(trail().count(u"Exit Assessment Entry; "_s), 1);
    w.txtSname->setText(QString());
    EXPECT_TRUE(w.unload());
}

TEST_P(frmAssessTest, DiagnosisOfTheAdmission)
{
    frmAssess w;
    w.load();
    w.optConfined->setValue(true);
    w.txtSname->setText(u"2603000006"_s);
    w.cmdFind_Click();
    w.GetDiagnosis();
    EXPECT_EQ(w.AdmDiagnosis(), u"For evaluation"_s);
    w.txtSname->setText(QString());
    w.unload();
}

// The clerk's road: F6, the out-patient type kept, a surname and Enter, the
// doctor's code, an exam of the section, a supply with too little stock, a
// radiologist's fee; the grid and the gross are read, then Save/Print saves
// the assessment and prints its charge slip.
// Visit 26030001B has no room and came through no emergency room: CHEST PA
// (XR001) costs its RateA, 450, and the gross counts no reader's fee while no
// reader is named.
TEST_P(frmAssessTest, ClerkAssessesAnExamASupplyAndAFee)
{
    namespace col = chargeentry::col;
    namespace acol = chargeentry::assesscol;
    // The section checks the stock (its set-up is loaded again at every code).
    db().execute(u"UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = '1', AutoPrintForms = '1'"
                 u" WHERE Department = 'XR'"_s);
    gAllowZeroOnHand = true;
    gImagingReason = true;
    // A supply department whose stock location is numbered, with 3 films there.
    db().execute(
        u"UPDATE build_file.tbCoRevenueCode SET LocationID = '7' WHERE RevenueID = 'XS'"_s);
    db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                 u" VALUES ('FLM1417', '7', '3')"_s);
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    ModalScript modals;
    modals.on<frmAssess>([&](frmAssess &w) {
        EXPECT_TRUE(w.optReg->isChecked());
        w.txtSname->setText(u"MENDOZA"_s);
        int key = forms::vbKeyReturn;
        w.txtSname_KeyPress(key);
        ASSERT_EQ(w.txtIDNum->text(), u"26030001B"_s);
        w.txtDoctorID->setText(u"D2001"_s);
        key = forms::vbKeyReturn;
        w.txtDoctorID_KeyPress(key);
        EXPECT_TRUE(w.txtDoctor->text().startsWith(u"DR. "_s)) << w.txtDoctor->text().toStdString();

        gAppointmentsOn = true;
        go(w, 1, col::Department);
        EXPECT_EQ(w.txtEntry->text(), u"XR"_s);
        type(w, u"XR"_s);
        EXPECT_EQ(w.grdTable->Col(), col::Code);
        {
            PromptScript none;
            type(w, u"XR001"_s);
        }
        EXPECT_EQ(
            line(w,
                 1,
                 {col::Code,
                  col::Exam,
                  col::Price,
                  col::Quantity,
                  col::Amount,
                  acol::Regular,
                  acol::Classification}),
            (QStringList{
                u"XR001"_s, u"CHEST PA"_s, u"450.00"_s, u"1"_s, u"450.00"_s, u"450.00"_s, u"A"_s}));
        // The exam's default film came with it, and counts in the total.
        EXPECT_EQ(w.txtGross->text(), u"535.00"_s);

        go(w, 2, col::Department);
        type(w, u"XS"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(2, acol::Location), u"7"_s);
        type(w, u"FLM"_s);
        EXPECT_EQ(line(w, 2, {col::Code, col::Exam}),
                  (QStringList{u"FLM1417"_s, u"X-RAY FILM 14X17"_s}));
        ASSERT_EQ(w.grdTable->Col(), col::Quantity);
        {
            PromptScript prompts;
            prompts.expect(u"No stock available for this code!"_s); // while typing
            prompts.expect(u"No stock available for this code!"_s); // on Enter
            type(w, u"5"_s);
        }
        // The refused quantity emptied the line; its Enter went on in the code
        // column, where the clerk's pick list gave the film again.
        EXPECT_EQ(w.grdTable->Col(), col::Quantity);
        EXPECT_EQ(w.grdTable->TextMatrix(2, col::Quantity), u"1"_s);
        type(w, u"2"_s);
        EXPECT_EQ(line(w, 2, {col::Price, col::Quantity, col::Amount}),
                  (QStringList{u"85.00"_s, u"2"_s, u"170.00"_s}));

        go(w, 3, col::Department);
        type(w, u"RD"_s);
        {
            PromptScript none;
            type(w, u"D2001"_s);
        }
        EXPECT_TRUE(w.grdTable->TextMatrix(3, col::Exam).startsWith(u"PROF. FEE: DR. "_s));
        EXPECT_EQ(w.grdTable->Col(), col::Price);
        type(w, u"500"_s);
        EXPECT_EQ(w.grdTable->Col(), col::Quantity);
        enter(w);
        EXPECT_EQ(line(w, 3, {col::Department, col::Price, col::Quantity, col::Amount}),
                  (QStringList{u"RD"_s, u"500"_s, u"1"_s, u"500.00"_s}));
        EXPECT_EQ(w.txtGross->text(), u"1120.00"_s); // 450 + 2 x 85 + 500

        w.txtReason->setText(u"Cough"_s);
        PromptScript none; // the checks pass, the save closes the window
        w.cmdPrint_Click();
    });
    chargeforms::PdfForms printed;
    gAutoPrintForms = true;
    const qint64 number
        = db().scalar(u"SELECT AssessmentNum FROM billing.tbAssessmentNum"_s).toInt();
    main().btnAssessment_Click();
    EXPECT_EQ(modals.shown(), QStringList{u"frmAssess"_s});
    // The charge slip first; the cash request form follows where the section
    // prints one.
    ASSERT_GE(printed.files().size(), 1);
    const QString slip = testsupport::pdfText(printed.files()[0]);
    for (const QString &shown : {QString(u"XR"_s + QString::number(number)),
                                 u"CHEST PA"_s,
                                 u"X-RAY FILM 14X17"_s,
                                 u"1,120.00"_s}) {
        EXPECT_TRUE(slip.contains(shown)) << shown.toStdString() << "\n" << slip.toStdString();
    }
}

// The total the clerk reads is what the save charges. With films on the stock
// card, the exam brings its default film as a line of its own, and a
// radiologist's fee whose price is confirmed with Enter is a charge at once,
// though the clerk goes to Save without confirming its quantity. A fee typed
// and not confirmed is settled by Save, which then shows it and waits.
TEST_P(frmAssessTest, TotalIsWhatTheSaveCharges)
{
    namespace col = chargeentry::col;
    namespace acol = chargeentry::assesscol;
    db().execute(
        u"UPDATE radiology.tbRadioSetup SET FilmStockCard = '1' WHERE Department = 'XR'"_s);
    gFilmStockCard = true;
    gImagingReason = true;
    db().execute(
        u"UPDATE build_file.tbCoRevenueCode SET LocationID = '7' WHERE RevenueID = 'XS'"_s);
    db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                 u" VALUES ('FLM1417', '7', '30')"_s);
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    const auto sumOf = [&](const QString &number) {
        return db()
            .scalar(u"SELECT SUM(CAST(ROUND(Amount * 10000) AS BIGINT))"
                    u" FROM billing.tbCashAssessment WHERE RefNum = ?"_s,
                    {number})
            .toInt();
    };
    const auto sumOfAll
        = [&] { return db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"_s).toText(); };
    QString shown;
    ModalScript modals;
    modals.on<frmAssess>([&](frmAssess &w) {
        findMendoza(w);
        ASSERT_EQ(w.txtIDNum->text(), u"26030001B"_s);

        gAppointmentsOn = true;
        go(w, 1, col::Department);
        type(w, u"XR"_s);
        {
            PromptScript none;
            type(w, u"XR001"_s);
        }
        // The film came on the next line, and the cursor waits on the one after.
        EXPECT_EQ(line(w, 2, {col::Department, col::Code, col::Quantity, col::Amount}),
                  (QStringList{u"XS"_s, u"FLM1417"_s, u"1"_s, u"85.00"_s}));
        EXPECT_EQ(w.txtGross->text(), u"535.00"_s);
        if (w.grdTable->Rows() < 4) {
            w.grdTable->setRows(4);
        }

        go(w, 3, col::Department);
        type(w, u"RD"_s);
        {
            PromptScript none;
            type(w, u"D2001"_s);
        }
        ASSERT_EQ(w.grdTable->Col(), col::Price);
        type(w, u"500"_s);
        EXPECT_EQ(w.grdTable->Col(), col::Quantity);
        EXPECT_EQ(w.grdTable->TextMatrix(3, col::Amount), u"500.00"_s);
        EXPECT_EQ(w.txtGross->text(), u"1035.00"_s);

        // A second fee typed into the price without Enter: the save settles it
        // as Enter would, writes nothing and shows the new gross; the next
        // save charges it.
        if (w.grdTable->Rows() < 5) {
            w.grdTable->setRows(5);
        }
        go(w, 4, col::Department);
        type(w, u"RD"_s);
        {
            PromptScript none;
            type(w, u"D2001"_s);
        }
        ASSERT_EQ(w.grdTable->Col(), col::Price);
        w.txtEntry->setText(u"300"_s);
        EXPECT_EQ(w.txtGross->text(), u"1035.00"_s);
        const QString before = sumOfAll();
        {
            PromptScript none;
            w.cmdSave_Click();
        }
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(sumOfAll(), before);
        EXPECT_EQ(w.txtGross->text(), u"1335.00"_s);
        shown = w.txtGross->text();
        PromptScript none;
        w.cmdSave_Click();
    });
    main().btnAssessment_Click();
    ASSERT_EQ(modals.shown(), QStringList{u"frmAssess"_s});
    const QString assessment = db().scalar(u"SELECT RefNum FROM billing.tbCashAssessment"
                                           u" ORDER BY AssessID DESC LIMIT 1"_s)
                                   .toText();
    EXPECT_EQ(shown, u"1335.00"_s);
    EXPECT_EQ(sumOf(assessment), 1335 * 10000);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A reader named on an exam line: the gross counts the fee exactly when the
// save writes a fee line for it (a doctor named and a fee given; "0" names no
// doctor).
TEST(AssessReaderFeeLineTest, WrittenExactlyWithReaderAndFee)
{
    EXPECT_TRUE(cash::writesReaderFeeLine(u"D1001"_s, u"90"_s));
    EXPECT_FALSE(cash::writesReaderFeeLine(u"0"_s, u"90"_s));
    EXPECT_FALSE(cash::writesReaderFeeLine(u" 0 "_s, u"90"_s));
    EXPECT_FALSE(cash::writesReaderFeeLine(u"0"_s, u"0"_s));
    EXPECT_FALSE(cash::writesReaderFeeLine(QString(), u"90"_s));
    EXPECT_FALSE(cash::writesReaderFeeLine(u"D1001"_s, QString()));
}

// The reader's fee by the item code as typed: a code with leading zeros is a
// code of its own, and the room class picks the column.
TEST_P(frmAssessTest, ReaderFeeByTheCodeAsText)
{
    db().execute(
        u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, ReaderFeeA,"
        u" ReaderFeeC, ReaderFeeI) VALUES ('XR', '007', 70, 72, 79), ('XR', '7', 1, 1, 1)"_s);
    EXPECT_DOUBLE_EQ(cash::assessmentReaderFee(db(), u"XR"_s, u"007"_s, u"C"_s, false), 72);
    EXPECT_DOUBLE_EQ(cash::assessmentReaderFee(db(), u"XR"_s, u"007"_s, u"c"_s, false), 70);
    EXPECT_DOUBLE_EQ(cash::assessmentReaderFee(db(), u"XR"_s, u"007"_s, QString(), true), 79);
    EXPECT_DOUBLE_EQ(cash::assessmentReaderFee(db(), u"XR"_s, u"0070"_s, u"A"_s, false), 0);
}

} // namespace

// A doctor's code the fee search refused says "Invalid Code." and stays in
// the cell, but it charges no fee: with a price typed, Save names the line and
// writes nothing. With a doctor the search finds, the fee goes to the cashier.
TEST_P(frmAssessTest, TheAssessmentRefusesAFeeForARefusedDoctorCode)
{
    namespace col = chargeentry::col;
    const auto lines = [this] {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT RevenueID, ItemID, Amount"
                         u" FROM billing.tbCashAssessment ORDER BY AssessID"_s)) {
            out << r[0].toText() + u' ' + r[1].toText() + u' '
                       + QString::number(r[2].toDouble(), 'f', 2);
        }
        return out;
    };
    const QStringList before = lines();
    ModalScript modals;
    // The doctors' list finds no doctor of the code: the clerk closes it.
    modals.on(u"frmSearch"_s, [](forms::Form &f) { f.unload(); });
    modals.on<frmAssess>([&](frmAssess &w) {
        findMendoza(w);
        ASSERT_EQ(w.txtIDNum->text(), u"26030001B"_s);
        go(w, 1, col::Department);
        type(w, u"XR"_s);
        {
            PromptScript none;
            type(w, u"XR001"_s);
        }
        // The fee is typed over the line after the exam (its film).
        const int fee = 2;
        if (w.grdTable->Rows() <= fee) {
            w.grdTable->setRows(fee + 1);
        }
        go(w, fee, col::Department);
        type(w, u"RD"_s);
        {
            PromptScript prompts;
            prompts.expect(u"Invalid Code."_s);
            type(w, u"NODOC"_s);
        }
        // The refused code never reaches the line.
        EXPECT_NE(w.grdTable->TextMatrix(fee, col::Code), u"NODOC"_s);
        // Nor does the save take one a line holds however it got there.
        w.chargeGrid().setCell(fee, col::Code, u"NODOC"_s);
        w.chargeGrid().setCell(fee, col::Price, u"500"_s);
        w.chargeGrid().setCell(fee, col::Quantity, u"1"_s);
        w.chargeGrid().setCell(fee, col::Amount, u"500.00"_s);
        {
            PromptScript prompts;
            prompts.expectContaining(u"no doctor has the code \"NODOC\""_s);
            w.cmdSave_Click();
        }
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(lines(), before);

        go(w, fee, col::Code);
        {
            PromptScript none;
            type(w, u"D2001"_s);
        }
        go(w, fee, col::Price);
        type(w, u"500"_s);
        PromptScript none;
        w.cmdSave_Click();
    });
    main().btnAssessment_Click();
    ASSERT_EQ(modals.shown(), (QStringList{u"frmAssess"_s, u"frmSearch"_s}));
    const QStringList after = lines();
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.mid(before.size()), (QStringList{u"XR XR001 450.00"_s, u"RD D2001 500.00"_s}));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(frmAssessTest);
