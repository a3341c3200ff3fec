// An exam changed in the exam window, then priced where the clerks charge it:
// the out-patient, in-patient and late-charge windows (and the assessment)
// name and price the exam as the exam window saved it, and an exam made
// inactive there is no longer offered.
#include "DayOfWork.h"
#include "MainWindowFixture.h"
#include "buildfiles/frmExamBuild.h"
#include "data/frmSearch.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;

namespace {

// What a charge window shows of its first line after the code is typed.
struct Shown
{
    bool taken = false;
    QString name, price;
    QString said; // the boxes the window showed
};

class ExamMasterChargeTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAsPriceKeeper();
    }

    // The exam window: XR001 found by its name, edited and saved.
    void saveExam(const QString &name, const QString &rateA, bool active)
    {
        Desk desk;
        desk.answer(u"The entry has been saved."_s);
        frmExamBuild w;
        ASSERT_TRUE(dayofwork::editExam(w, u"CHEST"_s, u"XR001"_s))
            << desk.shown.join(u" | "_s).toStdString();
        w.optClass(0).setValue(true);
        w.txtExam->setText(name);
        w.txtRate[0]->setText(rateA);
        w.chkActive->setValue(active ? forms::vbChecked : forms::vbUnchecked);
        w.cmdSave->click();
        EXPECT_TRUE(desk.shown.contains(u"The entry has been saved."_s))
            << desk.shown.join(u" | "_s).toStdString();
    }

    template <class W>
    static Shown firstLine(W &w, const QString &section, const QString &code,
                           const QList<int> &noDoctor)
    {
        Shown s;
        s.taken = dayofwork::typeLine(w, 1, col::Quantity, col::Price, section, code, u"1"_s, {},
                                      noDoctor);
        s.name = w.grdTable->TextMatrix(1, col::Exam).trimmed();
        s.price = w.grdTable->TextMatrix(1, col::Price);
        return s;
    }

    Shown outPatient(const QString &section = u"XR"_s, const QString &code = u"XR001"_s)
    {
        Desk desk;
        desk.answer(u"was already charged with"_s)
            .answer(u"Abandon"_s, forms::vbYes)
            .answer(u"Item does not exists."_s); // an exam no longer offered
        auto w = std::make_unique<frmOutPatient>();
        forms::setInput(*w, u"NursingRequest"_s, false);
        forms::setInput(*w, u"IdNum"_s, u"26030001B"_s);
        w->load();
        w->txtOPDNo->setText(u"26030001B"_s);
        w->txtHospNo->setText(u"100002"_s);
        dayofwork::showActive(*w);
        Shown s = firstLine(*w, section, code, {});
        s.said = desk.shown.join(u" | "_s);
        return s;
    }

    // An admission in its room (by default the one in a class-A room).
    Shown inPatient(const QString &section = u"XR"_s, const QString &code = u"XR001"_s,
                    const QString &admission = u"2603000005"_s,
                    const QString &hospNum = u"100007"_s, const QString &room = u"101"_s)
    {
        Desk desk;
        desk.answer(u"was already charged with"_s)
            .answer(u"Abandon"_s, forms::vbYes)
            .answer(u"Item does not exists."_s); // an exam no longer offered
        // The in-patient code search lists the matches: the clerk selects the
        // exam typed.
        desk.on(u"frmSearch"_s, [code](forms::Form &f) {
            auto &s = static_cast<frmSearch &>(f);
            for (int r = 1; r < s.grdDispWindow->Rows(); ++r) {
                if (s.grdDispWindow->TextMatrix(r, 1).trimmed() == code
                    || s.grdDispWindow->TextMatrix(r, 0).trimmed() == code) {
                    s.grdDispWindow->setRow(r);
                    s.cmdSelect_Click();
                    return;
                }
            }
            s.unload();
        });
        auto w = std::make_unique<frmInPatient>();
        w->txtAdmNo->setText(admission);
        w->txtHospNo->setText(hospNum);
        w->load();
        w->txtAdmNo->setText(admission);
        w->txtHospNo->setText(hospNum);
        w->txtRoomNo->setText(room);
        dayofwork::showActive(*w);
        Shown s = firstLine(*w, section, code, {col::Reader, col::PF});
        s.said = desk.shown.join(u" | "_s);
        return s;
    }

    Shown lateCharge(const QString &section = u"XR"_s, const QString &code = u"XR001"_s)
    {
        Desk desk;
        desk.answer(u"was already charged with"_s)
            .answer(u"Abandon"_s, forms::vbYes)
            .answer(u"Item does not exists."_s); // an exam no longer offered
        auto w = std::make_unique<frmReceivableEntry>();
        w->load();
        w->txtOPDNo->setText(u"26020005B"_s);
        w->txtAdmNo->setText(u"26020005B"_s);
        w->txtHospNo->setText(u"100002"_s);
        dayofwork::showActive(*w);
        Shown s = firstLine(*w, section, code, {});
        s.said = desk.shown.join(u" | "_s);
        return s;
    }
};

TEST_P(ExamMasterChargeTest, WhatTheExamWindowSavesIsWhatEveryChargeWindowCharges)
{
    saveExam(u"CHEST PA ERECT"_s, u"999"_s, true);
    const std::pair<const char *, std::function<Shown()>> windows[] = {
        {"out-patient", [this] { return outPatient(); }},
        {"in-patient, class A", [this] { return inPatient(); }},
        {"late charge", [this] { return lateCharge(); }},
    };
    for (const auto &[name, play] : windows) {
        SCOPED_TRACE(name);
        const Shown s = play();
        EXPECT_TRUE(s.taken);
        EXPECT_EQ(s.name, u"CHEST PA ERECT"_s);
        EXPECT_EQ(s.price, u"999.00"_s);
    }

    // Made inactive, the exam is no longer offered for a charge.
    saveExam(u"CHEST PA ERECT"_s, u"999"_s, false);
    for (const auto &[name, play] : windows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(play().taken);
    }
}

// The exam window shows an exam's default film but not the film's department:
// a save that leaves the film alone keeps it charged under X-ray supplies.
TEST_P(ExamMasterChargeTest, ASaveThatLeavesTheFilmAloneKeepsItsDepartment)
{
    const auto film = [this] {
        const auto row = db().first(u"SELECT RevenueID, FilmCode FROM radiology.tbInvDefaultFilm"
                                    u" WHERE ItemID = 'XR001' AND DepartmentID = 'XR'"_s);
        return row ? (*row)[0].toText().trimmed() + u' ' + (*row)[1].toText().trimmed()
                   : QString();
    };
    ASSERT_EQ(film(), u"XS FLM1417"_s);
    saveExam(u"CHEST PA"_s, u"450"_s, true);
    EXPECT_EQ(film(), u"XS FLM1417"_s);
}

// The shipped demo prices every one of its exams, in its own section, in every
// room class its admissions lie in at the price list's rate for that class,
// and in the out-patient and late-charge windows at the class-A rate: the exam
// master the windows price from and the price list agree.
TEST_P(ExamMasterChargeTest, EveryDemoExamIsPricedInEveryRoomClassAsThePriceListSays)
{
    struct Ward
    {
        QString idNum, hospNum, room, letter;
    };
    // The rate letter is the room's class, but an HMO member's admission takes
    // the members' rate, H.
    const Ward admissions[] = {
        {u"2603000005"_s, u"100007"_s, u"101"_s, u"A"_s},
        {u"2603000001"_s, u"100001"_s, u"201"_s, u"B"_s},
        {u"2603000006"_s, u"100008"_s, u"301"_s, u"C"_s},
        {u"2603000004"_s, u"100006"_s, u"401"_s, u"H"_s},
        {u"2603000002"_s, u"100003"_s, u"ICU-1"_s, u"H"_s},
        {u"2603000003"_s, u"100005"_s, u"PICU-1"_s, u"E"_s},
    };
    const db::Rows exams = db().select(
        u"SELECT RevenueID, ItemID FROM radiology.tbBillExamListing"
        u" WHERE COALESCE(isFreeItem, '0') = '0' AND COALESCE(isEmailCharge, '0') = '0'"
        u" ORDER BY RevenueID, ItemID"_s);
    ASSERT_GE(exams.size(), 10U);
    const auto listed = [&](const QString &section, const QString &code, const QString &letter) {
        const auto rate = db().scalar(u"SELECT Rate"_s + letter
                                          + u" FROM radiology.tbBillExamListing"
                                            u" WHERE RevenueID = ? AND ItemID = ?"_s,
                                      {section, code});
        return ris::Currency::fromText(rate.toText()).value_or(ris::Currency()).toText();
    };
    // A price as the grid shows it, read as the same plain amount.
    const auto plain = [](QString shown) {
        return ris::Currency::fromText(shown.remove(u',')).value_or(ris::Currency()).toText();
    };
    for (const db::Row &e : exams) {
        const QString section = e[u"RevenueID"_s].toText();
        const QString code = e[u"ItemID"_s].toText();
        SCOPED_TRACE(code.toStdString());
        // Charged by a clerk of the exam's own section (late charges search
        // the section's own exams).
        StoredProcs::SetCurrentSection(section);
        ASSERT_EQ(gRevenueID, section);
        const QString rateA = listed(section, code, u"A"_s);
        EXPECT_NE(rateA, u"0.00"_s);
        QList<std::pair<const char *, Shown>> windows{{"out-patient", outPatient(section, code)}};
        // Late charges look nuclear exams up among the other revenues, not in
        // the nuclear master the demo keeps them in.
        if (section != u"NU"_s) {
            windows.append({"late charge", lateCharge(section, code)});
        }
        for (const auto &[window, shown] : windows) {
            EXPECT_TRUE(shown.taken) << window << ": " << shown.said.toStdString();
            EXPECT_EQ(plain(shown.price), rateA) << window;
        }
        for (const Ward &a : admissions) {
            const Shown shown = inPatient(section, code, a.idNum, a.hospNum, a.room);
            EXPECT_TRUE(shown.taken) << "room " << a.room.toStdString() << ": "
                                     << shown.said.toStdString();
            EXPECT_EQ(plain(shown.price), listed(section, code, a.letter))
                << "room " << a.room.toStdString() << ", rate " << a.letter.toStdString();
        }
    }
}

RIS_INSTANTIATE_DB_TEST(ExamMasterChargeTest);

} // namespace
