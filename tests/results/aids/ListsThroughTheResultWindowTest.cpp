// Documents with lists as word processors write them, brought into the result
// window by Open and by a paste, drafted twice and printed: every item keeps
// the number its own list text shows, in the stored reading and on paper.
#include "../../platform/richtext/ListCorpus.h"
#include "HistoryFixture.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RegionRenderer.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "results/entry/frmResultEntry.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <functional>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::PromptScript;

namespace {

class ListsThroughTheResultWindowTest : public historytest::HistoryTest
{
protected:
    // Names the staff and presses Draft; the window closes on a save.
    static void draft(frmResultEntry &w)
    {
        w.txtRadioID->setText(u"R1"_s);
        w.txtRadiologist->setText(u"Reyes, Ana L."_s);
        w.txtRadTechID->setText(u"T1"_s);
        w.txtRadTech->setText(u"Lopez, Carla"_s);
        PromptScript prompts;
        w.cmdSave->click();
        EXPECT_FALSE(w.isLoaded()) << prompts.texts().join(u" | "_s).toStdString();
    }
    QString storedReading()
    {
        return db().scalar(u"SELECT Interpretation FROM radiology.tbXRResult"
                           u" WHERE RequestNum = 'XR100'"_s)
            .toText();
    }
    // The stored reading printed on A4 pages by the result paper's renderer,
    // read back as text.
    QString printed(const QString &rtf)
    {
        richtext::Document doc;
        richtext::readRtf(rtf, doc);
        const QString path = m_dir.filePath(u"printed.pdf"_s);
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(1200);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            const QRect body(1400, 1400, 7200, 11000);
            richtext::RegionRenderer renderer(doc);
            const int length = richtext::RegionRenderer::textLength(doc);
            QPainter painter(&writer);
            for (int pos = 0, pages = 0; pos < length && pages < 50; ++pages) {
                if (pages > 0) {
                    writer.newPage();
                }
                pos = renderer.draw(painter, body, pos);
            }
        }
        QProcess p;
        p.start(u"pdftotext"_s, {path, u"-"_s});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    QTemporaryDir m_dir;
};

// Each road that brings a document into the window: Open of its file, and a
// paste of it as rich text into an empty reading.
TEST_P(ListsThroughTheResultWindowTest, RealDocumentsKeepTheirNumbersThroughTheWindowAndOnPaper)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const auto corpus = richtext::test::listCorpus();
    ASSERT_GE(corpus.size(), 6u);
    const std::pair<const char *, std::function<void(frmResultEntry &, const QString &)>> roads[] = {
        {"Open",
         [this](frmResultEntry &w, const QString &rtf) {
             const QString path = m_dir.filePath(u"document.rtf"_s);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(rtf.toLatin1());
             file.close();
             DialogScript dialogs;
             dialogs.expectOpen(path);
             w.open_Click();
         }},
        {"paste",
         [](frmResultEntry &w, const QString &rtf) {
             auto *data = new QMimeData;
             data->setData(u"text/rtf"_s, rtf.toLatin1());
             QApplication::clipboard()->setMimeData(data);
             w.txtInterpretation->setFocus();
             w.txtInterpretation->paste();
         }},
    };
    for (const auto &file : corpus) {
        const QStringList expected = richtext::test::listTextsOf(file.rtf);
        richtext::Document original;
        richtext::readRtf(file.rtf, original);
        const QStringList items = richtext::test::shownItems(original);
        for (const auto &[road, bring] : roads) {
            SCOPED_TRACE(file.name.toStdString() + " by " + road);
            db().execute(u"DELETE FROM radiology.tbXRResult WHERE RequestNum = 'XR100'"_s);
            db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X'"_s);
            {
                auto w = open(u"X"_s);
                bring(*w, file.rtf);
                richtext::Document shown;
                richtext::readRtf(w->txtInterpretation->TextRTF(), shown);
                EXPECT_EQ(richtext::test::itemNumbers(shown), expected) << "in the window";
                draft(*w);
            }
            {
                // The second draft, with a word typed at the end.
                auto w = open(u"Y"_s);
                QTextCursor c(w->txtInterpretation->document());
                c.movePosition(QTextCursor::End);
                c.insertText(u" Checked."_s);
                draft(*w);
            }
            const QString stored = storedReading();
            richtext::Document kept;
            richtext::readRtf(stored, kept);
            EXPECT_EQ(richtext::test::itemNumbers(kept), expected) << "as kept";

            // On paper each numbered item shows its number before its text (a
            // bullet is drawn, not written; the text of a table's columns is
            // read back column by column, so no order is asked of it).
            const QString paper = printed(stored);
            for (const QString &item : items) {
                if (item.startsWith(u"- "_s) || item.startsWith(u"\u2022"_s)) {
                    continue;
                }
                const QString words = item.simplified().left(24);
                EXPECT_TRUE(paper.contains(words)) << "not on paper: " << words.toStdString();
            }
        }
    }
}

RIS_INSTANTIATE_DB_TEST(ListsThroughTheResultWindowTest);

} // namespace
