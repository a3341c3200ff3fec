// The in-patient window on the demo hospital, signed in as the demo
// administrator in the X-ray section, with the program's own templates and
// every printed form a PDF: Save/Print of a ward request prints the request
// form, then the charge slip, each with the admission, the room, the nurse who
// sent it, the lines and the total; who gets a request form; the cost-centre
// slip of a saved request, dated by the server; the window's smaller commands;
// and a clerk from the main window's button to the printed slip.
#include "MainWindowFixture.h"
#include "PdfForms.h"
#include "data/ReportRunner.h"
#include "data/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "pricing/frmCdfViewing.h"
#include "requests/RequestWindows.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/forms/PromptScript.h"
#include "support/forms/ScopedWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QString kWardAdmission = u"2603000001"_s;
const QString kNurse = u"Reyes, Nina Cruz"_s;
const QString kPrinted = u"Click Print Request Form from Communication; "_s;

class frmInPatientPrintTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        startAs(u"9001"_s);
        // The ward nurse who sends the demo's ward requests.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" MiddleName) VALUES ('N001', 'Reyes', 'Nina', 'Cruz')"_s);
        m_forms = std::make_unique<chargeforms::PdfForms>();
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Hospital Road"_s;
        gAutoPrintForms = true;
    }
    void TearDown() override
    {
        m_forms.reset();
        forms::unregisterWindow(u"frmInPatient"_s);
        MainWindowTest::TearDown();
    }

    static std::unique_ptr<frmInPatient> create()
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        return std::unique_ptr<frmInPatient>(static_cast<frmInPatient *>(made.release()));
    }
    static void showActive(frmInPatient &w)
    {
        w.cmdClose->setFocus();
        w.show();
        QApplication::setActiveWindow(&w);
        w.activate();
    }
    static void key(QWidget *target, int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }
    // The demo's ward request of a skull film for the first admission, sent by
    // nurse N001: its line is in the grid.
    std::unique_ptr<frmInPatient> openWard()
    {
        auto w = create();
        forms::setInput(*w, u"NursingRequest"_s, true);
        forms::setInput(*w, u"IdNum"_s, kWardAdmission);
        forms::setInput(*w, u"ItemID"_s, u"XR002"_s);
        forms::setInput(*w, u"RequestingNurse"_s, u"N001"_s);
        w->txtAdmNo->setText(kWardAdmission);
        w->txtHospNo->setText(u"100001"_s);
        w->txtSname->setText(u"Dela Cruz"_s);
        w->txtFname->setText(u"Juan"_s);
        w->txtReason->setText(u"Rule out fracture"_s);
        w->load();
        w->txtRoomNo->setText(u"201"_s);
        showActive(*w);
        return w;
    }
    // A plain request of admission 2603000005 in room 101: one chest film.
    std::unique_ptr<frmInPatient> openPlain()
    {
        auto w = create();
        w->load();
        w->txtAdmNo->setText(u"2603000005"_s);
        w->txtHospNo->setText(u"100007"_s);
        w->txtRoomNo->setText(u"101"_s);
        w->txtSname->setText(u"Santos"_s);
        w->txtFname->setText(u"Ramon"_s);
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Cruz, Ana"_s);
        w->txtReason->setText(u"Cough"_s);
        showActive(*w);
        const QList<std::pair<int, QString>> cells = {{col::Department, u"XR"_s},
                                                      {col::Code, u"XR001"_s},
                                                      {col::Exam, u"CHEST PA"_s},
                                                      {col::Quantity, u"1"_s},
                                                      {col::Amount, u"450.00"_s},
                                                      {col::Classification, u"A"_s},
                                                      {col::Routine, u"Routine"_s}};
        for (const auto &[c, text] : cells) {
            w->grdTable->setTextMatrix(1, c, text);
        }
        return w;
    }
    QStringList slipsOf(const QString &idNum)
    {
        QStringList out;
        for (const auto &row :
             db().select(u"SELECT DISTINCT RefNum FROM billing.tbBillDailyBill WHERE IDNum = ?"_s,
                         {idNum})) {
            out << row[u"RefNum"_s].toText();
        }
        return out;
    }
    // The slip the save took: the one slip of the admission not there before.
    QString newSlip(const QString &idNum, const QStringList &before)
    {
        QStringList added;
        for (const QString &slip : slipsOf(idNum)) {
            if (!before.contains(slip)) {
                added << slip;
            }
        }
        EXPECT_EQ(added.size(), 1) << added.join(u", "_s).toStdString();
        return added.value(0);
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                    {gEmployeeCode})
            .toText();
    }

    std::unique_ptr<chargeforms::PdfForms> m_forms;
};

// Save/Print of the ward request: the request form first, then the charge
// slip, each naming the admission, the room, the nurse who sent the request,
// the line and its total; the audit row and the trail's remark after them.
TEST_P(frmInPatientPrintTest, SavePrintOfAWardRequestPrintsTheFormThenTheSlip)
{
    gRightPrintRequestForm = true;
    gAdmRequestForm = false; // a ward request gets its form all the same
    auto w = openWard();
    ASSERT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR002"_s);
    const QStringList before = slipsOf(kWardAdmission);
    const QString amount = w->grdTable->TextMatrix(1, col::Amount);
    ASSERT_FALSE(amount.isEmpty());
    {
        PromptScript none;
        w->cmdPrint_Click();
    }
    EXPECT_FALSE(w->isLoaded());
    const QString slip = newSlip(kWardAdmission, before);
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_EQ(m_forms->files().size(), 2);
    const QString form = testsupport::pdfText(m_forms->files()[0]);
    const QString chargeSlip = testsupport::pdfText(m_forms->files()[1]);
    SCOPED_TRACE(form.toStdString() + "\n----\n" + chargeSlip.toStdString());
    EXPECT_TRUE(form.contains(u"RADIOLOGY REQUEST FORM"_s));
    EXPECT_TRUE(chargeSlip.contains(u"CHARGE SLIP"_s));
    const QString total = QLocale(QLocale::English).toString(amount.toDouble(), 'f', 2);
    for (const QString &printed : {form, chargeSlip}) {
        EXPECT_TRUE(printed.contains(slip));
        EXPECT_TRUE(printed.contains(u"Dela Cruz"_s));
        EXPECT_TRUE(printed.contains(u"Admission No.: "_s + kWardAdmission));
        EXPECT_TRUE(printed.contains(u"Room: 201"_s));
        EXPECT_TRUE(printed.contains(u"Requesting nurse: "_s + kNurse));
        EXPECT_TRUE(printed.contains(u"SKULL APL"_s));
        EXPECT_TRUE(printed.contains(total)) << total.toStdString();
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action = ?"_s,
                          {u"SAVE/PRINT IPD REQUEST; HOSPNUM:100001; IDNUM:2603000001"_s})
                  .toInt(),
              1);
    EXPECT_TRUE(trail().contains(kPrinted));
}

// The request form needs the right to print it and a ward request or the
// section's admission forms; the charge slip and the trail's remark come in
// every case.
TEST_P(frmInPatientPrintTest, WhoGetsTheRequestForm)
{
    struct Case
    {
        const char *name;
        bool right;
        bool ward;
        bool admissionForms;
        bool form;
    };
    const Case cases[] = {
        {"no right, a ward request", false, true, true, false},
        {"the right, a plain request, no admission forms", true, false, false, false},
        {"the right, a plain request, admission forms", true, false, true, true},
        {"the right, a ward request", true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gRightPrintRequestForm = c.right;
        gAdmRequestForm = c.admissionForms;
        const qsizetype before = m_forms->files().size();
        if (c.ward) {
            // A new ward request for each case: a save takes the one before.
            db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum,"
                         u" HospNum, RevenueID, ItemID, Description, Quantity, Classification,"
                         u" DoctorID, DoctorName, StationID, Stat, isPortable, RequestBy,"
                         u" RequestDate) VALUES (?, '2603000001', '100001', 'XR', 'XR002',"
                         u" 'SKULL APL', 1, 'A', 'D2001', 'Garcia, Jose', 'W2', 'N', '0', 'N001',"
                         u" ?)"_s,
                         {QString(u"NR-1"_s + QString::number(before)), testsupport::kPinnedNow});
        }
        auto w = c.ward ? openWard() : openPlain();
        const QString remarksBefore = trail();
        {
            PromptScript none;
            w->cmdPrint_Click();
        }
        EXPECT_FALSE(w->isLoaded());
        const QStringList printed = m_forms->files().mid(before);
        ASSERT_EQ(printed.size(), c.form ? 2 : 1);
        if (c.form) {
            EXPECT_TRUE(testsupport::pdfText(printed[0]).contains(u"RADIOLOGY REQUEST FORM"_s));
        }
        EXPECT_TRUE(testsupport::pdfText(printed.last()).contains(u"CHARGE SLIP"_s));
        EXPECT_EQ(trail().count(kPrinted), remarksBefore.count(kPrinted) + 1);
    }
}

// The cost-centre slip of a saved ward request: the admission, the room, the
// nurse's name in place of her code, the ward's remarks title, the lines and
// the total, dated by the server; every value the slip takes by name. Without
// a nurse or outside a ward request those stay empty; an admission without an
// account names its hospital number.
TEST_P(frmInPatientPrintTest, CostCentreSlipOfASavedRequest)
{
    struct Case
    {
        const char *name;
        bool ward;
        QString nurseCode;
        QString nurse;
        QString remarksTitle;
    };
    const Case cases[] = {
        {"a ward request from a known nurse", true, u"N001"_s, kNurse, u"Remarks"_s},
        {"a nurse code no employee has", false, u"N999"_s, u"N999"_s, QString()},
        {"a plain request without a nurse", false, QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = c.ward ? openWard() : openPlain();
        w->RequestingNurse = c.nurseCode;
        QString slip;
        {
            PromptScript none;
            ASSERT_TRUE(w->SaveCharges(slip));
        }
        QVariantMap values;
        QString text;
        ModalScript modals;
        modals.on(u"frmReport"_s, [&](forms::Form &f) {
            EXPECT_EQ(f.caption(), u"Charge Slip "_s + slip);
            for (const auto &field : gReport->parameterFields()) {
                values.insert(field.name().toUpper(), field.currentValue());
            }
            const QString path = m_forms->path(u"costcentre.pdf"_s);
            gReport->exportPdf(path);
            text = testsupport::pdfText(path);
            f.unload();
        });
        w->PrintCostCenterSlip(slip);
        EXPECT_EQ(modals.shown().size(), 1);
        EXPECT_FALSE(gReport); // released with its window
        EXPECT_EQ(w->RequestingNurse, c.nurse);

        const QString visit = w->txtAdmNo->text();
        EXPECT_EQ(values.value(u"TITLE"_s).toString(), u" COST CENTER SLIP"_s);
        EXPECT_EQ(values.value(u"COSTCENTERNUM"_s).toString(), slip);
        EXPECT_EQ(values.value(u"@REFNUM"_s).toString(), slip);
        EXPECT_EQ(values.value(u"@IDNUM"_s).toString(), visit);
        EXPECT_EQ(values.value(u"ADMNO"_s).toString(), visit);
        EXPECT_EQ(values.value(u"@REVENUEID"_s).toString(), u"XR"_s);
        EXPECT_EQ(values.value(u"HOSPNUM"_s).toString(), w->txtHospNo->text());
        EXPECT_EQ(values.value(u"ROOMNUM"_s).toString(), w->txtRoomNo->text());
        EXPECT_EQ(values.value(u"REQUESTINGNURSE"_s).toString(), c.nurse);
        EXPECT_EQ(values.value(u"REMARKSTITLE"_s).toString(), c.remarksTitle);
        EXPECT_EQ(values.value(u"USERID"_s).toString(), u"9001"_s);
        // The server's clock, not the workstation's.
        EXPECT_EQ(values.value(u"CHARGEDATE"_s).toDateTime(), testsupport::kPinnedNow);
        EXPECT_FALSE(values.value(u"COMPANY"_s).toString().trimmed().isEmpty());

        EXPECT_TRUE(text.contains(u"COST CENTER SLIP"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"03/09/2026 10:30 AM"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Admission No.: "_s + visit)) << text.toStdString();
        if (!c.nurse.isEmpty()) {
            EXPECT_TRUE(text.contains(u"Requesting nurse: "_s + c.nurse)) << text.toStdString();
        }
        EXPECT_TRUE(text.contains(w->grdTable->TextMatrix(1, col::Exam))) << text.toStdString();
        w->unload();
    }
}

// An admission without an account row names its hospital number as the
// slip's company.
TEST_P(frmInPatientPrintTest, CostCentreSlipWithoutAnAccountNamesTheHospitalNumber)
{
    auto w = openPlain();
    w->txtAdmNo->setText(u"NO-ACCOUNT"_s);
    w->txtHospNo->setText(u" 100007 "_s);
    QString company;
    ModalScript modals;
    modals.on(u"frmReport"_s, [&](forms::Form &f) {
        company = gReport->parameterField(u"COMPANY"_s).currentValue().toString();
        f.unload();
    });
    w->PrintCostCenterSlip(u"NONE"_s);
    EXPECT_EQ(company, u"100007"_s);
    w->unload();
}

// Exit asks only when a patient was entered and trails the admission on Yes;
// F12 on a save button opens the procedures once; the doctor pick fills both
// boxes; the rad-tech list fills its panel under the search box; CDF opens the
// sponsor-fund view modally with nothing handed to it.
TEST_P(frmInPatientPrintTest, WindowCommands)
{
    const QString kAbandonPrompt = u"Data is not saved. Abandon current entry?"_s;
    const QString kExitRemark = u"Exit In-Patient Request Entry Form2603000005;"_s;
    struct ExitCase
    {
        const char *name;
        QString surname;
        std::optional<int> answer;
        bool closed;
    };
    const ExitCase exits[] = {
        {"nothing entered", QString(), std::nullopt, true},
        {"a patient, No", u"Santos"_s, forms::vbNo, false},
        {"a patient, Yes", u"Santos"_s, forms::vbYes, true},
    };
    for (const ExitCase &c : exits) {
        SCOPED_TRACE(c.name);
        auto w = openPlain();
        w->txtSname->setText(c.surname);
        const qsizetype remarks = trail().count(kExitRemark);
        {
            PromptScript prompts;
            if (c.answer) {
                prompts.expect(kAbandonPrompt, *c.answer);
            }
            w->cmdClose->click();
        }
        EXPECT_EQ(w->isLoaded(), !c.closed);
        EXPECT_EQ(trail().count(kExitRemark), remarks + (c.answer == forms::vbYes ? 1 : 0));
        if (w->isLoaded()) {
            w->unload();
        }
    }

    auto w = openPlain();
    {
        ModalScript modals;
        modals.on(u"frmSOP"_s, [](forms::Form &f) { f.unload(); });
        w->cmdSave->setFocus();
        key(w->cmdSave, Qt::Key_F12, QString());
        EXPECT_EQ(modals.shown().size(), 1);
    }

    w->txtDoctorID->setText(u"D2001"_s);
    w->txtDoctor->setText(QString());
    w->cmdDoctor->click();
    EXPECT_EQ(w->txtDoctorID->text(), u"D2001"_s);
    EXPECT_EQ(w->txtDoctor->text(), u"Garcia, Jose Luna"_s);

    w->txtRadTech->setText(QString()); // every technologist, as typed
    w->cmdRadCode->click();
    EXPECT_TRUE(w->pctDoctors->isVisible());
    EXPECT_EQ(w->lblDoctors->text(), u"RadTech"_s);
    EXPECT_GE(w->grdDoctors->Rows(), 2);
    EXPECT_FALSE(w->grdDoctors->TextMatrix(1, 1).isEmpty());
    for (const auto &[column, twips] :
         {std::pair{0, 200}, std::pair{1, 1000}, std::pair{2, 3000}}) {
        EXPECT_NEAR(w->grdDoctors->ColWidth(column), twips, 15) << column; // within a pixel
    }
    const QPoint panel = w->pctDoctors->mapTo(w.get(), QPoint(w->pctDoctors->width(), 0));
    const QPoint button = w->cmdRadCode->mapTo(w.get(), QPoint(w->cmdRadCode->width(), 0));
    EXPECT_EQ(panel.x(), button.x()); // right edges aligned
    const QPoint box = w->txtRadTech->mapTo(w.get(), QPoint(0, w->txtRadTech->height()));
    EXPECT_EQ(w->pctDoctors->mapTo(w.get(), QPoint(0, 0)).y(),
              box.y() + forms::twipsToPixels(10, w.get()));

    {
        // The view as the program registers it.
        forms::unregisterWindow(u"frmInPatient"_s);
        const forms::test::ScopedWindows windows(requests::registerWindows);
        ModalScript modals;
        modals.on(u"frmCdfViewing"_s, [](forms::Form &f) {
            EXPECT_NE(qobject_cast<frmCdfViewing *>(&f), nullptr);
            f.unload();
        });
        w->cmdCDF->click();
        EXPECT_EQ(modals.shown(), QStringList{u"frmCdfViewing"_s});
    }
    w->unload();
}

// The clerk opens the window from the main window, finds the patient by
// surname, types the exam's code on the first line, and presses Save/Print:
// the charge slip prints with the patient, the line and the total, and the
// window closes.
TEST_P(frmInPatientPrintTest, ClerkFromTheMainWindowToThePrintedSlip)
{
    gRightPrintRequestForm = false;
    const QStringList before = slipsOf(u"2603000005"_s);
    ModalScript modals;
    modals.on<frmSearch>([](frmSearch &list) {
        for (int r = 1; r < list.grdDispWindow->Rows(); ++r) {
            if (list.grdDispWindow->TextMatrix(r, 2) == u"2603000005"_s) {
                list.grdDispWindow->setRow(r);
            }
        }
        list.cmdSelect->click();
    });
    modals.on(u"frmInPatient"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmInPatient &>(f);
        w.show();
        QApplication::setActiveWindow(&w);
        w.activate();
        {
            PromptScript none;
            w.txtSname->setText(u"SANTOS"_s);
            key(w.txtSname, Qt::Key_Return, u"\r"_s);
        }
        ASSERT_EQ(w.txtAdmNo->text(), u"2603000005"_s);
        w.txtReason->setText(u"Cough"_s);
        // The first line: the section's department, then the exam's code.
        w.grdTable->setRow(1);
        w.grdTable->setCol(col::Department);
        w.grdTable_EnterCell();
        ASSERT_TRUE(w.txtEntry->isVisible());
        key(w.txtEntry, Qt::Key_Return, u"\r"_s);
        ASSERT_EQ(w.grdTable->Col(), col::Code);
        {
            PromptScript none;
            w.txtEntry->setText(u"XR001"_s);
            key(w.txtEntry, Qt::Key_Return, u"\r"_s);
        }
        EXPECT_EQ(w.grdTable->TextMatrix(1, col::Exam), u"CHEST PA"_s);
        gAutoPrintForms = true; // the section's set-up, read again as the window opened
        PromptScript none;
        w.cmdPrint->click();
        EXPECT_FALSE(w.isLoaded());
    });
    main().btnInRequest_Click();
    EXPECT_EQ(modals.shown().count(u"frmInPatient"_s), 1);
    const QString slip = newSlip(u"2603000005"_s, before);
    ASSERT_FALSE(slip.isEmpty());
    const QString amount
        = db().scalar(
                  u"SELECT Amount FROM billing.tbBillDailyBill WHERE RefNum = ? AND ItemID = 'XR001'"_s,
                  {slip})
              .toText();
    ASSERT_EQ(m_forms->files().size(), 1);
    const QString printed = testsupport::pdfText(m_forms->files()[0]);
    SCOPED_TRACE(printed.toStdString());
    EXPECT_TRUE(printed.contains(u"CHARGE SLIP"_s));
    EXPECT_TRUE(printed.contains(slip));
    EXPECT_TRUE(printed.contains(u"Santos, Ramon"_s));
    EXPECT_TRUE(printed.contains(u"Admission No.: 2603000005"_s));
    EXPECT_TRUE(printed.contains(u"Room: 101"_s));
    EXPECT_TRUE(printed.contains(u"CHEST PA"_s));
    EXPECT_TRUE(printed.contains(QLocale(QLocale::English).toString(amount.toDouble(), 'f', 2)));
}

RIS_INSTANTIATE_DB_TEST(frmInPatientPrintTest);

} // namespace
