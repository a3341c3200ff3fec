// The additional-information panel that the request status monitor and the
// clinics' request-form queue share: the boxes of a patient's request-form
// diagnosis, filled from the stored diagnosis (a particular or relevant of
// "|" stands for the visit's chief complaint or brief history) and the
// patient's telephone, and saved back by hospital number.
#pragma once

#include "data/InputHelpers.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "requests/status/RequestStatusData.h"

namespace requeststatus {

// Panel: any window with the boxes txtMedia, txtEKG, txtOximeter,
// txtCreatinine, txtParticular, txtPrecaution, txtRelevant and txtContactNum.
// Boxes without a stored value keep what they hold. The contact number's box
// takes at most what its column holds, and a save refuses a longer one.
template <class Panel>
void fillAdditionalInfo(Panel &w, db::Connection &c, const QString &hospNum, const QString &idNum)
{
    ModFunc::LimitToColumns(c,
                            QStringLiteral("patient_data"),
                            QStringLiteral("tbMaster"),
                            {{w.txtContactNum, QStringLiteral("TelNum")}});
    const History h = patientHistory(c, idNum);
    if (const auto d = requestFormDiagnosis(c, hospNum)) {
        w.txtMedia->setText(d->media);
        w.txtEKG->setText(d->ekg);
        w.txtOximeter->setText(d->oximeter);
        w.txtCreatinine->setText(d->creatinine);
        w.txtParticular->setText(d->particular == QStringLiteral("|") ? h.chiefComplaint
                                                                      : d->particular);
        w.txtPrecaution->setText(d->precaution);
        w.txtRelevant->setText(d->relevant == QStringLiteral("|") ? h.briefHistory : d->relevant);
    }
    if (const auto tel = telephone(c, hospNum)) {
        w.txtContactNum->setText(*tel);
    }
}

template <class Panel> void saveAdditionalInfo(Panel &w, db::Connection &c, const QString &hospNum)
{
    database::refuseOverlongTexts(c,
                                  QStringLiteral("spRadio_RequestFormDiag"),
                                  QStringLiteral("patient_data"),
                                  QStringLiteral("tbMaster"),
                                  {{QStringLiteral("TelNum"),
                                    w.txtContactNum->Text(),
                                    QStringLiteral("Contact Number")}});
    c.call(QStringLiteral("RADIOLOGY..spRadio_RequestFormDiag"),
           {hospNum,
            w.txtMedia->Text(),
            w.txtCreatinine->Text(),
            w.txtEKG->Text(),
            w.txtOximeter->Text(),
            w.txtParticular->Text(),
            w.txtRelevant->Text(),
            w.txtPrecaution->Text(),
            w.txtContactNum->Text()});
}

} // namespace requeststatus
