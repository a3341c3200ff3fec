// The cash windows on the demo hospital, signed in as the demo administrator in
// the X-ray section, with the code search and the radiology search answered as
// the clerk picks.
#pragma once

#include "MainWindowFixture.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

namespace cashtest {

// The address list as the clerk answers it: the address picked, or closed.
class PickingAddress : public components::clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override
    {
        asked << QString::number(kind) + u'|' + criteria;
        if (!pick) {
            return false;
        }
        AddressRecord = *pick;
        return true;
    }
    std::optional<components::codesearch::Address> pick;
    QStringList asked;
};

// The radiology search's patient list as the clerk answers it.
class PickingPatient : public components::clsRadioSearch
{
public:
    void Initialize_Classes() override {}
    bool PatientListing(const QString &criteria, int kind, bool) override
    {
        asked << QString::number(kind) + u'|' + criteria;
        return picks;
    }
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
    bool picks = true;
    QStringList asked;
};

class CashWindowsTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAs(QStringLiteral("9001"));
        auto address = std::make_unique<PickingAddress>();
        m_address = address.get();
        gCodeSearch = std::move(address);
        auto patients = std::make_unique<PickingPatient>();
        m_patients = patients.get();
        gDirodovSearch = std::move(patients);
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            gCodeSearch.reset();
            gDirodovSearch.reset();
        }
        MainWindowTest::TearDown();
    }
    QString trail()
    {
        return db()
            .scalar(QStringLiteral("SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                                   " WHERE EmployeeID = ? AND LogOutDate IS NULL"),
                    {gEmployeeCode})
            .toText();
    }
    QStringList audits(const QString &prefix)
    {
        QStringList out;
        for (const db::Row &r :
             db().select(QStringLiteral("SELECT Action FROM build_file.tbLogUserUpdate"
                                        " WHERE Action LIKE ? ORDER BY LogID"),
                         {QString(prefix + u'%')})) {
            out << r[0].toText();
        }
        return out;
    }

    PickingAddress *m_address = nullptr;
    PickingPatient *m_patients = nullptr;
};

} // namespace cashtest
