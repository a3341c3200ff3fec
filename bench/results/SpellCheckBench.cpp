// The spell check on the program's full word list: checking a 600-word result
// whose words are all known (target under 300 ms), the suggestions for one
// missing word from the full table (under 100 ms), and rebuilding the table from
// the full list (under 60 s).
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/richtext/RichTextBox.h"
#include "results/spelling/SpellCheckScan.h"
#include "results/spelling/SpellDictionary.h"
#include "results/spelling/WordChecker.h"
#include "results/spelling/frmSpellCheckWord.h"
#include "state/AppDb.h"
#include "support/BenchMain.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFullList = QStringLiteral(RIS_WORD_LIST_DIR "/wl.txt");

// The connection is declared after the folder its database lives in, so it would be destroyed
// before the folder is removed.
struct SpellBench
{
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> c;
    QWidget owner;
};

SpellBench &spellBench()
{
    // Built on the first call and never deleted, so the connection handed to setAppDb stays valid
    // until the program ends.
    static SpellBench *b = [] {
        auto *d = new SpellBench;
        d->c = db::Connection::create(u"sqlite:"_s + d->folder.path());
        {
            // The schema is committed before the word list is loaded into it.
            db::Transaction tx(*d->c);
            database::createSchema(*d->c);
            tx.commit();
        }
        SpellDictionary::rebuild(*d->c, kFullList, {});
        setAppDb(d->c.get());
        SpellCheck::WordChecker::instance(); // the dictionaries load once per program
        return d;
    }();
    return *b;
}

void BM_CheckKnownResult(benchmark::State &state)
{
    // Building the fixture here keeps its cost out of the timed loop.
    spellBench();
    const QString sentence = u"The lungs are clear with no pleural effusion or pneumothorax; "
                             u"the heart is normal in size and the bones show no fracture. "_s;
    QString text;
    // Spaces stand for words: the sentence has 22, trailing one included, so the loop stops after
    // 28 copies, at 616 words.
    while (text.count(u' ') < 600) {
        text += sentence;
    }
    richtext::RichTextBox box;
    frmSpellCheckWord::instance(&spellBench().owner);
    for (auto _ : state) {
        // Each pass starts from the same freshly set text, and only the scan is timed.
        state.PauseTiming();
        box.setText(text);
        state.ResumeTiming();
        SpellCheck::runScan(&box, nullptr, nullptr, {});
    }
    state.counters["words"] = double(text.count(u' '));
}
BENCHMARK(BM_CheckKnownResult)->Unit(benchmark::kMillisecond);

void BM_SuggestionsForOneWord(benchmark::State &state)
{
    auto &d = frmSpellCheckWord::instance(&spellBench().owner);
    for (auto _ : state) {
        // The word is checked first and its suggestions loaded after; both calls are timed, and
        // the counter below reads the list the last pass left.
        d.Spellcheck(u"efusion"_s);
        d.LoadSuggestions();
    }
    state.counters["same_code_words"] = double(d.lstSuggestions->count());
}
BENCHMARK(BM_SuggestionsForOneWord)->Unit(benchmark::kMillisecond);

void BM_RebuildFullList(benchmark::State &state)
{
    // The set-up has already loaded the list once, so the timed rebuild runs against a database
    // that went through one before.
    auto &b = spellBench();
    qint64 words = 0;
    for (auto _ : state) {
        words = SpellDictionary::rebuild(*b.c, kFullList, {}).added;
    }
    state.counters["words"] = double(words);
}
// One fixed iteration stops the library from repeating so long a run to steady its figure.
BENCHMARK(BM_RebuildFullList)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets};
