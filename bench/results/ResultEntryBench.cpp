// Result entry on the embedded database: opening a verified result whose RTF is
// about 200 KB (the window built, the request, patient, staff, text and the
// exam's twelve build supplies loaded),
// and saving it again as a draft (the stale check, the re-save, the request's
// status, in one transaction). The demo hospital is made in a scratch folder.
//
//   QT_QPA_PLATFORM=offscreen bench_results
#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/entry/ResultText.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The folder is declared before the connection, so it would be destroyed after it: the database
// files must outlast the connection that uses them.
struct Bench
{
    QTemporaryDir folder;
    QTemporaryDir settings;
    std::unique_ptr<db::Connection> c;
    QString requestNum;
    QString hospNum;
    // UTF-8 bytes of the RTF before escaping, so the stored column can be longer than the reported
    // rtf_kb.
    qint64 rtfSize = 0;
};

// A reading of many formatted paragraphs, about 200 KB as RTF.
QString largeResult()
{
    richtext::RichTextBox box;
    QString text;
    int paragraph = 0;
    // Counts plain characters; the markup brings the RTF up to size. At about 160 characters a
    // paragraph this gives a little over 1,000 paragraphs.
    while (text.size() < 170000) {
        text += u"FINDINGS "_s + QString::number(++paragraph)
                + u": The lungs are clear. No pleural effusion. Heart size is normal. The"
                  u" mediastinum is not widened. Bony thorax intact. Patient`s prior film"
                  u" compared.\n"_s;
    }
    box.setText(text);
    // Every third paragraph is bold, and i % 5 moves its size through 11, 14, 12, 15 and 13 points
    // for i = 0, 3, 6, 9 and 12. Neighbouring formatted paragraphs thus differ, and the reader
    // meets many format changes.
    for (int i = 0; i < paragraph; i += 3) {
        QTextCursor c(box.document()->findBlockByNumber(i));
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontFamilies({u"Times New Roman"_s});
        bold.setFontPointSize(11 + i % 5);
        c.mergeCharFormat(bold);
    }
    return box.TextRTF();
}

// Runs once, on the first call, and the order matters: the schema and demo rows come first, then
// the shared connection and section that the windows rely on, and last the chosen result is
// enlarged.
Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = db::Connection::create(u"sqlite:"_s + d->folder.path());
        {
            // The inner block ends the transaction before the connection is handed to the rest of
            // the program; the statements further down run outside it.
            db::Transaction tx(*d->c);
            database::createSchema(*d->c);
            database::fillDemoHospital(*d->c);
            tx.commit();
        }
        setAppDb(d->c.get());
        store::setRoot(d->settings.path());
        gEmployeeCode = u"1001"_s;
        StoredProcs::SetCurrentSection(*d->c, gEmployeeCode, u"XR"_s);
        // The status asked for here must match the one openResult() passes to the window.
        const auto row = d->c->first(u"SELECT RequestNum, HospNum FROM radiology.tbXRResult"
                                     u" WHERE Status = 'Y' ORDER BY RequestNum LIMIT 1"_s);
        d->requestNum = (*row)[u"RequestNum"_s].toText();
        d->hospNum = (*row)[u"HospNum"_s].toText();
        // The exam's build supplies, which the open lists on the supplies grid.
        const QString exam = d->c->scalar(u"SELECT ItemID FROM radiology.tbXRRequest"
                                          u" WHERE RequestNum = ?"_s,
                                          {d->requestNum})
                                 .toText();
        // Any supplies the demo already gave this exam are removed, so the open loads exactly the
        // twelve inserted next, S1 to S12.
        d->c->execute(u"DELETE FROM radiology.tbRadioBuildSupplies WHERE RevenueID = 'XR'"
                      u" AND ExamCode = ?"_s,
                      {exam});
        for (int i = 1; i <= 12; ++i) {
            d->c->execute(u"INSERT INTO radiology.tbRadioBuildSupplies (RevenueID, ExamCode,"
                          u" DeptID, ItemID, ItemDesc, Quantity, Location, InventoryCode)"
                          u" VALUES ('XR', ?, 'CS', ?, ?, 1, 'XR', 'CS')"_s,
                          {exam, u"S%1"_s.arg(i), u"SUPPLY %1"_s.arg(i)});
        }
        const QString rtf = largeResult();
        d->rtfSize = rtf.toUtf8().size();
        // A second box turns the RTF into plain text, so the two columns updated below hold the
        // same reading, one formatted and one not.
        richtext::RichTextBox plain;
        plain.setTextRTF(rtf);
        d->c->execute(u"UPDATE radiology.tbXRResult SET Interpretation = ?,"
                      u" InterpretationText = ? WHERE RequestNum = ?"_s,
                      {ResultText::escapeRtf(rtf), plain.Text(), d->requestNum});
        return d;
    }();
    return *b;
}

// Each call builds a new window. The properties are set before load(), and gGtype needs the
// section that bench() has set.
std::unique_ptr<frmResultEntry> openResult(Bench &b)
{
    auto w = std::make_unique<frmResultEntry>();
    w->setPropRequestnum(b.requestNum);
    w->setPropRevenueID(u"XR"_s);
    w->setPropGType(gGtype);
    w->setPropHospNum(b.hospNum);
    w->setPropRequestStatus(u"Y"_s);
    w->load();
    return w;
}

void BM_OpenResult(benchmark::State &state)
{
    Bench &b = bench();
    // The window is destroyed at the end of each pass, inside the timing, so the figure covers
    // closing as well as opening.
    for (auto _ : state) {
        auto w = openResult(b);
        benchmark::DoNotOptimize(w->LoadedResultText.size());
    }
    state.counters["rtf_kb"] = double(b.rtfSize) / 1024;
}

// The part of the open that is the rich-text box reading the stored RTF.
void BM_ReadRtfOnly(benchmark::State &state)
{
    // The query and the unescaping are done once, outside the loop. The timed part is a new box
    // and its reading of the RTF, so the gap to BM_OpenResult still includes the unescaping.
    Bench &b = bench();
    const QString rtf = ResultText::unescapeRtf(
        b.c->scalar(u"SELECT Interpretation FROM radiology.tbXRResult WHERE RequestNum = ?"_s,
                    {b.requestNum})
            .toText());
    for (auto _ : state) {
        richtext::RichTextBox box;
        box.setTextRTF(rtf);
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}

void BM_SaveDraft(benchmark::State &state)
{
    Bench &b = bench();
    // One window is saved again and again, so from the second pass on the stale check meets the
    // row this same window last wrote.
    auto w = openResult(b);
    w->SaveAsVerified = false;
    for (auto _ : state) {
        if (!w->SaveRetrieve()) {
            // A refused save would return early and look fast, so it ends the run as an error.
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the save failed");
            break;
        }
    }
}

BENCHMARK(BM_OpenResult)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfOnly)->Unit(benchmark::kMillisecond);
// Benchmarks run in the order registered by default, so the two that read the stored result come
// before the one that writes to it.
BENCHMARK(BM_SaveDraft)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
