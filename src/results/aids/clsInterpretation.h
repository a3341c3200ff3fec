// clsInterpretation: the members of a coded-interpretation look-up, of which
// only the radiologist look-up (Validate) does anything; the interpretation
// outputs are never filled and read as empty texts.
#pragma once

#include "lookups/DoctorLookup.h"
#include "platform/db/Row.h"

#include <QString>

class clsInterpretation : public DoctorLookup
{
public:
    // True when one radiologist was found (through the pick list "Radiologists"
    // when the text is not unique); "Item does not exists." when none. Throws
    // db::Error.
    bool Validate(const QString &criteria);

    void setRevenueID(const QString &v) { m_revenueID = v; }
    // The input section is kept apart from the output section of the
    // interpretation found.
    void setSectionID(const QString &v) { m_sectionIn = v; }
    QString SectionID() const { return m_sectionOut; }
    QString Code() const { return m_code; }
    QString Description() const { return m_description; }
    QString ExamCode() const { return m_examCode; }
    QString Normal() const { return m_normal; }
    const db::Rows &result() const { return m_result; }
    QString SectionName() const { return m_sectionName; }

private:
    QString m_revenueID;
    QString m_sectionIn;
    QString m_sectionOut;
    QString m_code;
    QString m_description;
    QString m_examCode;
    QString m_normal;
    QString m_sectionName;
    db::Rows m_result;
};
