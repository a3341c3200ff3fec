// The result window's history views on the demo hospital: the normal templates
// of a section that keeps 500 of them listed on the panel, the previous
// results of a patient with 300 results listed, and a version of about 200 KB
// of RTF opened in the versions viewer.
//
//   QT_QPA_PLATFORM=offscreen bench_result_history
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/frmPrevious.h"
#include "results/entry/ResultText.h"
#include "results/entry/frmResultEntry.h"
#include "state/CurrentSection.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The 300 results fixture() writes and the list BM_PreviousResults300 opens share this hospital
// number; if the two differed, the list would not show those rows.
const QString kPatient = u"BENCH300"_s;

// A reading of formatted paragraphs, at least `bytes` long as RTF.
QString readingOf(qsizetype bytes)
{
    richtext::RichTextBox box;
    QString text;
    int paragraph = 0;
    // The loop measures plain text, not RTF: it stops at 85 percent of the size asked for and
    // leaves the rest to the markup. For 2,000 bytes that is 1,700 characters, for 204,800 it is
    // 174,080.
    while (text.size() < bytes * 85 / 100) {
        text += u"FINDINGS "_s + QString::number(++paragraph)
                + u": The lungs are clear. No pleural effusion. Heart size is normal. Patient`s"
                  u" prior film compared.\n"_s;
    }
    box.setText(text);
    // Blocks 0, 3, 6 and so on turn bold, so the RTF carries format changes as well as text. The
    // merge sets the weight alone and keeps the block's other formatting.
    for (int i = 0; i < paragraph; i += 3) {
        QTextCursor c(box.document()->findBlockByNumber(i));
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
    }
    // Escaped here because callers write the text straight into the Interpretation columns,
    // without the window's own save.
    return ResultText::escapeRtf(box.TextRTF());
}

struct Fixture
{
    db::Connection *c = nullptr;
    QString requestNum;
    QString hospNum;
    qint64 versionBytes = 0;
};

// Built once, by whichever benchmark calls it first, so a filtered run still finds its data. The
// object is never deleted, and references to it stay valid for the whole run.
Fixture &fixture()
{
    static Fixture *f = [] {
        auto *d = new Fixture;
        // Static, so the settings folder outlives every window the benchmarks open.
        static QTemporaryDir settings;
        store::setRoot(settings.path());
        d->c = &bench::demoHospital();
        bench::clerkAtXRay(*d->c);
        db::Connection &c = *d->c;
        // Picked before the inserts below, so none of the benchmark's own rows can be chosen; the
        // ordering makes it the same result on each run.
        const auto row = c.first(u"SELECT RequestNum, HospNum FROM radiology.tbXRResult"
                                 u" ORDER BY RequestNum LIMIT 1"_s);
        d->requestNum = (*row)[u"RequestNum"_s].toText();
        d->hospNum = (*row)[u"HospNum"_s].toText();
        db::Transaction tx(c);
        // One text serves all 500 templates, since building it takes a rich-text box and a
        // formatting pass.
        const QString templateText = readingOf(2000);
        for (int i = 0; i < 500; ++i) {
            c.execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                      u" Interpretation, Normal, RadCode, Gender) VALUES ('XR', ?, ?, ?, '1', '',"
                      u" 'N')"_s,
                      {QString(u"B"_s + QString::number(i)),
                       QString(u"BENCH NORMAL "_s + QString::number(i)),
                       templateText});
        }
        const QString reading = readingOf(2000);
        // Requests BP0 to BP299, dated one day apart from 1 January to 27 October 2025, so no two
        // share a date and sorting by date has one outcome.
        for (int i = 0; i < 300; ++i) {
            c.execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, IdNum,"
                      u" ItemCode, ResultDate, RadCode, Interpretation, Examination, Status)"
                      u" VALUES (?, 'XR', ?, 'A1', 'XR001', ?, 'D1001', ?, 'CHEST PA', 'V')"_s,
                      {QString(u"BP"_s + QString::number(i)),
                       kPatient,
                       QDateTime(QDate(2025, 1, 1).addDays(i), QTime(9, 0)),
                       reading});
        }
        // The version belongs to the demo's own request, not to kPatient, because openResult()
        // opens that request and its versions are the ones listed.
        const QString version = readingOf(200 * 1024);
        d->versionBytes = version.toUtf8().size();
        c.execute(u"INSERT INTO radiology.tbXrResultHistory (RequestNum, RevenueID, Version,"
                  u" VerifyDate, Interpretation, RadCode, Reason, ReasonCategory, VerifybyID)"
                  u" VALUES (?, 'XR', 1, ?, ?, 'D1001', 'Bench', '1|0|1|0', '1001')"_s,
                  {d->requestNum, QDateTime(QDate(2026, 1, 5), QTime(8, 0)), version});
        tx.commit();
        return d;
    }();
    return *f;
}

// Taking a Fixture means fixture() has already set the section and the rows. The properties name
// the result to open, so they are set before load().
std::unique_ptr<frmResultEntry> openResult(const Fixture &f)
{
    auto w = std::make_unique<frmResultEntry>();
    w->setPropRequestnum(f.requestNum);
    w->setPropRevenueID(u"XR"_s);
    w->setPropGType(gGtype);
    w->setPropHospNum(f.hospNum);
    w->setPropRequestStatus(u"V"_s);
    w->load();
    return w;
}

// Opening the window and choosing the option stay outside the loop, so only the listing is timed.
// The counter leaves out the heading row and shows whether the templates were really listed: an
// empty list would otherwise pass for a fast one.
void BM_NormalTemplates500(benchmark::State &state)
{
    auto w = openResult(fixture());
    w->optSex(1).setValue(true);
    for (auto _ : state) {
        w->ShowNormalTemplates();
        benchmark::DoNotOptimize(w->grdInterpretations->Rows());
    }
    state.counters["listed"] = w->grdInterpretations->Rows() - 1;
}

void BM_PreviousResults300(benchmark::State &state)
{
    // Called for its effects alone: the rows and the section must exist before the window opens.
    fixture();
    frmPrevious w;
    w.openFor(kPatient, u"Bench, Patient"_s);
    for (auto _ : state) {
        w.ShowPrevious();
        benchmark::DoNotOptimize(w.grdList->Rows());
    }
    state.counters["listed"] = w.grdList->Rows() - 1;
}

void BM_ShowVersion200KB(benchmark::State &state)
{
    const Fixture &f = fixture();
    auto w = openResult(f);
    // The versions list is opened and its first row below the heading selected once, before
    // timing, because the double-click acts on the current row.
    w->cmdView_Click();
    w->grdVersions->setRow(1);
    for (auto _ : state) {
        w->grdVersions_DblClick();
        benchmark::DoNotOptimize(w->txtPrevResult->document()->characterCount());
        // Closing the version is not timed, but it has to happen so that each double-click starts
        // from a closed viewer.
        state.PauseTiming();
        w->cmdCloseVersion_Click();
        state.ResumeTiming();
    }
    state.counters["rtf_kb"] = double(f.versionBytes) / 1024;
}

BENCHMARK(BM_NormalTemplates500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousResults300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowVersion200KB)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
