// clsRequestSearch: finds one request of a section from a request number or,
// when the number finds none, through the request pick list, and exposes its
// patient, slip and exam as text properties.
#pragma once

#include "platform/db/Row.h"

#include <QString>

class clsRequestSearch
{
public:
    // The section to search; set before a look-up.
    void setRevenueID(const QString &revenueId) { m_revenueId = revenueId; }
    // A search for a cancellation: only requests that may still be cancelled, and
    // a request on a paid O.R. slip is refused, found or picked.
    void setCancelMode(bool cancelMode) { m_cancelMode = cancelMode; }

    // True when the reference is a slip paid at the cashier: an O.R. number,
    // "OR" first whatever its case and blanks before it.
    static bool IsPaidORSlip(const QString &refNum);
    // Tells the user a paid slip cannot be cancelled here.
    static void RefusePaidORSlip();

    // The request of the criteria (a request number); when there is none, the
    // request the user picks in the request pick list, read again under the
    // section chosen there. True when a request was found; the properties then
    // describe the first of its rows that has a request number. False when the
    // pick list was closed without a pick, the picked request can no longer be
    // read (cancelled meanwhile), or, in cancel mode, the request is on a paid
    // O.R. slip (the user is told): the properties then stay as they were.
    // Throws db::Error.
    bool Validate(const QString &criteria);
    // Variants over other modes that gather every row found: the first row fills
    // the properties, each further row adds its request number, exam code and
    // exam to RequestNum ("|"), examid (" | ") and Exam (" / "). Throws db::Error.
    bool ValidateORNum(const QString &criteria);
    bool ValidateFileNumOR(const QString &criteria);
    bool ValidateFileNum(const QString &criteria);

    QString RequestNum() const { return m_requestNum; }
    QString RefNum() const { return m_refNum; }
    QString HospNum() const { return m_hospNum; }
    QString IdNum() const { return m_idNum; }
    QString examid() const { return m_examId; }
    QString Exam() const { return m_exam; }
    QString SectionID() const { return m_sectionId; }
    QString DoctorID() const { return m_doctorId; }
    QString Status() const { return m_status; }
    QString TransDate() const { return m_transDate; } // MM/dd/yyyy
    QString TransTime() const { return m_transTime; } // hh:mm AM/PM

private:
    struct Variant
    {
        QString exactProcedure; // normal mode; cancel mode uses the cancellation search
        QString exactMode;
        QString listProcedure;
        QString rereadMode;
    };
    bool gather(const Variant &v, const QString &criteria);
    QString procedureOf(const QString &normal) const;
    bool refusesPaidSlip(const db::Row &row) const;
    void fill(const db::Row &row);

    QString m_revenueId;
    bool m_cancelMode = false;
    QString m_requestNum;
    QString m_refNum;
    QString m_hospNum;
    QString m_idNum;
    QString m_examId;
    QString m_exam;
    QString m_sectionId;
    QString m_doctorId;
    QString m_status;
    QString m_transDate;
    QString m_transTime;
};
