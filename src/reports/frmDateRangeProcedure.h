// frmDateRangeProcedure: the radiation-oncology procedure and statistical
// reports for a date range and a procedure kind.
#pragma once

#include "reports/DateRangeDialog.h"

namespace forms {
class ComboBox;
}

class frmDateRangeProcedure : public reports::DateRangeDialog
{
    Q_OBJECT

public:
    explicit frmDateRangeProcedure(QWidget *parent = nullptr);

    void Form_Load() override;

    forms::ComboBox *cmbSearch = nullptr;

protected:
    void runCode(const QString &code, const QDate &start, const QDate &end) override;
};
