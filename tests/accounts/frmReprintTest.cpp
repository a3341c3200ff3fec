// The duplicate-slip window on the demo hospital: its department buttons (at
// most 11 of the user's sections), the patient pick (a list closed without a
// choice changes nothing), the charges list with its empty cells and header
// sort, and the duplicate charge slip and request form of each site, read back
// from the printed PDF, neither listing nor counting a line reversed since.
#include "AccountsFixture.h"
#include "data/frmReport.h"
#include "lookups/frmPatientList.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

using accountstest::Line;

// Each test starts with no bill lines for the two demo patients, opens the window through the
// window registry, chooses a patient through a scripted patient list and reads the result back
// from the grid or from a printed PDF. SetUp must run the base fixture first, because the deletes
// need its database, and TearDown undoes the steps in reverse.
class frmReprintTest : public accountstest::AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so this one has to return by
        // itself before it touches the database.
        if (IsSkipped()) {
            return;
        }
        // The demo patients' earlier charges are left out: each test's charges
        // are its own.
        db().execute(u"DELETE FROM billing.tbBillOPDailyOut WHERE IDNum = ?"_s,
                     {accountstest::kVisit});
        db().execute(u"DELETE FROM billing.tbBillDailyBill WHERE IDNum = ?"_s,
                     {accountstest::kAdmission});
        // Remembers whether the list was missing, so that TearDown removes only a registration
        // made here and leaves one that was already in place.
        m_ownList = !forms::isWindowRegistered(u"frmPatientList"_s);
        if (m_ownList) {
            forms::registerWindow(u"frmPatientList"_s,
                                  [] { return std::make_unique<frmPatientList>(); });
        }
    }
    void TearDown() override
    {
        if (!IsSkipped() && m_ownList) {
            forms::unregisterWindow(u"frmPatientList"_s);
        }
        AccountsTest::TearDown();
    }

    // Ownership passes from the registry's base-class pointer to a frmReprint pointer. The cast is
    // unchecked, so the registered name must really build a frmReprint. The window is loaded on
    // return, so globals that shape its department buttons have to be set before the call.
    std::unique_ptr<frmReprint> openReprint()
    {
        auto made = forms::createWindow(u"frmReprint"_s);
        std::unique_ptr<frmReprint> w(static_cast<frmReprint *>(made.release()));
        w->load();
        return w;
    }

    // The patient list answers with the patient, or is closed without one.
    static void pick(frmReprint &w, const QString &idNum, const QString &hospNum)
    {
        // The script must exist before the click below, because the list opens and closes inside
        // cmdSearch_Click. An empty idNum means the list is cancelled, and hospNum is then
        // ignored.
        ModalScript modals;
        modals.on<frmPatientList>([&](frmPatientList &l) {
            if (idNum.isEmpty()) {
                l.cmdCancel_Click();
                return;
            }
            l.setHospNumber(hospNum);
            l.setIdnumber(idNum);
            l.unload();
        });
        w.cmdSearch_Click();
    }

    // Reads from row 1 because row 0 holds the headings; the result has one entry for each data
    // row, blank rows included.
    static QStringList column(const frmReprint &w, int col)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            out << w.grdTable->TextMatrix(r, col);
        }
        return out;
    }

    // A press and release of the mouse on a cell of the shown grid.
    static void clickCell(forms::FlexGrid &g, int row, int col)
    {
        // Heading cells are clicked in the grid's child table view and the others in the grid
        // itself. The position is asked of the same view that gets the event, since visualRect
        // answers in that view's own viewport coordinates.
        QAbstractItemView *view = row < g.FixedRows() ? g.findChild<QTableView *>() : &g;
        QWidget *vp = view->viewport();
        const QPoint at = view->visualRect(g.model()->index(row, col)).center();
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event, so the left button is held for
            // the press and no button for the release.
            QMouseEvent e(type,
                          at,
                          vp->mapToGlobal(at),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(vp, &e);
        }
    }

    // A charge of the visit put on the out-patient bill by the billing module.
    void billLine(const QString &item, const QString &quantity, const QString &amount)
    {
        // Only item, quantity and amount vary. Section, reference, user and time are fixed so that
        // a test can state the exact cells it expects, such as CBILL1 and BILLER.
        db().execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, ChargeKind,"
                     u" ItemID, Quantity, Amount, RefNum, TransDate, UserID)"
                     u" VALUES (?, ?, 'XR', 'E', ?, ?, ?, 'CBILL1', ?, 'BILLER')"_s,
                     {accountstest::kVisit,
                      m_hospNum,
                      item,
                      quantity,
                      amount,
                      QDateTime(QDate(2026, 3, 1), QTime(8, 5))});
    }

    // Stays false when SetUp is skipped, so nothing is unregistered then.
    bool m_ownList = false;
};

TEST_P(frmReprintTest, DepartmentButtonsGoToTheFirstElevenSections)
{
    {
        // With the sections not unified, all eleven buttons are hidden and the frame title carries
        // no section name.
        gUnifiedSections = false;
        auto w = openReprint();
        for (int i = 1; i <= 11; ++i) {
            EXPECT_TRUE(w->optDepartment(i).isHidden());
        }
        EXPECT_EQ(w->Frame2->title(), u"CHARGES"_s);
    }
    // The signed-in user works in 14 active sections.
    const QString dept = db().scalar(u"SELECT OriginalDepartment FROM password.tbPasswordMain"
                                     u" WHERE EmployeeID = '9001'"_s)
                             .toText();
    // Every existing section is made active and given to the user's department, so the plain row
    // count below is also the number of sections this user has.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = ?, Active = '1'"_s, {dept});
    const int have = count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRevenues"_s);
    // Tops the sections up to 14, three more than there are buttons. With 5 present, i runs from 5
    // to 13 and adds nine rows, Z15 to Z23; with 14 or more it adds none.
    for (int i = have; i < 14; ++i) {
        db().execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, SectionName,"
                     u" Form, Active, DeptNum) VALUES (?, ?, ?, 'XRAY', '1', ?)"_s,
                     {QString(u"Z"_s + QString::number(10 + i)),
                      50 + i,
                      QString(u"EXTRA "_s + QString::number(i)),
                      dept});
    }
    ASSERT_GE(count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRevenues"_s), 14);
    gUnifiedSections = true;
    const QString current = gRevenueID;
    auto w = openReprint();
    int shown = 0;
    for (int i = 1; i <= 11; ++i) {
        // isHidden() reports an explicit hide even though this window is not shown; isVisible()
        // would be false for every button here.
        shown += w->optDepartment(i).isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shown, 11);
    EXPECT_EQ(w->optDepartment.Count(), 11);
    EXPECT_EQ(gRevenueID, current);
    // Buttons count from 1, so 0 means that none is checked, and the assertion below stops the
    // test before it uses such an index.
    int on = 0;
    for (int i = 1; i <= 11; ++i) {
        if (w->optDepartment(i).isChecked()) {
            on = i;
        }
    }
    ASSERT_GT(on, 0);
    EXPECT_EQ(w->optDepartment(on).text(), current);
    EXPECT_EQ(w->Frame2->title(), gSectionName + u" CHARGES"_s);
    // Another button makes its section the program's.
    const int other = on == 1 ? 2 : 1;
    // The button chosen is 2 when 1 is on and 1 otherwise, so it differs from the checked one and
    // the click is a real change of section.
    w->optDepartment(other).setValue(true);
    EXPECT_EQ(gRevenueID, w->optDepartment(other).text());
    EXPECT_EQ(w->Frame2->title(), gSectionName + u" CHARGES"_s);
}

TEST_P(frmReprintTest, ListsThePatientsChargesAndSortsByTheHeader)
{
    const QString slip
        = saveOutPatientSlip({{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"1"_s, u"450"_s}});
    // These two lines cover the empty cells: a quantity of 0 and an amount of 0 are each shown
    // blank, while 2.5 is shown as 2.50.
    billLine(u"XR900"_s, u"0"_s, u"2.5"_s);
    billLine(u"XR901"_s, u"1"_s, u"0"_s);
    auto w = openReprint();
    w->show();
    {
        // No patient has been picked yet, so asking for charges must raise this message. The block
        // ends the script before the patient list is used.
        PromptScript prompts;
        prompts.expect(u"There was a problem retrieving patient`s admission number."_s);
        w->cmdViewCharges_Click();
    }
    pick(*w, accountstest::kVisit, m_hospNum);
    EXPECT_EQ(w->txtIDNum->text(), accountstest::kVisit);
    EXPECT_FALSE(w->txtLastName->text().isEmpty());
    w->cmdViewCharges_Click();
    EXPECT_EQ(column(*w, frmReprint::kCode), (QStringList{u"XR900"_s, u"XR901"_s, u"XR001"_s}));
    EXPECT_EQ(column(*w, frmReprint::kQuantity), (QStringList{QString(), u"1"_s, u"1"_s}));
    EXPECT_EQ(column(*w, frmReprint::kAmount), (QStringList{u"2.50"_s, QString(), u"450.00"_s}));
    EXPECT_EQ(column(*w, frmReprint::kRefNum), (QStringList{u"CBILL1"_s, u"CBILL1"_s, slip}));
    EXPECT_EQ(w->grdTable->TextMatrix(1, frmReprint::kDate), u"03/01/2026 08:05AM"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(1, frmReprint::kEncoder), u"BILLER"_s);
    EXPECT_TRUE(w->cmdPrint->isEnabled());

    // The AMOUNT heading sorts ascending, then descending, and is marked.
    QCoreApplication::processEvents();
    // The pending events are run first so that the shown grid is laid out and the heading has a
    // position to click.
    clickCell(*w->grdTable, 0, frmReprint::kAmount);
    // The blank amount sorts below 2.50 and 450.00, which puts XR901 first.
    EXPECT_EQ(column(*w, frmReprint::kCode), (QStringList{u"XR901"_s, u"XR900"_s, u"XR001"_s}));
    EXPECT_TRUE(w->grdTable->TextMatrix(0, frmReprint::kAmount).contains(u"AMOUNT"_s));
    // The heading still contains its word but no longer equals it; the test does not fix what the
    // sort mark looks like.
    EXPECT_NE(w->grdTable->TextMatrix(0, frmReprint::kAmount), u"AMOUNT"_s);
    clickCell(*w->grdTable, 0, frmReprint::kAmount);
    EXPECT_EQ(column(*w, frmReprint::kCode), (QStringList{u"XR001"_s, u"XR900"_s, u"XR901"_s}));

    // A list closed without a choice keeps the patient and the list.
    pick(*w, QString(), QString());
    EXPECT_EQ(w->txtIDNum->text(), accountstest::kVisit);
    // Four rows are the heading and the three charges listed before.
    EXPECT_EQ(w->grdTable->Rows(), 4);
    // A patient with no charges in the section: an empty list, print buttons off.
    pick(*w, accountstest::kAdmission, accountstest::kAdmissionHospNum);
    w->cmdViewCharges_Click();
    // An empty list keeps one blank data row, so the column reads as a single empty string and not
    // as an empty list.
    EXPECT_EQ(column(*w, frmReprint::kRefNum), QStringList{QString()});
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    EXPECT_FALSE(w->cmdRequestForm->isEnabled());
}

// One site's settings with the texts its printed form must and must not contain; an empty list
// checks nothing.
struct FormCase
{
    const char *name;
    const char16_t *site;
    bool photo;
    QStringList shows;
    QStringList hides;
};

TEST_P(frmReprintTest, PrintsTheDuplicateSlipAndTheRequestFormOfTheSite)
{
    // Declared before the printer so that it is destroyed after it, which keeps the folder in
    // place as long as the printer can write there.
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    const QString slip
        = saveOutPatientSlip({{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"1"_s, u"450"_s}});
    auto w = openReprint();
    pick(*w, accountstest::kVisit, m_hospNum);
    w->cmdViewCharges_Click();
    // Row 1 is the first charge. The slip and the forms below are printed for this row, as
    // LastSlip and LastItemID confirm.
    w->grdTable->setRow(1);
    QStringList captions;
    forms::test::DialogScript dialogs;
    ModalScript modals;
    // The caption is read while the report is certainly open. Printing may already have closed the
    // window, so Close is pressed only if it is still loaded.
    const auto printAndClose = [&](frmReport &r) {
        captions << r.caption();
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    // Reads the newest file, so at least one print must exist. simplified() turns line breaks and
    // runs of spaces into single spaces, which lets a phrase match across a break in the page.
    const auto printed
        = [&] { return testsupport::pdfText(printer.files().constLast()).simplified(); };

    dialogs.expectPrint();
    // The dialog's answer and the report's handler have to be ready before the click, since both
    // windows open while it runs.
    modals.on<frmReport>(printAndClose);
    w->cmdPrint_Click();
    ASSERT_EQ(printer.files().size(), 1);
    const QString duplicate = printed();
    for (const QString &text : {u"CHARGE SLIP"_s, u"DUPLICATE"_s, slip, u"XR001"_s}) {
        EXPECT_TRUE(duplicate.contains(text))
            << text.toStdString() << " in: " << duplicate.toStdString();
    }
    EXPECT_EQ(w->LastSlip, slip);

    const FormCase cases[] = {
        {"BAXU", u"BAXU", false, {u"RADIOLOGY NURSE REQUEST"_s}, {u"RADIOLOGY REQUEST FORM"_s}},
        {"QEL", u"QEL", false, {u"RADIOLOGY REQUEST FORM"_s, u"Charges posted to the bill"_s}, {}},
        {"elsewhere",
         u"TYV",
         true,
         {u"RADIOLOGY REQUEST FORM"_s},
         {u"Charges posted to the bill"_s}},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The site and the photo switch change while the window stays open, so each click has to
        // follow the values of that moment.
        gSiteCode = QString::fromUtf16(c.site);
        gRequestFormPhoto = c.photo;
        dialogs.expectPrint();
        modals.on<frmReport>(printAndClose);
        // Each click must add exactly one file; the first case goes from 1 to 2. Without that
        // check, printed() could read the previous form again.
        const auto before = printer.files().size();
        w->cmdRequestForm_Click();
        ASSERT_EQ(printer.files().size(), before + 1);
        const QString form = printed();
        for (const QString &text : c.shows) {
            EXPECT_TRUE(form.contains(text)) << text.toStdString() << " in: " << form.toStdString();
        }
        for (const QString &text : c.hides) {
            EXPECT_FALSE(form.contains(text))
                << text.toStdString() << " in: " << form.toStdString();
        }
        EXPECT_EQ(w->LastItemID, u"XR001"_s);
    }
    // All three sites share one window caption, even BAXU, whose page is headed differently.
    EXPECT_EQ(captions,
              (QStringList{u"CHARGESLIP"_s,
                           u"Radiology Request Form"_s,
                           u"Radiology Request Form"_s,
                           u"Radiology Request Form"_s}));
}

// A slip of two exams (450 and 600) after the second was credited: the
// duplicate charge slip and the request form show the standing exam only, and
// the slip's total is what stands (450.00, one line), not 1,050.00.
TEST_P(frmReprintTest, ReprintsLeaveOutALineReversedSince)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    const QString slip
        = saveOutPatientSlip({{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"1"_s, u"450"_s},
                              {u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"1"_s, u"600"_s}});
    // The credit needs the request number of the second exam, which is looked up by slip and item.
    // An empty answer stops the test before the procedure is called.
    const QString skull = db().scalar(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                      u" WHERE RefNum = ? AND ItemID = 'XR002'"_s,
                                      {slip})
                              .toText();
    ASSERT_FALSE(skull.isEmpty());
    // The exam is credited at its full 600.00 through the stored procedure, with no credit memo
    // window involved. The arguments go by position, so their order matters.
    db().call(u"RADIOLOGY..spRadio_OutCancellation_credit"_s,
              {gGtype,
               skull,
               accountstest::kVisit,
               u"XR002"_s,
               u"600.00"_s,
               slip,
               u"9001"_s,
               gRevenueID});
    auto w = openReprint();
    pick(*w, accountstest::kVisit, m_hospNum);
    w->cmdViewCharges_Click();
    // Only the standing exam is listed, so row 1 below is certain to be XR001.
    ASSERT_EQ(column(*w, frmReprint::kCode), QStringList{u"XR001"_s});
    w->grdTable->setRow(1);
    forms::test::DialogScript dialogs;
    ModalScript modals;
    const auto printAndClose = [&](frmReport &r) {
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    dialogs.expectPrint();
    modals.on<frmReport>(printAndClose);
    w->cmdPrint_Click();
    gSiteCode = u"TYV"_s;
    gRequestFormPhoto = false;
    dialogs.expectPrint();
    modals.on<frmReport>(printAndClose);
    w->cmdRequestForm_Click();
    // Files come in click order: the first is the slip, the second the request form.
    ASSERT_EQ(printer.files().size(), 2);
    const QString duplicate = testsupport::pdfText(printer.files().at(0)).simplified();
    const QString form = testsupport::pdfText(printer.files().at(1)).simplified();
    for (const QString &printed : {duplicate, form}) {
        EXPECT_TRUE(printed.contains(u"CHEST PA"_s)) << printed.toStdString();
        // The standing 450.00 contains none of these texts, so a match can come only from the
        // credited line or from the old total of 450 + 600.
        for (const QString &reversed : {u"XR002"_s, u"SKULL APL"_s, u"1,050.00"_s, u"600.00"_s}) {
            EXPECT_FALSE(printed.contains(reversed))
                << reversed.toStdString() << " in: " << printed.toStdString();
        }
    }
    // Checked on the slip alone; the wording stays "lines" even for a count of one.
    EXPECT_TRUE(duplicate.contains(u"Total (1 lines)"_s)) << duplicate.toStdString();
}

// The TEST_P cases above are only patterns; without this instantiation none of them would run.
RIS_INSTANTIATE_DB_TEST(frmReprintTest);

} // namespace
