// The assessment window's three saving commands on the demo hospital, signed
// in as the demo administrator in the X-ray section: the save of each patient
// type read back line by line, the checks that refuse a save before it takes a
// number, a failure at each write of the save, the site tails and counters,
// Save/Print and the quotation printed to PDF, and the revoke of an assessment.
#include "MainWindowFixture.h"
#include "PdfForms.h"
#include "data/ChargeSlipNumbers.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

namespace {

using cash::PatientType;

struct Patient
{
    PatientType type;
    const char16_t *lastName, *firstName, *middleName, *hospNum, *idNum;
};

const Patient kOutPatient{PatientType::Reg, u"Mendoza", u"Liza", u"", u"100002", u"26030001B"};

// One grid line: department, code, particular, quantity, amount, and the
// reader with his fee.
struct Line
{
    const char16_t *department, *code, *particular, *quantity, *amount;
    const char16_t *reader = u"";
    const char16_t *readerFee = u"";
};

// A chest film read by Dr. Reyes for 90, two films and a physician's fee.
const QList<Line> kLines = {
    {u"XR", u"XR001", u"CHEST PA", u"1", u"450.00", u"D1001", u"90"},
    {u"XS", u"FLM1417", u"X-RAY FILM 14X17", u"2", u"170.00"},
    {u"RD", u"D2001", u"PROF. FEE: DR. GARCIA, JOSE", u"1", u"500.00"},
};

class frmAssessSaveTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmAssess"_s, [] { return std::make_unique<frmAssess>(); });
        startAs(u"9001"_s);
        m_forms = std::make_unique<chargeforms::PdfForms>();
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Hospital Road"_s;
        gAutoPrintForms = true;
    }
    void TearDown() override
    {
        cash::CashAssessmentWriter::setFaultInjector({});
        m_forms.reset();
        forms::unregisterWindow(u"frmAssess"_s);
        MainWindowTest::TearDown();
    }

    // The window with the patient and the lines entered as the clerk leaves
    // them before a command.
    static void fill(frmAssess &w, const Patient &p, const QList<Line> &lines)
    {
        forms::OptionButton *option = p.type == PatientType::Walkin     ? w.optWalkin
                                      : p.type == PatientType::Confined ? w.optConfined
                                                                        : w.optReg;
        w.show();
        option->setValue(true);
        w.txtSname->setText(QString::fromUtf16(p.lastName));
        w.txtFname->setText(QString::fromUtf16(p.firstName));
        w.txtMname->setText(QString::fromUtf16(p.middleName));
        w.txtHospNum->setText(QString::fromUtf16(p.hospNum));
        w.txtIDNum->setText(QString::fromUtf16(p.idNum));
        w.txtAge->setText(u"41"_s);
        w.txtDoctorID->setText(u"D2001"_s);
        w.txtDoctor->setText(u"DR. Garcia,Jose Luna"_s);
        w.txtReason->setText(u" Cough "_s);
        w.txtSurgical->setText(u"Smoker"_s);
        w.txtRemarks->setText(u"Bring old films"_s);
        if (w.grdTable->Rows() < int(lines.size()) + 2) {
            w.grdTable->setRows(int(lines.size()) + 2);
        }
        for (int i = 0; i < lines.size(); ++i) {
            const Line &l = lines[i];
            const int row = i + 1;
            auto &g = w.chargeGrid();
            g.setCell(row, col::Department, QString::fromUtf16(l.department));
            g.setCell(row, col::Code, QString::fromUtf16(l.code));
            g.setCell(row, col::Exam, QString::fromUtf16(l.particular));
            g.setCell(row, col::Quantity, QString::fromUtf16(l.quantity));
            g.setCell(row, col::Amount, QString::fromUtf16(l.amount));
            g.setCell(row, acol::FirstFilm, row == 1 ? u"1"_s : QString());
            g.setCell(row, acol::Reader, QString::fromUtf16(l.reader));
            g.setCell(row, acol::ReaderFee, QString::fromUtf16(l.readerFee));
        }
    }

    qint64 counter()
    {
        return db().scalar(u"SELECT AssessmentNum FROM billing.tbAssessmentNum"_s).toInt();
    }
    qint64 count(const QString &table)
    {
        return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    }
    // Everything a save writes, counted.
    QList<qint64> written()
    {
        return {counter(),
                count(u"billing.tbCashAssessment"_s),
                count(u"radiology.tbRISPatientEmailAddresses"_s),
                count(u"build_file.tbLogUserUpdate"_s)};
    }
    // The lines of an assessment, in the order written: department, code,
    // quantity, amount, reader, fee line flag.
    QStringList linesOf(const QString &number)
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT RevenueID, ItemID, Quantity, Amount, ReaderCode,"
                                         u" isDoctorFee FROM billing.tbCashAssessment"
                                         u" WHERE RefNum = ? ORDER BY AssessID"_s,
                                         {number})) {
            out << QStringList{r[u"RevenueID"_s].toText(),
                               r[u"ItemID"_s].toText(),
                               QString::number(r[u"Quantity"_s].toDouble(), 'f', 0),
                               QString::number(r[u"Amount"_s].toDouble(), 'f', 2),
                               r[u"ReaderCode"_s].toText(),
                               r[u"isDoctorFee"_s].toText()}
                       .join(u'|');
        }
        return out;
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                    {gEmployeeCode})
            .toText();
    }
    // The assessment a command saved: the counter's value before it.
    static QString numberOf(qint64 counterBefore)
    {
        return u"XR"_s + QString::number(counterBefore);
    }

    std::unique_ptr<chargeforms::PdfForms> m_forms;
    forms::test::TemporarySettings m_settings;
};

const QStringList kWrittenLines = {
    u"XR|XR001|1|450.00|D1001|0"_s,
    u"MD|D1001|1|90.00|D1001|1"_s,
    u"XS|FLM1417|2|170.00||0"_s,
    u"RD|D2001|1|500.00||0"_s,
};

// Save for each patient type: one number for the grid, every line with its
// header values, the reader's fee as a line of its own, the audit row and the
// trail; the window closes.
TEST_P(frmAssessSaveTest, SaveWritesEveryLineUnderOneNumber)
{
    gWalkIn = true;
    const Patient patients[] = {
        kOutPatient,
        {PatientType::Confined, u"Santos", u"Ramon", u"Diaz", u"100007", u"2603000006"},
        {PatientType::Walkin, u"Ramos", u"", u"", u"T1", u"CASH"},
    };
    const char16_t *names[] = {u"Mendoza, Liza ", u"Santos, Ramon Diaz", u"Ramos,  "};
    for (int i = 0; i < 3; ++i) {
        const Patient &p = patients[i];
        SCOPED_TRACE(QString::fromUtf16(p.hospNum).toStdString());
        const qint64 before = counter();
        frmAssess w;
        w.load();
        fill(w, p, kLines);
        {
            PromptScript none;
            w.cmdSave_Click();
        }
        EXPECT_FALSE(w.isVisible());
        const QString number = numberOf(before);
        EXPECT_EQ(counter(), before + 1);
        EXPECT_EQ(linesOf(number), kWrittenLines);
        for (const auto &r : db().select(u"SELECT * FROM billing.tbCashAssessment"
                                         u" WHERE RefNum = ? ORDER BY AssessID"_s,
                                         {number})) {
            EXPECT_EQ(r[u"PatientName"_s].toText(), QString::fromUtf16(names[i]));
            EXPECT_EQ(r[u"HospNum"_s].toText(), QString::fromUtf16(p.hospNum));
            EXPECT_EQ(r[u"IdNum"_s].toText(), QString::fromUtf16(p.idNum));
            EXPECT_EQ(r[u"DoctorID"_s].toText(), u"D2001"_s);
            EXPECT_EQ(r[u"Gtype"_s].toText(), gGtype);
            EXPECT_EQ(r[u"UserID"_s].toText(), gEmployeeCode);
            EXPECT_EQ(r[u"TransDate"_s].toDateTime().date(), testsupport::kPinnedNow.date());
            if (r[u"isDoctorFee"_s].toText() == u"0") {
                EXPECT_EQ(r[u"SectionID"_s].toText(), u"XR"_s);
                EXPECT_EQ(r[u"ImagingReason"_s].toText(), u"Cough"_s);
                EXPECT_EQ(r[u"BriefHistory"_s].toText(), u"Smoker"_s);
                EXPECT_EQ(r[u"Remarks"_s].toText(), u"Bring old films"_s);
                EXPECT_EQ(r[u"EmailCharge"_s].toText(), u"0"_s);
                EXPECT_EQ(r[u"Film1"_s].toText(),
                          r[u"ItemID"_s].toText() == u"XR001" ? u"1"_s : QString());
            }
        }
        EXPECT_EQ(
            db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"
                        u" WHERE Action = ?"_s,
                        {QString(u"ASSESSMENT ENTRY; HOSPNUM:"_s + QString::fromUtf16(p.hospNum))})
                .toInt(),
            1);
    }
    EXPECT_EQ(trail().count(u"Click Save; "_s), 3);
}

// Each check that refuses the save does so before the number: nothing is
// written, no number used, and the window keeps what the clerk entered.
TEST_P(frmAssessSaveTest, RefusedSaveUsesNoNumber)
{
    struct Case
    {
        const char *name;
        std::function<void(frmAssess &)> change;
        const char16_t *message;
    };
    const Case cases[] = {
        {"no name",
         [](frmAssess &w) {
             w.txtSname->setText(QString());
             w.txtIDNum->setText(u"26030001B"_s);
         },
         u"Please enter the patient's lastname."},
        {"a department without a code",
         [](frmAssess &w) {
             for (int row = 1; row < w.grdTable->Rows(); ++row) {
                 w.chargeGrid().setCell(row, col::Code, QString());
             }
         },
         u"There are no entries to be saved."},
        {"a supply without its amount",
         [](frmAssess &w) { w.chargeGrid().setCell(2, col::Amount, u"0.00"_s); },
         u"Please enter the quantity for the exam X-RAY FILM 14X17."},
        {"a radiologist's fee priced without its amount",
         [](frmAssess &w) {
             w.chargeGrid().setCell(3, col::Price, u"500"_s);
             w.chargeGrid().setCell(3, col::Amount, QString());
         },
         u"Please enter the quantity for the exam PROF. FEE: DR. GARCIA, JOSE."},
        {"an exam without its quantity",
         [](frmAssess &w) { w.chargeGrid().setCell(1, col::Quantity, u"x"_s); },
         u"Please enter the quantity for the exam CHEST PA."},
        {"an e-mail of the result without an address",
         [](frmAssess &w) {
             gEmailResultsEnabled = true;
             w.chargeGrid().setCell(4, col::Department, u"XR"_s);
             w.chargeGrid().setCell(4, col::Code, u"XREML"_s);
             w.chargeGrid().setCell(4, col::Exam, u"E-MAIL OF RESULT"_s);
             w.chargeGrid().setCell(4, col::Quantity, u"1"_s);
             w.chargeGrid().setCell(4, col::Amount, u"50.00"_s);
             w.fraEmail->txtEmailAdd(0).setText(QString());
         },
         u"Atleast 1 email address is required."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gEmailResultsEnabled = false;
        const QList<qint64> before = written();
        frmAssess w;
        w.load();
        w.show();
        QList<Line> lines = kLines;
        fill(w, kOutPatient, lines);
        c.change(w);
        {
            PromptScript prompts;
            prompts.expect(QString::fromUtf16(c.message));
            w.cmdSave_Click();
        }
        EXPECT_EQ(written(), before);
        EXPECT_TRUE(w.isVisible());
        w.txtSname->setText(QString());
        w.unload();
    }
}

// A physician's fee is charged at the price the clerk confirms: Enter in the
// price gives the line its amount at once, and the save writes it; the gross
// shown is what was written.
TEST_P(frmAssessSaveTest, FeeLineIsSavedAtItsConfirmedPrice)
{
    const qint64 before = counter();
    frmAssess w;
    w.load();
    fill(w, kOutPatient, {{u"RD", u"D2001", u"PROF. FEE: DR. GARCIA, JOSE", u"1", u""}});
    w.grdTable_LeaveCell();
    w.grdTable->setRow(1);
    w.grdTable->setCol(col::Price);
    w.chargeGrid().ColLocked[col::Price] = false;
    w.grdTable_EnterCell();
    w.txtEntry->setText(u"500"_s);
    int key = forms::vbKeyReturn;
    w.txtEntry_KeyPress(key);
    EXPECT_EQ(w.txtGross->text(), u"500.00"_s);
    {
        PromptScript none;
        w.cmdSave_Click();
    }
    EXPECT_EQ(linesOf(numberOf(before)), QStringList{u"RD|D2001|1|500.00||0"_s});
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A failure at any write of the save (the number, the patient's addresses,
// each line, the reader's fee line, the audit row) is shown and leaves
// nothing written and no number used; the window keeps its entry.
TEST_P(frmAssessSaveTest, FailureAtEachWriteLeavesNothing)
{
    gEmailResultsEnabled = true;
    QList<Line> lines = kLines;
    lines.append({u"XR", u"XREML", u"E-MAIL OF RESULT", u"1", u"50.00"});
    const auto prepare = [&](frmAssess &w) {
        w.load();
        w.show();
        fill(w, kOutPatient, lines);
        w.fraEmail->txtEmailAdd(0).setText(u"liza@example.org"_s);
        w.fraEmail->txtEmailAdd(2).setText(u"liza.home@example.org"_s);
    };
    QStringList writes;
    cash::CashAssessmentWriter::setFaultInjector([&](const QString &what) { writes << what; });
    {
        frmAssess w;
        prepare(w);
        PromptScript none;
        w.cmdSave_Click();
    }
    ASSERT_EQ(writes.size(), 1 + 3 + 5 + 1) << writes.join(u", "_s).toStdString();
    for (int failing = 0; failing < writes.size(); ++failing) {
        SCOPED_TRACE(writes[failing].toStdString());
        const QList<qint64> before = written();
        int call = 0;
        cash::CashAssessmentWriter::setFaultInjector([&](const QString &) {
            if (call++ == failing) {
                throw std::runtime_error("the server went away");
            }
        });
        frmAssess w;
        prepare(w);
        {
            PromptScript prompts;
            prompts.expectContaining(u"the server went away"_s);
            w.cmdPrint->click(); // the button: its handler shows the failure
        }
        EXPECT_EQ(written(), before);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtSname->text(), u"Mendoza"_s);
        EXPECT_TRUE(m_forms->files().isEmpty());
        w.txtSname->setText(QString());
        w.unload();
    }
}

// The site tails: the technologist of site GX as the 32nd argument; at PIRAL
// the number from the section's out-patient slip counter for out-patients and
// from its in-patient counter for in-patients and walk-ins.
TEST_P(frmAssessSaveTest, SiteTailsAndCounters)
{
    gWalkIn = true;
    db().execute(u"UPDATE clinical_area.tbchargeslipsetup SET IPDSlip = '40', OPDSlip = '70'"
                 u" WHERE Revenueid = 'XR'"_s);
    struct Case
    {
        const char *name;
        const char16_t *site;
        PatientType type;
        const char16_t *number; // empty: the shared counter's
        const char16_t *ipd, *opd;
        const char16_t *radTech;
    };
    const Case cases[] = {
        {"GX names the technologist", u"GX", PatientType::Reg, u"", u"40", u"70", u"RT07"},
        {"PIRAL out-patient", u"PIRAL", PatientType::Reg, u"XR70", u"40", u"71", u""},
        {"PIRAL in-patient", u"PIRAL", PatientType::Confined, u"XR40", u"41", u"71", u""},
        {"PIRAL walk-in", u"PIRAL", PatientType::Walkin, u"XR41", u"42", u"71", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = QString::fromUtf16(c.site);
        const qint64 before = counter();
        frmAssess w;
        w.load();
        Patient p = kOutPatient;
        p.type = c.type;
        fill(w, p, kLines);
        w.txtRadTechID->setText(u"RT07"_s);
        {
            PromptScript none;
            w.cmdSave_Click();
        }
        const QString number = QString::fromUtf16(c.number).isEmpty()
                                   ? numberOf(before)
                                   : QString::fromUtf16(c.number);
        EXPECT_EQ(linesOf(number), kWrittenLines);
        EXPECT_EQ(db().scalar(u"SELECT MAX(COALESCE(RadTechID, '')) FROM billing.tbCashAssessment"
                              u" WHERE RefNum = ?"_s,
                              {number})
                      .toText(),
                  QString::fromUtf16(c.radTech));
        const auto slips
            = db().first(u"SELECT IPDSlip, OPDSlip FROM clinical_area.tbchargeslipsetup"
                         u" WHERE Revenueid = 'XR'"_s);
        EXPECT_EQ((*slips)[u"IPDSlip"_s].toText().trimmed(), QString::fromUtf16(c.ipd));
        EXPECT_EQ((*slips)[u"OPDSlip"_s].toText().trimmed(), QString::fromUtf16(c.opd));
    }
}

// At the site that numbers assessments by charge slip, the out-patient and
// in-patient slip counters and the shared assessment counter give numbers of
// one form. Each passes over a number another has given, so one number names
// one patient's charges, and a revoke or a slip acts on that patient only.
TEST_P(frmAssessSaveTest, CountersPassOverNumbersInUse)
{
    gWalkIn = true;
    gSiteCode = u"PIRAL"_s;
    db().execute(u"UPDATE clinical_area.tbchargeslipsetup SET IPDSlip = '70', OPDSlip = '70'"
                 u" WHERE Revenueid = 'XR'"_s);
    db().execute(u"UPDATE billing.tbAssessmentNum SET AssessmentNum = 70"_s);
    // An out-patient's charge slip from the out-patient counter.
    const QString slip = StoredProcs::GetNextChargeSlipNum(db(), false);
    ASSERT_EQ(slip, u"XR70"_s);
    db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s,
              {u"1"_s,    u"26030001B"_s, u"XR001"_s, u"1"_s,    u"450.00"_s, u"100002"_s,
               u"0"_s,    u"9001"_s,      slip,       u"OPD"_s,  QString(),   QString(),
               QString(), QString(),      QString(),  QString(), QString(),   u"A"_s,
               QString(), u"0"_s,         u"XR"_s});
    // A walk-in's assessment from the in-patient counter, which also stands at 70.
    {
        frmAssess w;
        w.load();
        fill(
            w, {PatientType::Walkin, u"DELA CRUZ", u"JUAN", u"REYES", u"T2", u"CASH"}, {kLines[0]});
        PromptScript none;
        w.cmdSave_Click();
    }
    EXPECT_EQ(linesOf(u"XR70"_s), QStringList());
    EXPECT_EQ(linesOf(u"XR71"_s).size(), 2); // the exam and its reader's fee
    // A send for payment from the shared counter, also at 70.
    cash::AssessmentRequest request;
    request.patientName = u"SANTOS, ANA LIM"_s;
    request.hospNum = u"T3"_s;
    request.idNum = u"CASH"_s;
    request.doctorCode = u"0"_s;
    cash::AssessmentItem item;
    item.department = u"XR"_s;
    item.code = u"XR002"_s;
    item.quantity = u"1"_s;
    item.amount = 600;
    EXPECT_EQ(cash::CashAssessmentWriter(db()).write(request, {item}), u"XR72"_s);
    // The in-patient counter has moved past the walk-in's number: its next slip
    // passes over the send's.
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), true), u"XR73"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Save/Print prints the charge slip of the assessment (its number, the
// patient, every line and the total), then the cash request form only for a
// user with the right to print request forms in a section that prints them.
TEST_P(frmAssessSaveTest, SavePrintPrintsTheChargeSlip)
{
    struct Case
    {
        const char *name;
        bool right, option;
        int forms;
    };
    const Case cases[] = {
        {"right and option", true, true, 2},
        {"right alone", true, false, 1},
        {"option alone", false, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gRightPrintRequestForm = c.right;
        gCashRequestForm = c.option;
        const qsizetype printedBefore = m_forms->files().size();
        const qint64 before = counter();
        frmAssess w;
        w.load();
        fill(w, kOutPatient, kLines);
        {
            PromptScript none;
            w.cmdPrint_Click();
        }
        EXPECT_TRUE(w.txtSname->text().isEmpty());
        EXPECT_FALSE(w.isVisible());
        const QStringList printed = m_forms->files().mid(printedBefore);
        ASSERT_EQ(printed.size(), c.forms);
        const QString slip = testsupport::pdfText(printed[0]);
        for (const QString &shown : {u"CHARGE SLIP"_s,
                                     numberOf(before),
                                     u"Mendoza, Liza"_s,
                                     u"CHEST PA"_s,
                                     u"X-RAY FILM 14X17"_s,
                                     u"1,210.00"_s}) {
            EXPECT_TRUE(slip.contains(shown)) << shown.toStdString() << "\n" << slip.toStdString();
        }
        if (c.forms == 2) {
            const QString form = testsupport::pdfText(printed[1]);
            EXPECT_TRUE(form.contains(u"RADIOLOGY REQUEST FORM (CASH)"_s)) << form.toStdString();
            EXPECT_TRUE(form.contains(numberOf(before)));
            EXPECT_TRUE(form.contains(u"Cough"_s));
        }
    }
    EXPECT_EQ(trail().count(u"Click Save and Print; "_s), 3);
}

// The documents no command prints: the site's request form (the assessment
// slip, then the form), and the print-slip rows the user left for a visit.
TEST_P(frmAssessSaveTest, AssessmentSlipAndPrintSlipRows)
{
    const qint64 before = counter();
    {
        frmAssess saving;
        saving.load();
        fill(saving, kOutPatient, kLines);
        PromptScript none;
        saving.cmdSave_Click();
    }
    const QString number = numberOf(before);
    gCashRequestForm = true;
    frmAssess w;
    w.load();
    fill(w, kOutPatient, {});
    w.chkPortable->setValue(true);

    w.PrintRequestForm(number); // not the site that prints its own form
    EXPECT_TRUE(m_forms->files().isEmpty());
    gSiteCode = u"DOVRAN"_s;
    w.PrintRequestForm(number);
    ASSERT_EQ(m_forms->files().size(), 2);
    const QString slip = testsupport::pdfText(m_forms->files()[0]);
    for (const QString &shown : {QString(u"XRAY ASSESSMENT NO. "_s + number),
                                 u"Mendoza, Liza"_s,
                                 u"PORTABLE"_s,
                                 u"Age: 41"_s,
                                 u"Room: OPD"_s,
                                 u"CHEST PA"_s,
                                 u"1,210.00"_s}) {
        EXPECT_TRUE(slip.contains(shown)) << shown.toStdString() << "\n" << slip.toStdString();
    }
    const QString form = testsupport::pdfText(m_forms->files()[1]);
    EXPECT_TRUE(form.contains(u"RADIOLOGY REQUEST FORM"_s));
    EXPECT_TRUE(form.contains(u"CHEST PA"_s)) << form.toStdString();

    // Two rows of this user for the visit, one of another user's.
    for (const auto &[user, slipNum] : {std::pair{gEmployeeCode, number},
                                        std::pair{gEmployeeCode, number},
                                        std::pair{u"7777"_s, number}}) {
        db().execute(u"INSERT INTO radiology.tbDumpPrintSlipDetails (RequestNum, IdNum,"
                     u" RevenueID, UserID) VALUES (?, '26030001B', 'XR', ?)"_s,
                     {slipNum, user});
    }
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        gRightPrintRequestForm = right;
        const qsizetype printed = m_forms->files().size();
        w.PrintSlipDetails(u"26030001B"_s);
        const QStringList files = m_forms->files().mid(printed);
        ASSERT_EQ(files.size(), right ? 4 : 2);
        EXPECT_TRUE(testsupport::pdfText(files[0]).contains(number));
    }
    w.txtSname->setText(QString());
    w.unload();
}

QStringList statusesOf(db::Connection &c, const QString &number)
{
    QStringList out;
    for (const auto &r : c.select(u"SELECT COALESCE(RecordStatus, '') AS s"
                                  u" FROM billing.tbCashAssessment WHERE RefNum = ?"
                                  u" ORDER BY AssessID"_s,
                                  {number})) {
        out << r[u"s"_s].toText();
    }
    return out;
}

// The quotation prints the priced lines marked as a quotation, then revokes
// its assessment: nothing of it is left to pay. A quotation whose save was
// refused revokes nothing; one whose printing failed is revoked all the same.
TEST_P(frmAssessSaveTest, QuotationPrintsThenRevokes)
{
    gSiteCode = u"BAXU"_s;
    const QStringList revoked(4, u"R"_s);
    {
        const qint64 before = counter();
        frmAssess w;
        w.load();
        fill(w, kOutPatient, kLines);
        w.txtDoctorID->setText(QString());
        {
            PromptScript none;
            w.cmdRequestQuotation_Click();
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(statusesOf(db(), numberOf(before)), revoked);
        EXPECT_EQ(
            db().scalar(u"SELECT MAX(DoctorID) FROM billing.tbCashAssessment WHERE RefNum = ?"_s,
                        {numberOf(before)})
                .toText(),
            u"0"_s);
        ASSERT_EQ(m_forms->files().size(), 1);
        const QString quote = testsupport::pdfText(m_forms->files()[0]);
        for (const QString &shown : {u"REQUEST FOR QUOTATION"_s,
                                     u"QUOTATION ONLY - NOT FOR PAYMENT"_s,
                                     numberOf(before),
                                     u"Mendoza, Liza"_s,
                                     u"CHEST PA"_s,
                                     u"500.00"_s,
                                     u"1,210.00"_s}) {
            EXPECT_TRUE(quote.contains(shown)) << shown.toStdString() << "\n"
                                               << quote.toStdString();
        }
    }
    EXPECT_EQ(trail().count(u"Request Quote; "_s), 1);

    // Refused: no number, and an unpaid assessment of another patient keeps
    // its status.
    const qint64 unpaid = counter();
    {
        frmAssess w;
        w.load();
        fill(w, kOutPatient, kLines);
        PromptScript none;
        w.cmdSave_Click();
    }
    {
        frmAssess w;
        w.load();
        w.show();
        fill(w, kOutPatient, {});
        PromptScript prompts;
        prompts.expect(u"There are no entries to be saved."_s);
        w.cmdRequestQuotation_Click();
        w.txtSname->setText(QString());
        w.unload();
    }
    EXPECT_EQ(statusesOf(db(), numberOf(unpaid)), QStringList(4, QString()));
    EXPECT_EQ(trail().count(u"Request Quote; "_s), 2);

    // Printing fails (the template is missing): the quotation is still revoked.
    QTemporaryDir empty;
    testsupport::ReportsFolder noTemplates(empty.path());
    {
        const qint64 before = counter();
        frmAssess w;
        w.load();
        fill(w, kOutPatient, kLines);
        PromptScript prompts;
        prompts.expectContaining(u"RequestforQuote.rpt not exists."_s);
        w.cmdRequestQuotation_Click();
        EXPECT_EQ(statusesOf(db(), numberOf(before)), revoked);
    }
}

// The revoke refuses an assessment any of whose lines is paid, revoked,
// cancelled or expired; otherwise every line of the assessment is revoked.
TEST_P(frmAssessSaveTest, RevokeOnlyAWhollyUnpaidAssessment)
{
    struct Case
    {
        const char *name;
        const char16_t *number;
        const char16_t *secondStatus; // of the second line
        const char16_t *secondOR;
        int revoked;
    };
    const Case cases[] = {
        {"unpaid", u"XR9001", u"", u"", 2},
        {"one line paid by receipt", u"XR9002", u"", u"OR5512", 0},
        {"one line paid", u"XR9003", u"1", u"", 0},
        {"one line revoked", u"XR9004", u"R", u"", 0},
        {"one line cancelled", u"XR9005", u"C", u"", 0},
        {"one line expired", u"XR9006", u"X", u"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString::fromUtf16(c.number);
        for (int line = 0; line < 2; ++line) {
            const QString status = line == 1 ? QString::fromUtf16(c.secondStatus) : QString();
            const QString orNumber = line == 1 ? QString::fromUtf16(c.secondOR) : QString();
            db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, RevenueID, ItemID,"
                         u" Amount, RecordStatus, ORNumber) VALUES (?, 'XR', 'XR001', 450, ?, ?)"_s,
                         {number,
                          status.isEmpty() ? QVariant() : QVariant(status),
                          orNumber.isEmpty() ? QVariant() : QVariant(orNumber)});
        }
        const QStringList statusBefore = statusesOf(db(), number);
        const db::Rows result
            = db().call(u"RADIOLOGY..spAssess_Revoke"_s, {u"NULL"_s, number, u"XR"_s});
        ASSERT_EQ(result.size(), 1);
        EXPECT_EQ(result.front()[u"Revoked"_s].toInt(), c.revoked);
        EXPECT_EQ(statusesOf(db(), number), c.revoked ? QStringList(2, u"R"_s) : statusBefore);
    }
    EXPECT_EQ(db().call(u"RADIOLOGY..spAssess_Revoke"_s, {u"NULL"_s, u"XR404"_s, u"XR"_s})
                  .front()[u"Revoked"_s]
                  .toInt(),
              0);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmAssessSaveTest);
