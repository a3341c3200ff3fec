// What the tests of the result window's templates and history views share: the
// result-entry fixture of request XR100 (patient H100), with helpers that store
// templates, results of other sections and versions of a reading.
#pragma once

#include "support/TestDatabase.h"

#include <QDateTime>
#include <QString>

#include <memory>

class frmResultEntry;

namespace historytest {

class HistoryTest : public testsupport::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<frmResultEntry> open(const QString &status);
    // A stored result of XR100, drafted or verified by E1.
    void storedResult(const QString &text, bool verified);
    // A result of the patient in a section's result table.
    void resultOf(const QString &table,
                  const QString &section,
                  const QString &requestNum,
                  const QString &hospNum,
                  const QString &exam,
                  const QString &storedText,
                  const QDateTime &resultDate);
    // A version of XR100's reading in the X-ray version table.
    void version(int number,
                 const QDateTime &verified,
                 const QString &storedText,
                 const QString &reason,
                 const QString &category);
    // A template of a section.
    void templ(const QString &section,
               const QString &code,
               const QString &description,
               const QString &storedText,
               const QString &normal,
               const QString &radCode = {},
               const QString &gender = QStringLiteral("N"),
               const QString &exam = {});
    // The employee E1 belongs to department "IMG", as the sections given.
    void sectionsOfTheUser(const QStringList &revenueIDs);
    // Sections S01 to S12 (Gtype 11 to 22) of department "IMG", their results
    // in the common result table.
    void twelveMoreSections();
};

// A one-paragraph RTF whose first word is bold.
QString boldRtf(const QString &boldWord, const QString &rest);

} // namespace historytest
