// The base of the film dialogs a window of one section opens: the section they
// record under. A caller that works under a section of its own (a result
// window, of which several sections may be open at once) hands in that
// section's type, revenue code and form code; a dialog opened without them
// works under the program's current section.
#pragma once

#include "films/FilmSection.h"
#include "platform/forms/Form.h"
#include "state/CurrentSection.h"

namespace films {

class FilmSectionForm : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SectionType MEMBER SectionType)
    Q_PROPERTY(QString RevenueID MEMBER RevenueID)
    Q_PROPERTY(QString SectionForm MEMBER SectionForm)
public:
    using Form::Form;

    // Inputs; empty ones are taken from the program's current section.
    QString SectionType;
    QString RevenueID;
    QString SectionForm;

    // The section the dialog works under, as its load fixed it.
    const FilmSection &section() const { return m_section; }

protected:
    // Fixes the section from the inputs; each load runs it first.
    void takeSection()
    {
        m_section.gtype = SectionType.isEmpty() ? gGtype : SectionType;
        m_section.revenueID = RevenueID.isEmpty() ? gRevenueID : RevenueID;
        m_section.sectionForm = SectionForm.isEmpty() ? gSectionForm : SectionForm;
    }

private:
    FilmSection m_section;
};

} // namespace films
