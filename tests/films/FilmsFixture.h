// The films tests' database: a hospital with the X-ray and CT sections, the
// X-ray section current, an open login session for the activity trail, and
// helpers for film master rows, requests and the stock lines posted.
#pragma once

#include "films/FilmCellEditor.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace filmstest {

// A save of films the stock on hand does not cover, by the section's stock
// check: without it the user is warned and answers, with it the save is
// refused.
struct StockWarningCase
{
    const char *name;
    const char *checks; // the section's stock check flag; null for no set-up row
    int answer;         // to the warning; 0 when none is asked
    QString message;
    bool saved;
};
inline QList<StockWarningCase> stockWarningCases(const QString &shortage)
{
    const QString warning = shortage + QStringLiteral("\r\nSave anyway?");
    return {{"no stock check: the user stops at the warning", nullptr, forms::vbNo, warning, false},
            {"no stock check: the user saves anyway", "False", forms::vbYes, warning, true},
            {"stock check: refused",
             "True",
             0,
             shortage + QStringLiteral("\r\nEnter counts the stock on hand covers."),
             false}};
}

// Types text into the count cell of a film row of a dialog, through its cell
// editor, as a user clicking the cell and typing does.
template <class W> void typeCount(W &w, int row, const QString &text)
{
    w.grdTable->setRow(row);
    w.grdTable->setCol(2);
    w.editor->grdTable_Click();
    w.txtEntry->setText(text);
}

class FilmsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(QStringLiteral("TEST"))
            .standardSection(QStringLiteral("XRAY"))
            .standardSection(QStringLiteral("CTSCAN"));
        useSection(QStringLiteral("XR"), QStringLiteral("1"), QStringLiteral("XRAY"));
        gEmployeeCode = QStringLiteral("E1");
        db().execute(QStringLiteral("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID,"
                                    " LogInDate, Remarks) VALUES ('E1', ?, '')"),
                     {db().serverDateTime()});
    }
    void TearDown() override
    {
        gRightsLogin.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // The section asks for the administrator override; the administrator
    // "A900" signs in to it (see signIn).
    void requireAdministrator()
    {
        signintest::addEmployees(db());
        gRightsLogin = makeRightsLogin();
        gLoginID = true;
    }
    static void signIn(components::LoginDialog &dialog)
    {
        signintest::signInWith(dialog, QStringLiteral("A900"), signintest::kPassword);
    }

    static void useSection(const QString &revenueID, const QString &gtype, const QString &form)
    {
        gRevenueID = revenueID;
        gGtype = gtype;
        gSectionForm = form;
    }

    void addFilm(const QString &gtype,
                 const QString &revenue,
                 const QString &code,
                 const QString &description,
                 const QString &active = QStringLiteral("1"))
    {
        db().execute(QStringLiteral("INSERT INTO radiology.tbBuildFilms (GType, Code, Description,"
                                    " Active, revenue, Used) VALUES (?, ?, ?, ?, ?, ?)"),
                     {gtype, code, description, active, revenue, active});
    }

    // An X-ray request with its stored counts (null where none is given).
    void addRequest(const QString &requestNum, const QStringList &films = {})
    {
        QVariantList values{requestNum};
        for (int k = 0; k < 8; ++k) {
            values << (k < films.size() ? QVariant(films.at(k)) : QVariant());
        }
        db().execute(QStringLiteral(
                         "INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, IdNum,"
                         " LastName, FirstName, MiddleName, ItemID, Description, RefNum, Film1,"
                         " Film2, Film3, Film4, Film5, Film6, Film7, Film8) VALUES (?, 'XR',"
                         " 'H100', 'A200', 'DELA CRUZ', 'JUAN', 'SANTOS', 'XR001', 'CHEST PA',"
                         " 'C-300', ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
    }

    QStringList storedFilms(const QString &requestNum,
                            const QString &table = QStringLiteral("radiology.tbXRRequest"))
    {
        const auto row = db().first(QStringLiteral("SELECT Film1, Film2, Film3, Film4, Film5,"
                                                   " Film6, Film7, Film8 FROM ")
                                        + table + QStringLiteral(" WHERE RequestNum = ?"),
                                    {requestNum});
        QStringList out;
        for (int k = 0; k < 8; ++k) {
            out << (*row)[k].toText();
        }
        return out;
    }

    // The stock lines as
    // "kind|kind|hosp|adm|code|ref|quantity|location|user|request|entry kind".
    QStringList stockLines()
    {
        QStringList out;
        const db::Rows rows = db().select(QStringLiteral(
            "SELECT TransType, InventoryCode, HospNum, IDNum, ItemID, RefNum, Quantity,"
            " LocationID, UserID, RequestNum, EntryKind FROM inventory.tbInvStockCard"
            " ORDER BY StockCardID"));
        for (const db::Row &r : rows) {
            QStringList fields;
            for (int i = 0; i < 11; ++i) {
                fields << (i == 6 ? QString::number(r[i].toDouble()) : r[i].toText());
            }
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // The films a request holds of one kind by the stock card, issues less
    // returns, as "code x count" for each code it holds any of, by code.
    QStringList heldFilms(const QString &requestNum, const QString &kind)
    {
        QStringList out;
        for (const db::Row &r : db().select(
                 QStringLiteral("SELECT ItemID, SUM(Quantity) FROM inventory.tbInvStockCard"
                                " WHERE RequestNum = ? AND TransType = ? GROUP BY ItemID"
                                " HAVING SUM(Quantity) <> 0 ORDER BY ItemID"),
                 {requestNum, kind})) {
            out << r[0].toText() + QStringLiteral(" x ") + QString::number(r[1].toDouble());
        }
        return out;
    }

    // A stock line posted before stock lines named their request: kind, slip,
    // film code and films, without a request number.
    void olderLine(const QString &kind, const QString &slip, const QString &code, int films)
    {
        db().execute(QStringLiteral(
                         "INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
                         " TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
                         " EntryKind) VALUES ('H100', 'A200', ?, ?, ?, ?, ?, ?, 0, '165', 'E1',"
                         " 'I')"),
                     {code, QDateTime(QDate(2025, 12, 1), QTime(8, 0)), kind, kind, slip, films});
    }

    // A CT request on the X-ray requests' slip C-300, with its film count 1.
    void addCtRequestOnSlip(const QString &requestNum, const QString &film1)
    {
        db().execute(QStringLiteral(
                         "INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, IdNum,"
                         " LastName, FirstName, MiddleName, ItemID, Description, RefNum, Film1)"
                         " VALUES (?, 'CT', 'H100', 'A200', 'DELA CRUZ', 'JUAN', 'SANTOS',"
                         " 'CT001', 'CT BRAIN', 'C-300', ?)"),
                     {requestNum, film1});
    }

    // The stock on hand of a film at the film location, set and read.
    void setOnHand(const QString &code, int films)
    {
        db().execute(QStringLiteral("DELETE FROM inventory.tbinvent WHERE ItemID = ?"), {code});
        db().execute(QStringLiteral("INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                                    " VALUES (?, '165', ?)"),
                     {code, films});
    }
    double onHand(const QString &code)
    {
        return db()
            .scalar(QStringLiteral("SELECT OnHand FROM inventory.tbinvent WHERE ItemID = ?"
                                   " AND LocationID = '165'"),
                    {code})
            .toDouble();
    }

    QString trail()
    {
        return db()
            .scalar(QStringLiteral("SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                                   " WHERE EmployeeID = 'E1'"))
            .toText();
    }

private:
    signintest::CheapHashes m_cheap;
};

} // namespace filmstest
