// The result-printing tests' fixture: the report fixture's database, Reports
// folder and PDF printer, with a demo-like hospital (its sections' alignment and
// template rows as the demo has them), doctors, and patients' requests.
#pragma once

#include "../data/ReportTestSupport.h"
#include "results/printing/PrintInputs.h"

namespace printingtest {

struct PatientRequest
{
    QString requestNum;
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString revenueId = QStringLiteral("XR");
    bool verified = false;
};

class PrintingFixture : public reportdata::ReportFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The request and its saved result (verified by doctor D100 when asked).
    void addRequest(const PatientRequest &p);
    // The result window's values for the request, with body as its result.
    ResultPrinting::ResultWindowValues windowValues(const PatientRequest &p, const QString &body) const;
    ResultPrinting::PrintOptions options() const;
};

// A result of n numbered paragraphs, "Finding 001 of <tag>: ..." each.
QString numberedResult(int paragraphs, const QString &tag);

} // namespace printingtest
