// frmPHEntry: the pharmacy request window ("Pharmacy Request Entry").
#pragma once

#include "requests/ward/frmSupplyEntry.h"

class frmPHEntry : public frmSupplyEntry
{
public:
    explicit frmPHEntry(QWidget *parent = nullptr)
        : frmSupplyEntry(SupplyPolicy::pharmacy(), parent)
    {
        setObjectName(QStringLiteral("frmPHEntry"));
    }
};
