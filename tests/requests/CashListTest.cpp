// The cash lists on the demo hospital, whose X-ray section has two receipts
// waiting: OR-1001, a walk-in's two exams, and OR-1002, an out-patient's one.
// The cash list and its pick, the cash patient listing's searches and its
// hand-overs to the out-patient window, and the paid assessment list's
// hand-over to the assessment window.
#include "CashWindowsFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "requests/cash/CashHandOver.h"
#include "requests/cash/frmAssess.h"
#include "requests/cash/frmCashCommunication.h"
#include "requests/cash/frmCashList.h"
#include "requests/cash/frmCashPatient.h"
#include "requests/cash/frmWalkIn.h"
#include "requests/outpatient/frmOutPatient.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

TEST(CashHandOver, SurnamePartOfAPaidLinesName)
{
    const std::pair<QString, QString> cases[] = {
        {u"AAA BBB, CCC"_s, u"AAA BBB"_s},
        {u"CCC DDD"_s, u"CCC"_s},
        {u"EEE"_s, u"EEE"_s},
        {QString(), QString()},
    };
    for (const auto &[name, surname] : cases) {
        EXPECT_EQ(cash::surnamePart(name), surname) << name.toStdString();
    }
}

TEST(CashHandOver, ItemCodesOfTheReceipt)
{
    const QList<std::pair<QString, QString>> rows
        = {{u"X"_s, u"A"_s}, {u" X "_s, u"B "_s}, {u"Y"_s, u"C"_s}};
    EXPECT_EQ(cash::receiptItemCodes(rows, u"X"_s), u"|A|B"_s);
    EXPECT_EQ(cash::receiptItemCodes(rows, u"Y"_s), u"|C"_s);
    EXPECT_EQ(cash::receiptItemCodes(rows, u"Z"_s), QString());
    EXPECT_EQ(cash::birthDateText(u"1978-06-15T00:00:00"_s), u"06/15/1978"_s);
    EXPECT_EQ(cash::birthDateText(u"06/15/1978"_s), u"06/15/1978"_s);
}

class CashListTest : public cashtest::CashWindowsTest
{
protected:
    static QStringList column(const forms::FlexGrid &grid, int col)
    {
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            out << grid.TextMatrix(r, col);
        }
        return out;
    }
    static QStringList lines(const frmOutPatient &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 7; ++c) {
                cells << w.grdTable->TextMatrix(r, c);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    // What the out-patient window holds when it shows: its header, its lines
    // and its request flags (cleared again when it closes).
    struct Shown
    {
        QString hospNo, opdNo, name, room, birth, gender, civil, town, orNo, caption, ageSex;
        QStringList lines;
        bool cash = false;
        bool nursing = true;
        int rows = 0;
    };
    static ModalScript::Step recording(Shown &shown)
    {
        return [&shown](forms::Form &f) {
            auto &w = static_cast<frmOutPatient &>(f);
            shown = {w.txtHospNo->text(),
                     w.txtOPDNo->text(),
                     w.txtSname->text() + u", "_s + w.txtFname->text(),
                     w.txtRoomNo->text(),
                     w.txtBirth->text(),
                     w.txtGender->text(),
                     w.txtCivil->text(),
                     w.txtTown->text(),
                     w.txtORNo->text(),
                     w.lblRequestCaption->text(),
                     w.txtAgeSex->text(),
                     lines(w),
                     w.CashRequest,
                     w.NursingRequest,
                     w.grdTable->Rows()};
            w.unload();
        };
    }
    // The cash patient listing as the cash list opens it for a paid line.
    std::unique_ptr<frmCashPatient> listing(const QString &name, const QString &orNumber)
    {
        auto w = std::make_unique<frmCashPatient>();
        w->setPatientName(name);
        w->load();
        w->txtAssessNum->setText(orNumber);
        return w;
    }
};

// The clerk double-clicks the walk-in's receipt: the listing finds the walk-in
// by the surname, Display fills the out-patient window with the patient and the
// receipt's two lines priced as paid, marked as a cash request.
TEST_P(CashListTest, PickedWalkInReceiptBecomesACashRequest)
{
    frmCashList list;
    list.load();
    EXPECT_EQ(column(*list.grdResult, 1), (QStringList{u"OR-1001"_s, u"OR-1001"_s, u"OR-1002"_s}));
    EXPECT_EQ(list.grdResult->TextMatrix(0, 1), u"O.R. Number"_s);
    EXPECT_EQ(list.grdResult->TextMatrix(1, 5), u"450.00"_s);
    Shown shown;
    ModalScript modals;
    modals.on(u"frmCashPatient"_s, [](forms::Form &f) {
        auto &w = static_cast<frmCashPatient &>(f);
        EXPECT_EQ(w.lblPatientName->text(), u"DELA CRUZ, JUAN REYES"_s);
        EXPECT_EQ(w.txtName->text(), u"DELA CRUZ"_s);
        EXPECT_EQ(w.cboSearchBy->currentText(), u"Walk In"_s);
        EXPECT_TRUE(w.cmdAddNew->isEnabled());
        EXPECT_EQ(w.txtAssessNum->text(), u"OR-1001"_s);
        EXPECT_EQ(w.txtItemID->text(), u"XR001"_s);
        EXPECT_EQ(column(*w.grdOutPatient, 1), QStringList{u"T2"_s});
        w.cmdDisplay->click();
        EXPECT_FALSE(w.isLoaded());
    });
    modals.on(u"frmOutPatient"_s, recording(shown));
    list.grdResult->setRow(1);
    list.grdResult_DblClick();
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(shown.hospNo, u"T2"_s);
    EXPECT_EQ(shown.opdNo, u"CASH"_s);
    EXPECT_EQ(shown.name, u"DELA CRUZ, JUAN"_s);
    EXPECT_EQ(shown.room, u"OPD"_s);
    EXPECT_EQ(shown.birth, u"06/15/1978"_s);
    EXPECT_EQ(shown.gender, u"Male"_s);
    EXPECT_EQ(shown.civil, u"Married"_s);
    EXPECT_EQ(shown.town, u"CALAMBA, LAGUNA"_s);
    EXPECT_EQ(shown.orNo, u"OR-1001"_s);
    EXPECT_EQ(shown.rows, 3);
    EXPECT_EQ(shown.lines,
              (QStringList{u"XR|XR001|CHEST PA|450.00|1|450.00|A"_s,
                           u"XR|XR002|SKULL APL|600.00|1|600.00|A"_s}));
    EXPECT_TRUE(shown.cash);
    EXPECT_FALSE(shown.nursing);
    const QString t = trail();
    EXPECT_TRUE(t.contains(u"Open Cash List Form;Open Cash Patient Listing; Click Display;"
                           u"Exit Cash List Form;"_s))
        << t.toStdString();
}

// A receipt's supply line reaches the out-patient window as a supply of its
// own department with the item's name, beside the exams of the section.
TEST_P(CashListTest, ReceiptsSupplyStaysASupply)
{
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName, TransDate,"
                 u" RevenueID, ItemID, Quantity, Amount, UserID, IdNum, HospNum, SectionID,"
                 u" isDoctorFee, ORNumber) VALUES ('XR501', '1', 'DELA CRUZ, JUAN REYES', ?,"
                 u" 'XS', 'FLM1417', 2, 170, '9001', 'CASH', 'T2', 'XR', '0', 'OR-1001')"_s,
                 {testsupport::kPinnedNow});
    Shown shown;
    ModalScript modals;
    modals.on(u"frmOutPatient"_s, recording(shown));
    auto w = listing(u"DELA CRUZ, JUAN REYES"_s, u"OR-1001"_s);
    w->grdOutPatient->setRow(1);
    w->cmdDisplay_Click();
    ASSERT_EQ(shown.lines.size(), 3);
    EXPECT_TRUE(shown.lines[2].startsWith(u"XS|FLM1417|X-RAY FILM 14X17|85.00|2|170.00|"_s))
        << shown.lines[2].toStdString();
    EXPECT_TRUE(shown.lines[0].startsWith(u"XR|XR001|CHEST PA|"_s));
}

// A search typed in small letters goes in capitals; a search that finds
// nothing empties the list.
TEST_P(CashListTest, CashListSearch)
{
    frmCashList list;
    list.load();
    list.txtSearch->setText(QString());
    for (const QChar ch : u"or-1002"_s) {
        int key = ch.unicode();
        list.txtSearch_KeyPress(key);
        list.txtSearch->insert(QString(QChar(key)));
    }
    EXPECT_EQ(list.txtSearch->text(), u"OR-1002"_s);
    int enter = forms::vbKeyReturn;
    list.txtSearch_KeyPress(enter);
    EXPECT_EQ(column(*list.grdResult, 2), QStringList{u"MENDOZA, LIZA RAMOS"_s});
    list.txtSearch->setText(u"NOBODY"_s);
    list.cmdSearch->click();
    EXPECT_EQ(column(*list.grdResult, 1), QStringList{QString()});
    list.cmdClose->click();
}

// Display without a usable row says so; a walk-in receipt without lines shows
// nothing and keeps the listing; "Add Walk-In Patient" searches again after a
// registration.
TEST_P(CashListTest, WalkInDisplayEdges)
{
    auto w = listing(u"NOBODY"_s, u"OR-9999"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Select a name first!"_s);
        w->cmdDisplay->click();
        EXPECT_EQ(prompts.shown().front().title, u"Outpatient Listing"_s);
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbExclamation);
    }
    w->txtName->setText(u"DELA"_s);
    w->cmdSearch->click();
    ASSERT_EQ(column(*w->grdOutPatient, 1), QStringList{u"T2"_s});
    ModalScript none;
    w->cmdDisplay->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_TRUE(none.shown().isEmpty());

    ModalScript modals;
    modals.on(u"frmWalkIn"_s, [](forms::Form &f) {
        auto &walkIn = static_cast<frmWalkIn &>(f);
        EXPECT_FALSE(walkIn.FromAssessment());
        walkIn.txtSname->setText(u"DELAROSA"_s);
        walkIn.txtBirth->setText(u"01/02/1990"_s);
        walkIn.cmdSave->click();
    });
    w->cmdAddNew->click();
    EXPECT_EQ(column(*w->grdOutPatient, 1), (QStringList{u"T2"_s, u"T4"_s}));
    w->cmdClose->click();
    EXPECT_EQ(trail().count(u"Exit Cash Patient Listing; "_s), 2);
}

// The hand-overs through the radiology search: an out-patient with and
// without receipt and lines, and an in-patient, as the window shows them.
TEST_P(CashListTest, RegisteredPatientHandOvers)
{
    struct Case
    {
        const char *name;
        QString kind, orNumber;
        bool cash;
        int rows;
        QString caption;
    };
    const Case cases[] = {
        {"out-patient with the paid line", u"Out-Patient"_s, u"OR-1002"_s, true, 2, {}},
        {"out-patient, receipt without lines", u"Out-Patient"_s, u"OR-9999"_s, false, 1, {}},
        {"out-patient, no receipt", u"Out-Patient"_s, QString(), false, -1, {}},
        {"in-patient, receipt without lines",
         u"In-Patient"_s,
         u"OR-9999"_s,
         true,
         1,
         u"In-Patient Cash Request Entry"_s},
    };
    auto &patient = gDirodovSearch->Outpatient;
    patient.Idnumber = u"26030001B"_s;
    patient.HospitalNumber = u"100002"_s;
    patient.LastName = u"Mendoza"_s;
    patient.FirstName = u"Liza"_s;
    patient.BirthDate = u"11/02/1985"_s;
    patient.Sex = u"F"_s;
    patient.CivilStatus = u""_s;
    patient.Town = u"MAKATI"_s;
    patient.Province = u"METRO MANILA"_s;
    gDirodovSearch->Inpatient.Idnumber = u"2603000006"_s;
    gDirodovSearch->Inpatient.RoomID = u"101"_s;
    gDirodovSearch->Inpatient.Sex = u"M"_s;
    gDirodovSearch->Inpatient.CivilStatus = u"X"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = listing(u"MENDOZA, LIZA"_s, c.orNumber);
        Shown shown;
        ModalScript modals;
        modals.on(u"frmOutPatient"_s, recording(shown));
        w->cboSearchBy->setListIndex(w->cboSearchBy->findText(c.kind));
        EXPECT_FALSE(w->cmdAddNew->isEnabled());
        w->cmdSearch->click();
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(shown.orNo, c.orNumber);
        EXPECT_EQ(shown.cash, c.cash);
        if (c.rows > 0) {
            EXPECT_EQ(shown.rows, c.rows);
        }
        if (c.kind == u"In-Patient"_s) {
            EXPECT_EQ(shown.caption, c.caption);
            EXPECT_EQ(shown.room, u"101"_s);
            EXPECT_EQ(shown.civil, u"Single"_s);
        } else {
            EXPECT_EQ(shown.hospNo, u"100002"_s);
            EXPECT_EQ(shown.town, u"MAKATI, METRO MANILA"_s);
            EXPECT_EQ(shown.gender, u"Female"_s);
            EXPECT_EQ(shown.civil, QString());
            EXPECT_EQ(shown.birth, u"11/02/1985"_s);
        }
    }
    EXPECT_EQ(m_patients->asked.first(), u"204|MENDOZA"_s);
    EXPECT_EQ(m_patients->asked.last(), u"205|MENDOZA"_s);
}

// The paid assessment list: either row of a receipt hands all its item codes;
// after the assessment window closes the list is as it was and processes
// another row; a search without rows keeps the list; Close writes its exit twice.
TEST_P(CashListTest, PaidAssessmentHandsTheReceiptToAssessment)
{
    frmCashCommunication w;
    w.load();
    EXPECT_EQ(w.grdListing->ColWidth(7), 0);
    w.txtSearch->setText(QString());
    w.cmdSearch->click();
    ASSERT_EQ(column(*w.grdListing, 3), (QStringList{u"OR-1001"_s, u"OR-1001"_s, u"OR-1002"_s}));
    struct Handed
    {
        QString items, orNumber, name;
        bool paid = false;
    };
    const auto handing = [](Handed &h) {
        return [&h](forms::Form &f) {
            auto &a = static_cast<frmAssess &>(f);
            h = {a.ItemID(), a.OrNumber(), a.txtSname->text(), a.Paid()};
            a.txtSname->setText(QString());
            a.unload();
        };
    };
    Handed first, second;
    ModalScript modals;
    modals.on(u"frmAssess"_s, handing(first));
    modals.on(u"frmAssess"_s, handing(second));
    w.grdListing->setRow(2);
    w.cmdProcess->click();
    w.grdListing->setRow(3);
    w.grdListing_DblClick();
    EXPECT_EQ(first.items, u"|XR001|XR002"_s);
    EXPECT_EQ(first.orNumber, u"OR-1001"_s);
    EXPECT_EQ(first.name, u"DELA CRUZ, JUAN REYES"_s);
    EXPECT_TRUE(first.paid);
    EXPECT_EQ(second.items, u"|XR003"_s);
    EXPECT_EQ(w.OrNumber(), u"OR-1002"_s);
    w.txtSearch->setText(u"NOBODY"_s);
    w.cmdSearch->click();
    EXPECT_EQ(column(*w.grdListing, 3).size(), 3);
    w.cmdClose->click();
    EXPECT_EQ(trail().count(u"Exit Cash Communication Form;"_s), 2);
}

RIS_INSTANTIATE_DB_TEST(CashListTest);

} // namespace
