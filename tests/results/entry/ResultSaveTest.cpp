// The result saves on both engines: which rows each save writes by status and
// command, the version of a replaced text, the refusal of a save over a result
// saved since the load, a failure at each step leaving the result as it was,
// and hostile text kept exactly.
#include "results/entry/ResultSave.h"

#include "EntryFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/ResultText.h"
#include "state/AppDb.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"

#include <QImage>
#include <QPainter>

#include <functional>

using namespace Qt::StringLiterals;
using ResultEntry::SaveRequest;

namespace {

// The procedure of that name replaced by one that fails, whatever it is passed.
std::unique_ptr<testsupport::TestProcedure> failingProcedure(const QString &name)
{
    std::vector<db::Param> params;
    for (int i = 0; i < 34; ++i) {
        params.push_back(db::optionalParam(db::textParam(u"@V"_s + QString::number(i))));
    }
    return std::make_unique<testsupport::TestProcedure>(
        name, params, [name](db::Connection &, const db::Args &) -> db::Rows {
            throw db::Error(50000, name, u"injected"_s);
        });
}

class ResultSaveTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        entrytest::standardRequest(db());
    }

    SaveRequest request(const QString &text, bool verify) const
    {
        SaveRequest r;
        r.gtype = u"1"_s;
        r.requestNum = u"XR100"_s;
        r.revenueID = u"XR"_s;
        r.examID = u"XR-CHEST"_s;
        r.hospNum = u"H100"_s;
        r.admNo = u"A100"_s;
        r.transDate = u"12/14/2026 08:30:00"_s;
        r.examination = u"CHEST PA"_s;
        r.doctorID = u"D1"_s;
        r.radioID = u"R1"_s;
        r.radTechID = u"T1"_s;
        r.resultDate = testsupport::kPinnedNow;
        r.examDate = testsupport::kPinnedNow;
        r.rtf = entrytest::SaveDefaults::rtfOf(text);
        r.plain = text;
        r.actingEmployee = u"E1"_s;
        r.saveAsVerified = verify;
        r.verifierID = verify ? u"E1"_s : QString();
        // The window typed the text.
        r.changedSinceLoad = true;
        return r;
    }

    // Saves as the window does: the first save for a request without result,
    // else a re-save from the stamp the window holds.
    ResultEntry::SaveOutcome save(const QString &text, bool verify)
    {
        SaveRequest r = request(text, verify);
        const auto stored = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s);
        if (!stored) {
            return ResultEntry::saveFirst(db(), r);
        }
        r.loadedStamp = stored->stamp;
        r.changedSinceLoad = stored->plain != text;
        return ResultEntry::saveAgain(db(), r);
    }

    db::Row row()
    {
        return *db().first(u"SELECT * FROM radiology.tbXRResult WHERE RequestNum = 'XR100'"_s);
    }
    qint64 versions()
    {
        return db()
            .scalar(
                u"SELECT COUNT(*) FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR100'"_s)
            .toInt();
    }
    QString requestStatus()
    {
        return db()
            .scalar(u"SELECT Status FROM radiology.tbXRRequest WHERE RequestNum = 'XR100'"_s)
            .toText();
    }
};

// What each save writes, by the status it starts from and the command.
TEST_P(ResultSaveTest, RowsWrittenByStatusAndCommand)
{
    struct Case
    {
        const char *name;
        QString before; // "" no result, "Y" drafted, "V" verified
        bool verify;
        QString text; // the typed text of this save
        qint64 editAfter;
        qint64 versionsAfter;
        QString status;
    };
    const Case cases[] = {
        {"draft of a new result", {}, false, u"Clear lungs."_s, 0, 0, u"Y"_s},
        {"verify of a new result", {}, true, u"Clear lungs."_s, 0, 0, u"V"_s},
        {"draft of a draft", u"Y"_s, false, u"Clear lungs. Heart normal."_s, 0, 0, u"Y"_s},
        {"verify of a draft", u"Y"_s, true, u"Clear lungs. Heart normal."_s, 1, 1, u"V"_s},
        {"verify of an unchanged draft", u"Y"_s, true, u"Clear lungs."_s, 1, 1, u"V"_s},
        {"edit of a verified result", u"V"_s, true, u"Clear lungs. Heart normal."_s, 1, 1, u"V"_s},
        {"unchanged re-verify", u"V"_s, true, u"Clear lungs."_s, 0, 0, u"V"_s},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        db().execute(u"DELETE FROM radiology.tbXrResultHistory"_s);
        if (!k.before.isEmpty()) {
            save(u"Clear lungs."_s, k.before == u"V"_s);
        }
        const auto outcome = save(k.text, k.verify);
        const auto r = row();
        EXPECT_EQ(r[u"EditCount"_s].toInt(), k.editAfter);
        EXPECT_EQ(outcome.editCount, k.editAfter);
        EXPECT_EQ(versions(), k.versionsAfter);
        EXPECT_EQ(r[u"Status"_s].toText(), k.status);
        EXPECT_EQ(requestStatus(), k.status);
        EXPECT_EQ(r[u"InterpretationText"_s].toText(), k.text);
        EXPECT_EQ(r[u"VerifyByID"_s].toText(),
                  k.verify || k.before == u"V"_s ? u"E1"_s : QString());
        if (k.versionsAfter > 0) {
            // The version holds the text the save replaced, RTF and plain.
            const auto v = db().first(u"SELECT * FROM radiology.tbXrResultHistory"_s);
            EXPECT_EQ((*v)[u"Version"_s].toInt(), 1);
            EXPECT_EQ((*v)[u"InterpretationText"_s].toText(), u"Clear lungs."_s);
            EXPECT_EQ((*v)[u"Interpretation"_s].toText(),
                      entrytest::SaveDefaults::rtfOf(u"Clear lungs."_s));
            // The re-save keeps the previous RTF beside the new one.
            EXPECT_EQ(r[u"PreInterpret"_s].toText(), (*v)[u"Interpretation"_s].toText());
        }
    }
}

// One length rule on both engines: a typed number or staff code longer than
// the result's column is refused by its caption, on the first save and on a
// re-save, and the result stays as it was. So is the verification of a
// reading of blanks only, whichever command verifies.
TEST_P(ResultSaveTest, RefusedSavesLeaveTheResultAsItWas)
{
    struct Case
    {
        const char *name;
        std::function<void(SaveRequest &)> set;
        QString refusal;
    };
    const Case cases[] = {
        {"file number",
         [](SaveRequest &r) { r.fileNo = QString(31, u'F'); },
         u"File No. takes at most 30 characters; 31 were entered."_s},
        {"cases",
         [](SaveRequest &r) { r.numCase = QString(11, u'9'); },
         u"Num Case takes at most 10 characters; 11 were entered."_s},
        {"resident",
         [](SaveRequest &r) { r.radioID2 = QString(21, u'R'); },
         u"Resident takes at most 20 characters; 21 were entered."_s},
        {"a verified reading of blanks",
         [](SaveRequest &r) {
             r.rtf = entrytest::SaveDefaults::rtfOf(u" \t "_s);
             r.plain = u" \t \n "_s;
             r.saveAsVerified = true;
             r.verifierID = u"E1"_s;
         },
         u"The result holds only blanks. Please input the result before verifying it."_s},
    };
    for (const bool first : {true, false}) {
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        if (!first) {
            save(u"Clear lungs."_s, false);
        }
        const auto before = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s);
        for (const auto &k : cases) {
            SCOPED_TRACE(std::string(k.name) + (first ? " (first save)" : " (re-save)"));
            SaveRequest r = request(u"Heart normal."_s, false);
            r.useFileNumbers = true;
            k.set(r);
            if (before) {
                r.loadedStamp = before->stamp;
            }
            try {
                first ? ResultEntry::saveFirst(db(), r) : ResultEntry::saveAgain(db(), r);
                ADD_FAILURE() << "saved";
            } catch (const db::Error &e) {
                EXPECT_EQ(e.description(), k.refusal);
            }
            const auto after = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s);
            EXPECT_EQ(after.has_value(), before.has_value());
            if (before && after) {
                EXPECT_EQ(after->stamp, before->stamp);
                EXPECT_EQ(after->plain, before->plain);
            }
        }
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioFileNumbers"_s).toInt(), 0);
}

// A re-verify of a verified result: one by another verifier, or of a window
// that changed something the save writes, replaces the verification and keeps
// the earlier one as a version with the reason; one that changes nothing keeps
// the stored verifier and verification time and writes no version.
TEST_P(ResultSaveTest, ReverifyWithTheSameWords)
{
    struct Case
    {
        const char *name;
        std::function<void(SaveRequest &)> change;
        bool replaces;
    };
    const Case cases[] = {
        {"nothing changed", [](SaveRequest &) {}, false},
        {"another verifier", [](SaveRequest &r) { r.verifierID = u"E3"_s; }, true},
        {"the same verifier in other letters", [](SaveRequest &r) { r.verifierID = u"e1"_s; }, false},
        {"a resident named in the window",
         [](SaveRequest &r) {
             r.radioID2 = u"R2"_s;
             r.changedSinceLoad = true;
         },
         true},
        {"the formatting changed in the window",
         [](SaveRequest &r) { r.changedSinceLoad = true; },
         true},
        {"the case number changed in the window",
         [](SaveRequest &r) {
             r.numCase = u"MSS-7"_s;
             r.changedSinceLoad = true;
         },
         true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        db().execute(u"DELETE FROM radiology.tbXrResultHistory"_s);
        save(u"Clear lungs."_s, true);
        const QDateTime verifiedAt = row()[u"VerifyDate"_s].toDateTime();
        db().execute(u"UPDATE radiology.tbXRResult SET VerifyDate = ?"_s, {verifiedAt.addSecs(-3600)});
        SaveRequest r = request(u"Clear lungs."_s, true);
        r.changedSinceLoad = false;
        r.reason = u"Signed by the reading doctor."_s;
        k.change(r);
        r.loadedStamp = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s)->stamp;
        const auto outcome = ResultEntry::saveAgain(db(), r);
        EXPECT_EQ(outcome.versionWritten, k.replaces);
        EXPECT_EQ(versions(), k.replaces ? 1 : 0);
        EXPECT_EQ(row()[u"EditCount"_s].toInt(), k.replaces ? 1 : 0);
        if (k.replaces) {
            const auto v = db().first(u"SELECT VerifybyID, Reason FROM radiology.tbXrResultHistory"_s);
            EXPECT_EQ((*v)[u"VerifybyID"_s].toText(), u"E1"_s);
            EXPECT_EQ((*v)[u"Reason"_s].toText(), u"Signed by the reading doctor."_s);
            EXPECT_EQ(row()[u"VerifyByID"_s].toText(), r.verifierID);
        } else {
            EXPECT_EQ(row()[u"VerifyByID"_s].toText(), u"E1"_s);
            EXPECT_EQ(row()[u"VerifyDate"_s].toDateTime(), verifiedAt.addSecs(-3600));
        }
    }
}

TEST_P(ResultSaveTest, EveryVerifiedEditKeepsItsOwnVersionWithTheReason)
{
    save(u"First reading."_s, true);
    SaveRequest r = request(u"Second reading."_s, true);
    r.loadedStamp = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s)->stamp;
    r.reason = u"Typo in the impression"_s;
    r.reasonCategory = u"1|0|0|1"_s;
    r.otherCategory = u"Late films"_s;
    ResultEntry::saveAgain(db(), r);
    save(u"Third reading."_s, true);

    const auto rows = db().select(u"SELECT Version, InterpretationText, Reason, ReasonCategory,"
                                  u" OtherCategory, VerifybyID FROM radiology.tbXrResultHistory"
                                  u" ORDER BY Version"_s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][u"InterpretationText"_s].toText(), u"First reading."_s);
    EXPECT_EQ(rows[0][u"Reason"_s].toText(), u"Typo in the impression"_s);
    EXPECT_EQ(rows[0][u"ReasonCategory"_s].toText(), u"1|0|0|1"_s);
    EXPECT_EQ(rows[0][u"OtherCategory"_s].toText(), u"Late films"_s);
    EXPECT_EQ(rows[0][u"VerifybyID"_s].toText(), u"E1"_s);
    EXPECT_EQ(rows[1][u"Version"_s].toInt(), 2);
    EXPECT_EQ(rows[1][u"InterpretationText"_s].toText(), u"Second reading."_s);
    EXPECT_EQ(row()[u"EditCount"_s].toInt(), 2);
}

// Dr. Reyes's verified reading, with Dr. Tan as resident for Dr. Santos, is
// edited with Dr. Tan as its reader for another doctor: the version of Dr.
// Reyes's text names Dr. Reyes, Dr. Tan as resident and Dr. Santos, as that text
// stood, whoever the edit names.
TEST_P(ResultSaveTest, AVersionKeepsItsReaderCoReaderAndDoctor)
{
    SaveRequest reyes = request(u"Reading of Dr. Reyes."_s, true);
    reyes.radioID2 = u"R2"_s;
    ResultEntry::saveFirst(db(), reyes);

    SaveRequest tan = request(u"Reading of Dr. Tan."_s, true);
    tan.radioID = u"R2"_s;
    tan.radioID2 = QString();
    tan.doctorID = u"D9"_s;
    tan.verifierID = u"E3"_s;
    tan.loadedStamp = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s)->stamp;
    ResultEntry::saveAgain(db(), tan);

    const auto version = db().first(u"SELECT InterpretationText, VerifybyID, RadCode, RadCode2,"
                                    u" DoctorID FROM radiology.tbXrResultHistory"_s);
    ASSERT_TRUE(version);
    EXPECT_EQ((*version)[u"InterpretationText"_s].toText(), u"Reading of Dr. Reyes."_s);
    EXPECT_EQ((*version)[u"VerifybyID"_s].toText(), u"E1"_s);
    EXPECT_EQ((*version)[u"RadCode"_s].toText(), u"R1"_s);
    EXPECT_EQ((*version)[u"RadCode2"_s].toText(), u"R2"_s);
    EXPECT_EQ((*version)[u"DoctorID"_s].toText(), u"D1"_s);
    // The viewer names the version's reader.
    EXPECT_TRUE(db().scalar(u"SELECT fn_GetDoctorsName(RadCode) FROM radiology.tbXrResultHistory"_s)
                    .toText()
                    .contains(u"Reyes"_s));
    EXPECT_EQ(row()[u"RadCode"_s].toText(), u"R2"_s);
}

// A request cancelled meanwhile (at another workstation, through the
// cancellation's procedure) takes no result: the first save and a re-save,
// draft or verification, are refused naming the request, and nothing changes.
TEST_P(ResultSaveTest, VerifyRefusesACancelledRequest)
{
    struct Case
    {
        const char *name;
        bool drafted; // a draft was saved before the cancellation
        bool verify;
    };
    const Case cases[] = {
        {"first draft", false, false},
        {"first verification", false, true},
        {"draft again", true, false},
        {"verification of the draft", true, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        db().execute(u"DELETE FROM radiology.tbXrResultHistory"_s);
        db().execute(u"DELETE FROM radiology.tbRadioDraftHistory"_s);
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X', swfin = NULL"_s);
        std::optional<qint64> stamp;
        if (k.drafted) {
            save(u"Drafted before the cancellation."_s, false);
            stamp = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s)->stamp;
        }
        db().execute(u"UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RequestNum = 'XR100'"_s);
        const QString before = requestStatus();
        SaveRequest r = request(u"Saved after the cancellation."_s, k.verify);
        r.loadedStamp = stamp;
        try {
            if (k.drafted) {
                ResultEntry::saveAgain(db(), r);
            } else {
                ResultEntry::saveFirst(db(), r);
            }
            ADD_FAILURE() << "the cancelled request took a result";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.description(),
                      u"Request XR100 has been cancelled, so its result was not saved."_s);
        }
        const auto stored = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s);
        EXPECT_EQ(stored.has_value(), k.drafted);
        if (stored) {
            EXPECT_EQ(stored->plain, u"Drafted before the cancellation."_s);
            EXPECT_FALSE(stored->verified);
        }
        EXPECT_EQ(requestStatus(), before);
        EXPECT_EQ(versions(), 0);
    }
}

// Two windows loaded the same result; the second save is refused with who saved
// it and when, and the first one's text stays.
TEST_P(ResultSaveTest, SaveOverAResultSavedSinceTheLoadIsRefused)
{
    save(u"Draft by the resident."_s, false);
    const qint64 loaded = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s)->stamp;

    SaveRequest first = request(u"Verified by the consultant."_s, true);
    first.loadedStamp = loaded;
    ResultEntry::saveAgain(db(), first);

    SaveRequest second = request(u"Edited by another."_s, false);
    second.actingEmployee = u"E2"_s;
    second.loadedStamp = loaded;
    try {
        ResultEntry::saveAgain(db(), second);
        FAIL() << "the stale save went through";
    } catch (const ResultEntry::StaleResult &e) {
        EXPECT_EQ(e.savedBy, u"E1"_s);
        EXPECT_EQ(e.savedByName, u"Ana Reyes"_s);
        EXPECT_EQ(e.savedAt, testsupport::kPinnedNow);
        EXPECT_TRUE(e.message().startsWith(u"This result was saved by Ana Reyes on "_s));
    }
    EXPECT_EQ(row()[u"InterpretationText"_s].toText(), u"Verified by the consultant."_s);
    EXPECT_EQ(versions(), 1);

    // A first save from a window that loaded the request before another saved.
    db().execute(u"DELETE FROM radiology.tbXrResultHistory"_s);
    EXPECT_THROW(ResultEntry::saveFirst(db(), request(u"Late first save"_s, false)),
                 ResultEntry::StaleResult);
    EXPECT_EQ(row()[u"InterpretationText"_s].toText(), u"Verified by the consultant."_s);
}

// A failure at each step of a verifying re-save leaves the stored result, its
// edit count, versions and file number as they were.
TEST_P(ResultSaveTest, FailureAtAnyStepLeavesTheResultAsItWas)
{
    const char16_t *steps[] = {u"RADIOLOGY..spRadio_SaveVersion",
                               u"RADIOLOGY..spRadio_SaveRetrieve",
                               u"Radiology..spRadio_UpdateFileNumber"};
    save(u"Drafted text."_s, false);
    const auto before = row();
    for (const auto *step : steps) {
        const QString name = QString::fromUtf16(step);
        SCOPED_TRACE(name.toStdString());
        const auto failing = failingProcedure(name);
        SaveRequest r = request(u"Verified text."_s, true);
        r.loadedStamp = before[u"SaveStamp"_s].toInt();
        r.useFileNumbers = true;
        r.fileNo = u"F-77"_s;
        EXPECT_THROW(ResultEntry::saveAgain(db(), r), db::Error);
        const auto after = row();
        EXPECT_EQ(after.values(), before.values());
        EXPECT_EQ(versions(), 0);
        EXPECT_EQ(requestStatus(), u"Y"_s);
    }
    // The first save: the file number, the result, the verifier columns.
    db().execute(u"DELETE FROM radiology.tbXRResult"_s);
    db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X'"_s);
    for (const auto *step :
         {u"RADIOLOGY..spRadio_FileNumUpdate", u"RADIOLOGY..spRadio_SaveResult"}) {
        const QString name = QString::fromUtf16(step);
        const auto failing = failingProcedure(name);
        SaveRequest r = request(u"Verified text."_s, true);
        r.useFileNumbers = true;
        r.fileNo = u"F-77"_s;
        EXPECT_THROW(ResultEntry::saveFirst(db(), r), db::Error);
        EXPECT_FALSE(ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s));
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioFileNumbers"_s).toInt(), 0);
        EXPECT_EQ(requestStatus(), u"X"_s);
    }
}

// Text that breaks quoted statements and naive RTF handling comes back exactly.
TEST_P(ResultSaveTest, HostileTextSavesAndReloadsIdentical)
{
    // Noise does not compress: one picture, within the page so that it is kept
    // lossless, makes the document over 2 MB.
    QImage picture(600, 600, QImage::Format_RGB32);
    quint32 seed = 2026;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    richtext::RichTextBox box;
    box.setText(u"O'Brien `quoted` {braces} back\\slash \\par '; DROP TABLE x; --\n"
                u"Ελληνικά, 日本語, emoji 🩻, ñ"_s);
    box.insertPicture(picture);
    SaveRequest r = request(QString(), false);
    r.rtf = box.TextRTF();
    r.plain = box.Text();
    ASSERT_GT(r.rtf.size(), 2 * 1024 * 1024);
    ResultEntry::saveFirst(db(), r);

    const auto stored = ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s);
    ASSERT_TRUE(stored);
    // Stored with apostrophes as back-ticks, shown with apostrophes again.
    EXPECT_EQ(stored->rtf, ResultText::escapeRtf(r.rtf));
    richtext::RichTextBox shown;
    shown.setTextRTF(ResultText::unescapeRtf(stored->rtf));
    QString expected = r.plain;
    expected.replace(u'`', u'\'');
    EXPECT_EQ(shown.Text(), expected);
    EXPECT_EQ(stored->plain, ResultText::escapePlain(r.plain));
}

TEST(ResultTextTest, ApostrophesOfTextRunsOnly)
{
    EXPECT_EQ(ResultText::escapeRtf(u"{\\rtf1 O'Brien \\'e9t\\'e9 \\\\' x}"_s),
              u"{\\rtf1 O`Brien \\'e9t\\'e9 \\\\` x}"_s);
}

RIS_INSTANTIATE_DB_TEST(ResultSaveTest);

} // namespace
