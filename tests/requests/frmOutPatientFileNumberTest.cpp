// File numbers through the out-patient request's own Save: a clerk who presses
// "*New" and saves the request gives each patient a number of their own and
// moves the section's counter each time; a number another patient holds is
// asked about before the save, and refused inside it when the check before
// could not see the holder.
#include "FileNumberRows.h"
#include "OutPatientFixture.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

// A search component that knows no file number, as one whose list is stale.
class BlindRadioSearch : public components::clsRadioSearch
{
public:
    void Initialize_Classes() override {}
    bool PatientListing(const QString &, int, bool) override { return false; }
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
};

class frmOutPatientFileNumberTest : public outpatienttest::OutPatientTest
{
protected:
    void SetUp() override
    {
        OutPatientTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        gUseFileNumbers = true;
        db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-'"
                     u" WHERE Department = 'XR'"_s);
    }

    // The request of one exam for the visit, header filled as the opener does.
    std::unique_ptr<frmOutPatient> openRequest(const QString &visit)
    {
        const auto reg = db().first(u"SELECT HospNum FROM patient_data.tbOutPatient"
                                    u" WHERE IDNum = ?"_s,
                                    {visit});
        EXPECT_TRUE(reg.has_value());
        auto w = open(visit);
        w->txtHospNo->setText((*reg)[u"HospNum"_s].toText());
        w->txtSname->setText(u"Patient "_s + visit);
        w->txtFname->setText(u"Test"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtReason->setText(u"check-up"_s);
        auto &g = *w->grdTable;
        g.setRows(2);
        for (const auto &[c, text] : {std::pair{col::Department, u"XR"_s},
                                      std::pair{col::Code, u"XR001"_s},
                                      std::pair{col::Exam, u"CHEST PA"_s},
                                      std::pair{col::Quantity, u"1"_s},
                                      std::pair{col::Amount, u"450"_s},
                                      std::pair{col::Routine, u"Routine"_s}}) {
            g.setTextMatrix(1, c, text);
        }
        return w;
    }
};

TEST_P(frmOutPatientFileNumberTest, TwoPatientsInARowGetTwoNumbersFromNewAndSave)
{
    struct Patient
    {
        QString visit, hospNum, proposed, stored, counterAfter;
    };
    const Patient patients[] = {
        {u"26030002B"_s, u"100004"_s, u"HXR-42"_s, u"HXR-42"_s, u"42"_s}, // an HMO plan's
        {u"26030003B"_s, u"100006"_s, u"XR-43"_s, u"XR-43"_s, u"43"_s},
    };
    for (const Patient &p : patients) {
        SCOPED_TRACE(p.visit.toStdString());
        auto w = openRequest(p.visit);
        w->Frame9->CmdNewFileNo->click();
        EXPECT_EQ(w->Frame9->txtFileNumber->text(), p.proposed);
        w->cmdSave->click();
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(filenumbertest::xrNumberOf(db(), p.hospNum), p.stored);
        EXPECT_EQ(filenumbertest::xrCounter(db()), p.counterAfter);
    }
}

// Another workstation saved the proposal for its own patient between "*New"
// and this Save: this patient is given the counter's next number.
TEST_P(frmOutPatientFileNumberTest, ProposalTakenMeanwhileGivesTheNextNumber)
{
    auto w = openRequest(u"26030002B"_s);
    w->CmdNewFileNo_Click();
    ASSERT_EQ(w->Frame9->txtFileNumber->text(), u"HXR-42"_s); // an HMO plan's patient
    db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '42' WHERE Department = 'XR'"_s);
    db().call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
              {u"XR"_s, u"HXR-42"_s, u"100006"_s, u"Torres"_s, u"Elena"_s, u"Diaz"_s});
    w->cmdSave->click();
    ASSERT_FALSE(w->isLoaded());
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100004"_s), u"HXR-43"_s);
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"43"_s);
}

// A typed number another patient holds: the question comes before the save
// (No keeps the request and drops the number); when the check before cannot
// see the holder, the save refuses the number and writes nothing.
TEST_P(frmOutPatientFileNumberTest, AnotherPatientsNumberIsNeverSavedWithTheRequest)
{
    {
        auto w = openRequest(u"26030002B"_s);
        w->Frame9->txtFileNumber->setText(u"X1"_s); // the demo's number of 100001
        PromptScript prompts;
        prompts.expectContaining(u"The File Num. X1 is assigned to "_s, forms::vbNo);
        w->cmdSave->click();
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100004"_s), QString());
        EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100001"_s), u"X1"_s);
    }
    gDirodovSearch = std::make_unique<BlindRadioSearch>();
    const int requests
        = db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"_s).toInt();
    auto w = openRequest(u"26030003B"_s);
    w->Frame9->txtFileNumber->setText(u"X1"_s);
    {
        PromptScript prompts;
        prompts.expectContaining(u"The File Num. X1 is assigned to "_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(w->Frame9->txtFileNumber->text(), u"X1"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"_s).toInt(),
              requests);
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100006"_s), QString());
}

RIS_INSTANTIATE_DB_TEST(frmOutPatientFileNumberTest);

} // namespace
