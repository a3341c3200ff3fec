// The demo hospital signed in as the price keeper, with what the tests of a
// charge line's dependants read back: the requests saved on an account with
// the supplies issued under each, and Save pressed until the window closes.
#pragma once

#include "LoopKeys.h"
#include "MainWindowFixture.h"
#include "platform/db/Connection.h"

#include <QMap>
#include <QString>

#include <functional>
#include <utility>

namespace linedependants {

// A film or supply and its quantity in ten-thousandths, by code.
using Issued = QMap<QString, qint64>;

class Fixture : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAsPriceKeeper();
    }

    // The requests saved on the account so far (by number: the exam), each
    // with the supplies issued under it on the stock card.
    QMap<QString, std::pair<QString, Issued>> requestsOf(const QString &account)
    {
        using namespace Qt::StringLiterals;
        QMap<QString, std::pair<QString, Issued>> out;
        for (const db::Row &r :
             db().select(u"SELECT RequestNum, ItemID FROM radiology.tbRadiologyRequests"
                         u" WHERE TRIM(IdNum) = ?"_s,
                         {account})) {
            out[r[u"RequestNum"_s].toText().trimmed()].first = r[u"ItemID"_s].toText().trimmed();
        }
        for (const db::Row &r : db().select(
                 u"SELECT RequestNum, ItemID, CAST(ROUND(Quantity * 10000) AS BIGINT) AS Units"
                 u" FROM inventory.tbInvStockCard WHERE RequestNum IS NOT NULL"_s)) {
            const QString request = r[u"RequestNum"_s].toText().trimmed();
            if (out.contains(request)) {
                out[request].second[r[u"ItemID"_s].toText().trimmed()] += r[u"Units"_s].toInt();
            }
        }
        return out;
    }

    // Save pressed by the mouse until the window closes (Esc first when a
    // refused typing is still in its box); the total shown at the last press.
    template <class W> QString saveUntilClosed(W &w, const std::function<QString()> &total)
    {
        QString shown;
        for (int presses = 0; presses < 3 && w.isVisible(); ++presses) {
            if (w.cells().unsettled()) {
                loopkeys::pressKey(w.txtEntry, Qt::Key_Escape);
            }
            shown = total();
            loopkeys::clickButton(w.cmdSave);
        }
        return shown;
    }
};

} // namespace linedependants
