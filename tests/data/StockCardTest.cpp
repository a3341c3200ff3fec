// The stock-card argument lists of an issue and a return, position by position.
#include "data/StockCard.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kMoment(QDate(2026, 3, 9), QTime(10, 30, 15, 250));

// Position (1-based) and value; an invalid QVariant for an omitted argument.
using Expected = QList<std::pair<int, QVariant>>;

void expectPositions(const QVariantList &values, const Expected &expected)
{
    for (const auto &[position, value] : expected) {
        SCOPED_TRACE(position);
        const QVariant &got = values.at(position - 1);
        EXPECT_EQ(got.isValid(), value.isValid());
        if (value.isValid()) {
            EXPECT_EQ(got.metaType(), value.metaType());
            EXPECT_EQ(got, value);
        }
    }
}

TEST(StockCard, IssueValues)
{
    const ModFunc::StockCardLine line{u"CS"_s,
                                      u"H1"_s,
                                      u"2603001"_s,
                                      u"FLM1417"_s,
                                      u"XR-100"_s,
                                      2,
                                      0,
                                      QString(),
                                      u"LXR"_s,
                                      u"401"_s};
    const auto values = ModFunc::StockCardIssueValues(line, kMoment, u"ADMIN9"_s);
    ASSERT_EQ(values.size(), 22);
    expectPositions(values, {{1, u"H1"_s},      {2, u"2603001"_s},
                             {3, u"FLM1417"_s}, {4, QDateTime(QDate(2026, 3, 9), QTime(10, 30))},
                             {5, u"XR-100"_s},  {6, 2.0},
                             {7, qint16(0)},    {8, 0.0},
                             {9, u"ADMIN9"_s},  {10, u"PRN"_s},
                             {11, QString()},   {12, u"LXR"_s},
                             {13, QString()},   {14, u"401"_s},
                             {15, qint16(0)},   {16, u"CS"_s},
                             {17, u"CS"_s},     {18, QString()},
                             {19, QVariant()},  {20, QVariant()},
                             {21, QVariant()},  {22, u"O"_s}});
}

TEST(StockCard, ReturnValues)
{
    ModFunc::StockCardLine line{u"PH"_s,
                                u"H1"_s,
                                u"2603001B"_s,
                                u"CON100"_s,
                                u"CS-7"_s,
                                -1,
                                -1800,
                                QString(),
                                u"LCT"_s,
                                QString()};
    const auto values = ModFunc::StockCardReturnValues(line, QString(), 0, kMoment, u"E1"_s);
    ASSERT_EQ(values.size(), 31);
    Expected expected = {{4, QDateTime(QDate(2026, 3, 9), QTime(10, 30))},
                         {6, -1.0},
                         {8, -1800.0},
                         {9, u"E1"_s},
                         {16, u"PH"_s},
                         {17, u"PH"_s},
                         {18, u"*"_s},
                         {22, QString()},
                         {31, u"0"_s}};
    for (const int omitted : {19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30}) {
        expected.append({omitted, QVariant()});
    }
    expectPositions(values, expected);
    EXPECT_EQ(ModFunc::StockCardReturnValues(line, u"returned"_s, 12.5, kMoment, u"E1"_s).at(30),
              QVariant(u"12.5"_s));
}

} // namespace
