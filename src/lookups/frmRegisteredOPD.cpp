// frmRegisteredOPD: the registered out-patients list.
#include "lookups/frmRegisteredOPD.h"

#include "data/DoctorLookups.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

// Lists the registered out-patients from one fixed stored procedure and returns the picked
// admission number. Form_Load starts the inherited loading, listRows supplies the rows and
// FormatGrid the headings and widths. A pick first checks the patient's old accounts, then hands
// the number over.
frmRegisteredOPD::frmRegisteredOPD(QWidget *parent)
    : RegisteredPatientList(u"frmRegisteredOPD"_s, u"Registered Outpatients "_s, parent)
{}

void frmRegisteredOPD::Form_Load()
{
    startLoad();
    LoadPatientList();
}

db::Rows
frmRegisteredOPD::listRows(const QString &current, const QString &searchBy, const QString &text)
{
    return appDb().call(u"RADIOLOGY..spGlobal_RegisteredOPD"_s,
                        {current, searchBy, text.trimmed()});
}

void frmRegisteredOPD::FormatGrid()
{
    // Each heading is paired with its width. The count of 6 is repeated in setCols and in the
    // loop, so a new column changes all three places.
    const std::pair<const char16_t *, int> columns[] = {{u"", 200},
                                                        {u"Adm #", 1000},
                                                        {u"Last Name", 2000},
                                                        {u"First Name", 2000},
                                                        {u"Middle Name", 2000},
                                                        {u"Adm. Date", 1500}};
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) {
        grdTable->setTextMatrix(0, c, QString::fromUtf16(columns[c].first));
        grdTable->setColWidth(c, columns[c].second);
    }
    cmdSelect->setEnabled(false);
}

void frmRegisteredOPD::cmdSelect_Click()
{
    const int row = grdTable->Row();
    // Row 0 is the heading, and a row without a number cannot be picked.
    if (row < 1 || grdTable->TextMatrix(row, 1).isEmpty()) {
        return;
    }
    const QString code = grdTable->TextMatrix(row, 1);
    // Runs before the number is handed over; its outcome does not stop the pick.
    ModFunc::CheckOldAccounts(code);
    pick(code);
}
