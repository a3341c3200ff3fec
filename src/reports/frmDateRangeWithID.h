// frmDateRangeWithID: the doctor's professional-fee report for a date range
// and a doctor code.
#pragma once

#include "reports/DateRangeDialog.h"

class QLabel;

namespace forms {
class TextBox;
}

class frmDateRangeWithID : public reports::DateRangeDialog
{
    Q_OBJECT

public:
    explicit frmDateRangeWithID(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    forms::TextBox *txtDoctorID = nullptr;

protected:
    void runCode(const QString &code, const QDate &start, const QDate &end) override;
};
