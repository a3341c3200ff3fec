// frmRequestFile: the requests of one patient in the current section, second
// step of the request pick; Select hands back the request number.
#pragma once

#include "lookups/PatientFilePicker.h"

class frmRequestFile : public lookups::PatientFilePicker
{
    Q_OBJECT
public:
    explicit frmRequestFile(QWidget *parent = nullptr);

    void Form_Load() override;
};
