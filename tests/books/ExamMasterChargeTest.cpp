// An exam changed in the exam window, then priced where the clerks charge it:
// the out-patient, in-patient and late-charge windows (and the assessment)
// name and price the exam as the exam window saved it, and an exam made
// inactive there is no longer offered.
#include "DayOfWork.h"
#include "MainWindowFixture.h"
#include "buildfiles/frmExamBuild.h"
#include "lookups/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/store/Settings.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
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
        startAs(u"9001"_s);
        // The workstation may change exams and prices.
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"UPDATEPROCPRICE"_s, u"ISENABLED"_s, u"1"_s);
    }

    // The exam window: XR001 found by its name, edited and saved.
    void saveExam(const QString &name, const QString &rateA, bool active)
    {
        Desk desk;
        desk.answer(u"The entry has been saved."_s);
        frmExamBuild w;
        w.load();
        dayofwork::showActive(w);
        for (const QChar c : u"CHEST"_s) {
            dayofwork::key(w.txtSearch, c.unicode(), QString(c));
        }
        bool found = false;
        for (int r = 1; r < w.grdTable->Rows() && !found; ++r) {
            if (w.grdTable->TextMatrix(r, 1) == u"XR001"_s) {
                w.grdTable->setRow(r);
                found = true;
            }
        }
        ASSERT_TRUE(found) << "XR001 not listed";
        w.cmdEdit->click();
        ASSERT_EQ(w.txtExamID->Text(), u"XR001"_s) << desk.shown.join(u" | "_s).toStdString();
        w.optClass(0).setValue(true);
        w.txtExam->setText(name);
        w.txtRate[0]->setText(rateA);
        w.chkActive->setValue(active ? forms::vbChecked : forms::vbUnchecked);
        w.cmdSave->click();
        EXPECT_TRUE(desk.shown.contains(u"The entry has been saved."_s))
            << desk.shown.join(u" | "_s).toStdString();
    }

    template <class W> static Shown firstLine(W &w, int quantityCol, const QList<int> &noDoctor)
    {
        Shown s;
        s.taken = dayofwork::typeLine(w, 1, quantityCol, col::Price, u"XR"_s, u"XR001"_s, u"1"_s,
                                      {}, noDoctor);
        s.name = w.grdTable->TextMatrix(1, col::Exam).trimmed();
        s.price = w.grdTable->TextMatrix(1, col::Price);
        return s;
    }

    Shown outPatient()
    {
        Desk desk;
        desk.answer(u"was already charged with"_s).answer(u"Abandon"_s, forms::vbYes);
        auto w = std::make_unique<frmOutPatient>();
        forms::setInput(*w, u"NursingRequest"_s, false);
        forms::setInput(*w, u"IdNum"_s, u"26030001B"_s);
        w->load();
        w->txtOPDNo->setText(u"26030001B"_s);
        w->txtHospNo->setText(u"100002"_s);
        dayofwork::showActive(*w);
        return firstLine(*w, col::Quantity, {});
    }

    // An admission in a class-A room.
    Shown inPatient()
    {
        Desk desk;
        desk.answer(u"was already charged with"_s).answer(u"Abandon"_s, forms::vbYes);
        // The in-patient code search lists the matches: the clerk selects the
        // exam typed.
        desk.on(u"frmSearch"_s, [](forms::Form &f) {
            auto &s = static_cast<frmSearch &>(f);
            for (int r = 1; r < s.grdDispWindow->Rows(); ++r) {
                if (s.grdDispWindow->TextMatrix(r, 1).trimmed() == u"XR001"_s
                    || s.grdDispWindow->TextMatrix(r, 0).trimmed() == u"XR001"_s) {
                    s.grdDispWindow->setRow(r);
                    s.cmdSelect_Click();
                    return;
                }
            }
            s.unload();
        });
        auto w = std::make_unique<frmInPatient>();
        w->txtAdmNo->setText(u"2603000005"_s);
        w->txtHospNo->setText(u"100007"_s);
        w->load();
        w->txtAdmNo->setText(u"2603000005"_s);
        w->txtHospNo->setText(u"100007"_s);
        w->txtRoomNo->setText(u"101"_s);
        dayofwork::showActive(*w);
        return firstLine(*w, col::Quantity, {col::Reader, col::PF});
    }

    Shown lateCharge()
    {
        Desk desk;
        desk.answer(u"was already charged with"_s).answer(u"Abandon"_s, forms::vbYes);
        auto w = std::make_unique<frmReceivableEntry>();
        w->load();
        w->txtOPDNo->setText(u"26020005B"_s);
        w->txtAdmNo->setText(u"26020005B"_s);
        w->txtHospNo->setText(u"100002"_s);
        dayofwork::showActive(*w);
        return firstLine(*w, col::Quantity, {});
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

RIS_INSTANTIATE_DB_TEST(ExamMasterChargeTest);

} // namespace
