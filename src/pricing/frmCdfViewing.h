// frmCdfViewing ("CDF"): shows the sponsor-fund figures its opener hands over,
// in money format; zeros when none were set.
#pragma once

#include "pricing/CdfDetailsWindow.h"

class frmCdfViewing : public CdfDetailsWindow
{
    Q_OBJECT
    Q_PROPERTY(double HospBill MEMBER HospBill)
    Q_PROPERTY(double TotalCDF MEMBER TotalCDF)
    Q_PROPERTY(double PaidCDF MEMBER PaidCDF)
    Q_PROPERTY(double CDFBalance MEMBER CDFBalance)
    Q_PROPERTY(double NetHospBill MEMBER NetHospBill)
public:
    explicit frmCdfViewing(QWidget *parent = nullptr);

    double HospBill = 0;
    double TotalCDF = 0;
    double PaidCDF = 0; // handed over but not shown
    double CDFBalance = 0;
    double NetHospBill = 0;

    void Form_Load() override;
};
