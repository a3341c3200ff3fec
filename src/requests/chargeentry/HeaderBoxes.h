// The header boxes a charge window's save and Send for Payment read, whatever
// the window names them, and the rows they make the same way for every window:
// a line's request, a supply line's stock-card issue and the patient's result
// e-mail addresses.
#pragma once

#include "requests/chargeentry/ChargeStatements.h"

#include <QString>

namespace forms {
class TextBox;
}

namespace chargeentry {

class ChargeGrid;
class EmailPanel;
class SaveWrites;

struct HeaderBoxes
{
    const forms::TextBox *hospNo = nullptr;
    const forms::TextBox *idNo = nullptr; // the visit's number: out-patient or admission
    const forms::TextBox *lastName = nullptr;
    const forms::TextBox *firstName = nullptr;
    const forms::TextBox *middleName = nullptr;
    const forms::TextBox *doctorCode = nullptr;
    const forms::TextBox *doctorName = nullptr;
    const forms::TextBox *room = nullptr;
    const forms::TextBox *reason = nullptr;
    const forms::TextBox *history = nullptr;

    // The request row a line's save writes beside its charge, before the
    // line's own fields: the current section, the boxes' patient, visit,
    // requesting doctor, room, reason and history, with the slip, the acting
    // employee and the additional information.
    ChargeStatements::RequestLong request(const QString &slip,
                                          const QString &acting,
                                          const ChargeStatements::Diagnosis &diagnosis) const;

    // "last, first middle", each trimmed.
    QString patientName() const;
};

// The boxes of a window whose controls carry the usual header names; the
// visit's number and the history box are the window's own.
template <class Window>
HeaderBoxes
headerBoxesOf(const Window &w, const forms::TextBox *idNo, const forms::TextBox *history)
{
    return {w.txtHospNo,
            idNo,
            w.txtSname,
            w.txtFname,
            w.txtMname,
            w.txtDoctorID,
            w.txtDoctor,
            w.txtRoomNo,
            w.txtReason,
            history};
}

// The patient's stored result e-mail addresses replaced by the panel's three
// (blank ones skipped), under the slip.
void saveEmailAddresses(const SaveWrites &writes,
                        const QString &hospNum,
                        const QString &slip,
                        const EmailPanel &panel);

// The stock-card issue of the supply line row, priced at amount, for the
// patient's visit in the room.
void postSupplyIssue(const SaveWrites &writes,
                     const ChargeGrid &grid,
                     int row,
                     double amount,
                     const HeaderBoxes &header,
                     const QString &slip);

// True when a coded line of the grid is an e-mail service charge.
bool emailChargeOnGrid(const ChargeGrid &grid);

} // namespace chargeentry
