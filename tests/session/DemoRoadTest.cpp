// The department's road on the demo hospital as the program's first start makes
// it, through the real windows: the clerk enters and saves an out-patient
// request; the radiologist finds it in the worklist, types a reading, saves a
// draft with its technologist, reopens it and verifies it by password; another
// request is verified by the simulated fingerprint reader and printed. And every
// section's pending demo request opens in result entry for each employee who
// may open the worklist.
#include "MainWindowFixture.h"
#include "data/frmReport.h"
#include "data/frmSearch.h"
#include "database/demo/DemoRights.h"
#include "platform/devices/FingerprintReader.h"
#include "platform/devices/FingerprintSimulated.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/outpatient/frmOutPatient.h"
#include "results/entry/frmResultEntry.h"
#include "results/verification/frmFingerPrintScan.h"
#include "session/ProgramWindows.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"
#include "worklist/frmStatusPatientList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The worklist's columns this test reads.
constexpr int kStatusColumn = 1;
constexpr int kRequestColumn = 16;
constexpr int kSectionColumn = 17;

class DemoRoadTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Session::registerProgramWindows();
        // The workstation reads fingers with the simulated reader, as the
        // README's demo says.
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"FINGERPRINT"_s, u"READER"_s, u"SIMULATED"_s);
        devices::setFingerprintReader(nullptr);
        // The worklist searches when told to, not as it opens.
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"0"_s);
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            closeResultWindows();
            devices::setFingerprintReader(nullptr);
        }
        MainWindowTest::TearDown();
    }

    static devices::FingerprintSimulated &reader()
    {
        return dynamic_cast<devices::FingerprintSimulated &>(devices::fingerprintReader());
    }

    // Signs the next employee in through Log-off.
    void switchTo(const QString &code)
    {
        ModalScript modal;
        modal.on(u"LoginDialog"_s, mainwindowtest::signingIn(code));
        main().cmdLogOff->click();
        ASSERT_EQ(gEmployeeCode, code);
    }

    // The worklist as the Results command opens it, every section ticked and
    // searched.
    frmStatusPatientList &worklist()
    {
        main().cmdMain_Click(0);
        auto &w = static_cast<frmStatusPatientList &>(
            forms::defaultInstance(u"frmStatusPatientList"_s, &main()));
        for (const int i : w.chkRevenues.indexes()) {
            if (!w.chkRevenues(i).property("Tag").toString().isEmpty()) {
                w.chkRevenues(i).setValue(forms::vbChecked);
            }
        }
        w.Search();
        return w;
    }

    static int rowOf(frmStatusPatientList &w, const QString &requestNum)
    {
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            if (w.grdRequest->TextMatrix(r, kRequestColumn) == requestNum) {
                return r;
            }
        }
        return -1;
    }

    // The result window the worklist opens for the request (double-click).
    frmResultEntry *openResult(frmStatusPatientList &w, const QString &requestNum)
    {
        const int row = rowOf(w, requestNum);
        EXPECT_GT(row, 0) << requestNum.toStdString() << " is not in the worklist";
        if (row <= 0) {
            return nullptr;
        }
        w.grdRequest->setRow(row);
        w.grdRequest->setRowSel(row);
        w.grdRequest_DblClick();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *entry = qobject_cast<frmResultEntry *>(top);
            if (entry && entry->isLoaded()
                && entry->property("propRequestnum").toString() == requestNum) {
                return entry;
            }
        }
        ADD_FAILURE() << "no result window for " << requestNum.toStdString();
        return nullptr;
    }

    static void closeResultWindows()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *entry = qobject_cast<frmResultEntry *>(top); entry && entry->isLoaded()) {
                entry->unload();
            }
        }
    }

    // The technologist picked from the staff list by typing part of the name.
    static void pickTechnologist(frmResultEntry &w, const QString &typed)
    {
        w.txtRadTech->setText(typed);
        w.cmdRadCode_Click();
        ASSERT_GT(w.grdDoctors->Rows(), 1) << "no technologist listed for " << typed.toStdString();
        w.grdDoctors->setRow(1);
        w.grdDoctors_DblClick();
    }

    // The section's latest pending request of the demo's week of requests:
    // today's, which the worklist lists as it opens.
    QString pendingRequestOf(const QString &section)
    {
        return db()
            .scalar(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                    u" WHERE RevenueID = ? AND Status = 'X' AND COALESCE(issupply, '0') = '0'"
                    u" ORDER BY TransDate DESC, RequestNum DESC LIMIT 1"_s,
                    {section})
            .toText();
    }

    QString resultStatus(const QString &requestNum)
    {
        return db()
            .scalar(u"SELECT COALESCE(Status, '') FROM radiology.tbRadiologyResults"
                    u" WHERE RequestNum = ?"_s,
                    {requestNum})
            .toText();
    }
};

void key(QWidget *target, int qtKey, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

// Types over the charge grid's cell under the entry box, then Enter.
void type(frmOutPatient &w, const QString &text)
{
    ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
    w.txtEntry->setText(text);
    key(w.txtEntry, Qt::Key_Return, u"\r"_s);
}

void enter(frmOutPatient &w)
{
    key(w.txtEntry, Qt::Key_Return, u"\r"_s);
}

TEST_P(DemoRoadTest, ClerkRequestIsReadDraftedVerifiedAndPrinted)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer{
        [&dir](qsizetype print) { return dir.filePath(u"print%1.pdf"_s.arg(print)); }};
    forms::test::DialogScript dialogs;
    dialogs.answerEveryPrint([](QPrinter &) { return true; });

    // The clerk charges a plain abdomen for Liza Mendoza's visit and saves.
    startAs(u"1001"_s);
    ASSERT_EQ(gEmployeeCode, u"1001"_s);
    const QString visit = u"26030001B"_s;
    bool saved = false;
    {
        ModalScript modals;
        modals.on<frmSearch>([&](frmSearch &s) {
            const int row = mainwindowtest::rowHolding(s, visit);
            ASSERT_GT(row, 0) << "the visit is not listed";
            s.grdDispWindow->setRow(row);
            s.cmdSelect->click();
        });
        modals.on<frmOutPatient>([&](frmOutPatient &w) {
            w.show();
            QApplication::setActiveWindow(&w);
            w.activate();
            EXPECT_EQ(w.txtOPDNo->text(), visit);
            type(w, u"XR"_s);
            type(w, u"XR003"_s);
            EXPECT_EQ(w.grdTable->TextMatrix(1, chargeentry::col::Exam), u"PLAIN ABDOMEN"_s);
            enter(w); // quantity 1
            enter(w); // no reader
            enter(w); // no professional fee
            w.txtDoctorID->setText(u"D2001"_s);
            w.cmdSave_Click();
            saved = !w.isLoaded();
        });
        main().cmdCharge_Click();
    }
    ASSERT_TRUE(saved);
    const QString requestNum = db().scalar(u"SELECT RequestNum FROM radiology.tbXRRequest"
                                           u" WHERE IdNum = ? AND ItemID = 'XR003'"_s,
                                           {visit})
                                   .toText();
    ASSERT_FALSE(requestNum.isEmpty());

    // The radiologist finds it in the worklist and saves a draft with the
    // technologist.
    switchTo(u"2001"_s);
    const QString reading = u"Bowel gas pattern normal. No free air."_s;
    {
        frmResultEntry *w = openResult(worklist(), requestNum);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->txtRadiologist->Text().isEmpty()); // the section's default reader
        w->txtInterpretation->setText(reading);
        w->dtpExamDate->setValue(testsupport::kPinnedNow); // the demo asks for the exam date
        pickTechnologist(*w, u"Dizon"_s);
        EXPECT_EQ(w->txtRadTechID->Text(), u"T001"_s);
        w->cmdSave->click();
        EXPECT_FALSE(w->isLoaded());
    }
    EXPECT_EQ(resultStatus(requestNum), u"Y"_s);

    // Reopened, the draft shows its technologist; Verify & Print asks the
    // radiologist's password (X-ray verifies by password) and nothing else, and
    // the result prints.
    {
        frmResultEntry *w = openResult(worklist(), requestNum);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtRadTechID->Text(), u"T001"_s);
        EXPECT_EQ(w->txtRadTech->Text().simplified(), u"Dizon, Paolo Cruz"_s);
        EXPECT_TRUE(w->txtInterpretation->Text().contains(reading));
        ModalScript modals;
        modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"2001"_s));
        modals.on<frmReport>([](frmReport &r) { // the result's preview: Print, then Close
            r.cmdPrint_Click();
            if (r.isLoaded()) {
                r.cmdClose_Click();
            }
        });
        w->cmdPrintVerify->click();
        EXPECT_FALSE(w->isLoaded());
    }
    EXPECT_EQ(resultStatus(requestNum), u"V"_s);
    ASSERT_FALSE(printer.files().isEmpty());
    const QString text = testsupport::pdfText(printer.files().last()).simplified();
    for (const QString &shown : {u"Mendoza"_s, u"PLAIN ABDOMEN"_s, reading}) {
        EXPECT_TRUE(text.contains(shown, Qt::CaseInsensitive))
            << shown.toStdString() << " not in: " << text.toStdString();
    }

    // A pending CT request is verified by the radiologist's finger on the
    // simulated reader.
    const QString ctRequest = pendingRequestOf(u"CT"_s);
    ASSERT_FALSE(ctRequest.isEmpty());
    {
        frmResultEntry *w = openResult(worklist(), ctRequest);
        ASSERT_TRUE(w);
        w->txtInterpretation->setText(u"No intracranial haemorrhage."_s);
        w->dtpExamDate->setValue(testsupport::kPinnedNow);
        pickTechnologist(*w, u"Yap"_s);
        ModalScript modals;
        modals.on<frmFingerPrintScan>(
            [](frmFingerPrintScan &) { reader().placeFinger(database::demoRadiologistFinger()); });
        w->cmdSaveVerify->click();
        EXPECT_FALSE(w->isLoaded());
    }
    EXPECT_EQ(resultStatus(ctRequest), u"V"_s);
    EXPECT_EQ(db().scalar(u"SELECT VerifyByID FROM radiology.tbCTResult WHERE RequestNum = ?"_s,
                          {ctRequest})
                  .toText(),
              u"2001"_s);
}

// Result entry opens every section's pending request from the worklist, for
// the reader of the request and for any other employee alike.
TEST_P(DemoRoadTest, EverySectionsPendingRequestOpensForEachEmployee)
{
    struct Case
    {
        const char *code;
        bool mayOpenResults;
    };
    const Case cases[] = {{"2001", true}, {"9001", true}, {"1001", false}};
    bool first = true;
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        if (first) {
            startAs(code);
            first = false;
        } else {
            switchTo(code);
        }
        EXPECT_EQ(main().cmdMain(0).isEnabled(), c.mayOpenResults);
        if (!c.mayOpenResults) {
            continue;
        }
        frmStatusPatientList &list = worklist();
        for (const QString &section :
             {u"XR"_s, u"CT"_s, u"US"_s, u"MR"_s, u"MM"_s, u"OB"_s, u"NU"_s}) {
            SCOPED_TRACE(section.toStdString());
            const QString requestNum = pendingRequestOf(section);
            ASSERT_FALSE(requestNum.isEmpty());
            const int row = rowOf(list, requestNum);
            ASSERT_GT(row, 0);
            EXPECT_EQ(list.grdRequest->TextMatrix(row, kSectionColumn), section);
            EXPECT_EQ(list.grdRequest->TextMatrix(row, kStatusColumn).trimmed(), u"X"_s);
            frmResultEntry *w = openResult(list, requestNum);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->txtTransNo->Text(), requestNum);
            w->unload();
        }
    }
}

} // namespace

RIS_INSTANTIATE_DB_TEST(DemoRoadTest);
