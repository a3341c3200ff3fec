// The fixture of the reports tests: the shared test database on each engine as
// the program's connection, a Reports folder of its own, the hospital, the
// current section and a signed-in employee, a recorder of what the dialog hands
// to the report runs, and scripted prompts, dialogs and modal windows.
#pragma once

#include "platform/components/ServiceComponents.h"
#include "reports/ReportRuns.h"
#include "support/PdfPrinter.h"
#include "support/TestDatabase.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <optional>

class frmDateRange;

namespace reportstest {

// One hand-over to the report runs.
struct Call
{
    QString kind{}; // load, sub, show, loadAndShow, shared, export, named, prepare
    QString path{};
    QString database{};
    QVariantList values{};
    QString caption{};
    bool viewerOption = false;
    QStringList arguments{};
    reports::NamedValues fields{};
};

class RecordingRuns : public reports::ReportRuns
{
public:
    void
    loadReport(const QString &path, const QString &database, const QVariantList &values) override;
    void loadSubreport(const QString &name,
                       const QString &database,
                       const QVariantList &values) override;
    void showReport(bool viewerOption, const QString &caption) override;
    void loadAndShowReport(const QString &database,
                           const QString &path,
                           const QString &caption,
                           bool viewerOption,
                           const QVariantList &values) override;
    void openSharedReport(const QStringList &arguments) override;
    void exportSpreadsheet(const QString &file) override;
    void showNamedReport(const QString &path,
                         const QString &database,
                         const reports::NamedValues &fields,
                         const QString &caption) override;
    void prepare(const QString &procedure, const QVariantList &arguments) override;

    QList<Call> calls;
};

// The code search: the next pick of any kind is `pick` (none when empty).
class FakeCodeSearch : public components::clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override;

    QString pick;
    QList<int> kinds;
};

class ReportsTest : public testsupport::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An empty template file (enough for the existence test).
    void touch(const QString &name);
    void writeTemplate(const QString &name, const QString &text);
    void grantRights(const QString &employee, const QString &codes);
    void radiologist(const QString &id, const QString &last, const QString &first);

    // The dialog as a launcher opens it: the code set, then loaded, with the
    // range 03/02/2026 to 03/20/2026 typed.
    std::unique_ptr<frmDateRange> dialog(const QString &code);

    QTemporaryDir m_dir;
    QString m_reports;
    RecordingRuns m_runs;
    FakeCodeSearch *m_codeSearch = nullptr;
    forms::test::PromptScript m_prompts;
    forms::test::DialogScript m_dialogs;
    forms::test::ModalScript m_modals;

private:
    std::optional<testsupport::ReportsFolder> m_reportsFolder;
};

// Picks the doctor of that code in the next pick list.
void pickDoctor(forms::test::ModalScript &modals, const QString &code);

} // namespace reportstest
