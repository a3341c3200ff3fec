// frmCSEntry: the central-supply request window ("CSS Request Entry").
#pragma once

#include "requests/ward/frmSupplyEntry.h"

class frmCSEntry : public frmSupplyEntry
{
public:
    explicit frmCSEntry(QWidget *parent = nullptr)
        : frmSupplyEntry(SupplyPolicy::centralSupplyRoom(), parent)
    {
        setObjectName(QStringLiteral("frmCSEntry"));
    }
};
