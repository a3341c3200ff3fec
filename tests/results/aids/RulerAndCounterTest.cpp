// The ruler's scale in each unit, its marker rules and its context menu; the
// page counter's page table over the user's setting and a real caret.
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/PageCounter.h"
#include "results/aids/asRuler1.h"
#include "support/forms/DialogScript.h"
#include "support/forms/TemporarySettings.h"

#include <QLabel>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;

namespace {

using Tick = asRuler1::Tick;

std::optional<Tick> tickAt(const QList<Tick> &ticks, float at)
{
    for (const Tick &t : ticks) {
        if (std::abs(t.at - at) < 0.01F) {
            return t;
        }
    }
    return std::nullopt;
}

// Inches on a ruler 2000 twips long: ticks every 144, half height at 720 and
// 2160, full height and 1 at 1440; the second group starts at 1584 < 2000 and
// runs to 2880.
TEST(RulerTest, InchScale)
{
    const auto ticks = asRuler1::scaleFor(1440, 2000);
    ASSERT_EQ(ticks.size(), 20);
    EXPECT_NEAR(ticks.first().at, 144, 0.01);
    EXPECT_NEAR(ticks.last().at, 2880, 0.05);
    EXPECT_EQ(tickAt(ticks, 144)->share, 0.125F);
    EXPECT_EQ(tickAt(ticks, 720)->share, 0.5F);
    EXPECT_EQ(tickAt(ticks, 1440)->share, 1.0F);
    EXPECT_EQ(tickAt(ticks, 1440)->number, 1);
    EXPECT_EQ(tickAt(ticks, 2160)->share, 0.5F);
    EXPECT_EQ(tickAt(ticks, 1584)->share, 0.125F);
    EXPECT_EQ(tickAt(ticks, 144)->number, 0);
    EXPECT_FALSE(tickAt(ticks, 0));
    // Centimetres: the major ticks at multiples of 570, numbered from 1.
    const auto cm = asRuler1::scaleFor(570, 1200);
    EXPECT_EQ(tickAt(cm, 570)->number, 1);
    EXPECT_EQ(tickAt(cm, 1140)->number, 2);
    EXPECT_EQ(tickAt(cm, 57)->share, 0.125F);
    EXPECT_EQ(tickAt(cm, 285)->share, 0.5F);
}

TEST(RulerTest, UnitsAndTheContextMenu)
{
    asRuler1 ruler;
    EXPECT_EQ(ruler.unitLength(), 570);
    const std::pair<int, int> units[]
        = {{1, 1440}, {3, 1000}, {2, forms::pixelsToTwips(100, &ruler)}, {0, 570}, {7, 570}};
    for (const auto &[mode, length] : units) {
        ruler.setRulerMode(mode);
        EXPECT_EQ(ruler.unitLength(), length) << mode;
    }
    ruler.setRulerMode(1);
    DialogScript dialogs;
    dialogs.expectPopup(u"Twip * 1000"_s);
    ruler.showContextMenu();
    EXPECT_EQ(ruler.RulerMode(), 3);
    EXPECT_EQ(ruler.unitLength(), 1000);
    dialogs.expectPopup(QString());
    ruler.showContextMenu();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ruler.mnuMode.at(i)->Checked(), i == 3) << i;
    }
    ruler.resize(forms::twipsToPixels(3000, &ruler), 20);
    const auto scale = ruler.scale();
    EXPECT_EQ(tickAt(scale, 1000)->number, 1);
    EXPECT_EQ(tickAt(scale, 2000)->number, 2);
}

TEST(RulerTest, MarkerRules)
{
    asRuler1 ruler;
    ruler.MouseMoved(300);
    EXPECT_EQ(ruler.markers(), QList<float>{300});
    ruler.MouseMoved(450);
    EXPECT_EQ(ruler.markers(), QList<float>{450});
    // The same position twice running leaves no marker.
    ruler.MouseMoved(450);
    EXPECT_TRUE(ruler.markers().isEmpty());
    ruler.MouseMoved(500);
    EXPECT_EQ(ruler.markers(), QList<float>{500});
    // A marker at 0 is never taken away by the next move.
    ruler.MouseMoved(0);
    ruler.MouseMoved(120);
    EXPECT_EQ(ruler.markers(), (QList<float>{0, 120}));
    // Changing the unit clears the surface and the marker with it.
    ruler.setRulerMode(1);
    EXPECT_TRUE(ruler.markers().isEmpty());
    EXPECT_EQ(ruler.markerPosition(), 0.0F);
    ruler.MouseMoved(200);
    EXPECT_EQ(ruler.markers(), QList<float>{200});
}

// The page of a line for a number of lines per page (the user's setting, the
// section's default, or the default in place of an unusable setting).
TEST(PageCounterTest, PageTable)
{
    forms::test::TemporarySettings settings;
    struct Case
    {
        const char *name;
        QString section;
        std::optional<QString> stored;
        int perPage;
        std::vector<std::pair<int, int>> linePages;
    };
    const Case cases[] = {
        {"34 by default",
         u"XR"_s,
         std::nullopt,
         34,
         {{0, 1}, {33, 1}, {34, 1}, {35, 2}, {68, 2}, {69, 3}, {102, 3}}},
        {"36 for RI when unset", u"RI"_s, std::nullopt, 36, {{36, 1}, {37, 2}, {72, 2}, {73, 3}}},
        {"36 for P4 when unset", u"P4"_s, std::nullopt, 36, {{36, 1}, {37, 2}}},
        {"a stored 40 for XR", u"XR"_s, u"40"_s, 40, {{40, 1}, {41, 2}, {80, 2}, {81, 3}}},
        {"a stored 40 for RI too", u"RI"_s, u"40"_s, 40, {{40, 1}, {41, 2}}},
        {"a stored 0 falls back", u"XR"_s, u"0"_s, 34, {{34, 1}, {35, 2}}},
        {"a stored 0 falls back to 36 in RI", u"RI"_s, u"0"_s, 36, {{36, 1}, {37, 2}}},
        {"text falls back", u"XR"_s, u"many"_s, 34, {{35, 2}}},
        {"beyond 16 bits falls back", u"XR"_s, u"40000"_s, 34, {{35, 2}}},
        {"a negative count falls back", u"XR"_s, u"-5"_s, 34, {{35, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            store::SaveSetting(
                u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"TOTALLINEBREAKSPERPAGE"_s, *c.stored);
        } else {
            store::DeleteSetting(
                u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"TOTALLINEBREAKSPERPAGE"_s);
        }
        const int n = ResultAids::linesPerPage(c.section);
        EXPECT_EQ(n, c.perPage);
        for (const auto &[line, page] : c.linePages) {
            EXPECT_EQ(ResultAids::pageOfLine(line, n), page) << "line " << line;
        }
    }
}

// The labels follow the caret's displayed line, counted from 0.
TEST(PageCounterTest, LabelsFollowTheCaret)
{
    forms::test::TemporarySettings settings;
    richtext::RichTextBox box;
    box.resize(600, 400);
    QStringList lines;
    for (int i = 0; i < 80; ++i) {
        lines.append(u"Line "_s + QString::number(i));
    }
    box.setText(lines.join(u'\n'));
    QLabel page(u"1"_s);
    QLabel line(u"1"_s);
    ResultAids::PageCounter counter(box, page, line, u"XR"_s);
    const std::pair<int, QString> caretPages[]
        = {{0, u"1"_s}, {34, u"1"_s}, {35, u"2"_s}, {69, u"3"_s}};
    for (const auto &[l, p] : caretPages) {
        box.setSelStart(int(box.document()->findBlockByNumber(l).position()));
        counter.Count();
        EXPECT_EQ(line.text(), QString::number(l));
        EXPECT_EQ(page.text(), p) << l;
    }
}

} // namespace
