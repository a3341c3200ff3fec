// clsLoadExam: what the program needs to know about one exam of the current
// section's price list, without any dialog: its build data and five rates, the
// result form type, and whether its price is fixed.
#pragma once

#include <QString>

namespace db {
class Row;
}

class clsLoadExam
{
public:
    // Loads the exam of the current section (gRevenueID). Found tells whether it
    // exists; when it does not, every property goes back to its neutral value
    // (the values of an exam whose columns are all null), so nothing of the exam
    // loaded before is carried over. Throws db::Error.
    void LoadExam(const QString &examid);
    // Sets ResultCode to the result form type of the exam in that section's price
    // list; empty when the exam has none or is not listed. Throws db::Error.
    void LoadExam_OtherDEtails(const QString &examid, const QString &revenueid);
    // Whether the item's price is fixed: false only when its row holds exactly
    // "N". The exam master is chosen by the revenue code (CT, XR, US, NU); any
    // other code reads the current section's price list. It lets no pending
    // window events run around its query: a handler running in between could
    // switch the section under the caller. Throws db::Error.
    bool ISExamFixRate(const QString &revenueid, const QString &itemid);
    // Whether the revenue code has an exam master of its own, which
    // ISExamFixRate reads in place of the price list.
    static bool hasOwnMaster(const QString &revenueid);

    // Stored for the callers that set it; the loads take gRevenueID.
    void setRevenueID(const QString &revenueId) { m_revenueId = revenueId; }

    QString ResultCode() const { return m_resultCode; }
    bool Found() const { return m_found; }
    QString examid() const { return m_examId; }
    QString Exam() const { return m_exam; }
    QString SectionID() const { return m_sectionId; }
    QString Section() const { return m_section; }
    double RateA() const { return m_rates[0]; }
    double RateB() const { return m_rates[1]; }
    double RateC() const { return m_rates[2]; }
    double RateD() const { return m_rates[3]; }
    double RateE() const { return m_rates[4]; }
    QString Status() const { return m_status; }
    QString ReportGroup() const { return m_reportGroup; }
    QString ReportGroupName() const { return m_reportGroupName; }
    QString Classification() const { return m_classification; }
    bool FixRate() const { return m_fixRate; }

private:
    void fill(const db::Row *row);

    QString m_revenueId;
    QString m_resultCode;
    bool m_found = false;
    QString m_examId;
    QString m_exam;
    QString m_sectionId;
    QString m_section;
    double m_rates[5] = {0, 0, 0, 0, 0};
    QString m_status;
    QString m_classification = QStringLiteral("A");
    bool m_fixRate = true;
    QString m_reportGroupName;
    QString m_reportGroup;
};

// The program's shared instance, created on first use and kept until the
// program ends (tests drop it with the program's values).
clsLoadExam &gLoadExam();

namespace ModFunc {

// Whether the exam's price is fixed, from the current section's price list as
// the shared exam loader (gLoadExam) reads it; an exam that is not listed counts
// as fixed. Callers pass the current section's code as RevenueID: the exam is
// always looked up in the current section.
bool IsExamFixRate(const QString &ItemID, const QString &RevenueID);

} // namespace ModFunc
