// The fixture of the report runner's and report window's tests: the shared test
// database with the whole schema, on each engine, as the program's connection, a
// Reports folder of its own, scripted message boxes and modal windows, a PDF
// file as the printer and a scripted print dialog.
#pragma once

#include "platform/db/Connection.h"
#include "support/PdfPrinter.h"
#include "support/TestDatabase.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace reportdata {

class ReportFixture : public testsupport::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a template into the fixture's Reports folder ("customised/X.rpt" too).
    void writeTemplate(const QString &name, const QString &text);
    // A small template: a title line, "Page n of m", and the given lines.
    void writeSimpleTemplate(const QString &name, const QString &marker, const QString &more = {});
    // Points the runner at the program's own Reports folder (the source tree's).
    void useProgramReports();

    QString printedPdf() const { return m_dir.filePath(QStringLiteral("printed.pdf")); }
    QString printedText() const;
    bool printed() const;

    QTemporaryDir m_dir;
    QString m_reports;
    bool m_acceptPrintDialog = true;
    int m_printDialogs = 0;
    forms::test::PromptScript m_prompts;
    forms::test::DialogScript m_dialogs;
    forms::test::ModalScript m_modals;

private:
    std::optional<testsupport::ReportsFolder> m_reportsFolder;
    std::optional<testsupport::PdfPrinter> m_printer;
};

// Reading a printed PDF back.
using testsupport::pdfPageCount;
using testsupport::pdfText;
using testsupport::runTool;

} // namespace reportdata
