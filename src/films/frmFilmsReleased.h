// frmFilmsReleased: "Films Released", the release of one request's films and
// result to the patient: when, by which radiographer, to whom and what. The
// caller sets RequestNum and shows it modally; it saves itself and hands
// nothing back.
#pragma once

#include "database/LoadedRecord.h"
#include "films/FilmDialogParts.h"
#include "films/FilmSectionForm.h"

class QFrame;
class QLabel;
class QPushButton;

namespace db {
class Row;
}

namespace forms {
class CheckBox;
class DatePicker;
class TextBox;
} // namespace forms

class frmFilmsReleased : public films::FilmSectionForm, public films::RequestHeader
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum MEMBER RequestNum)
public:
    explicit frmFilmsReleased(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void cmdSave_Click();
    void cmdClose_Click();
    void txtRadCode_KeyPress(int &KeyAscii);

    QString RequestNum;

    forms::TextBox *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;
    QLabel *lblChargeSlip = nullptr;
    forms::DatePicker *dtFilmsDate = nullptr;
    forms::DatePicker *dtFilmsTime = nullptr;
    forms::TextBox *txtReceivedBy = nullptr;
    forms::CheckBox *chkFilmResult = nullptr;
    forms::CheckBox *chkFilmOnly = nullptr;
    forms::CheckBox *chkResultOnly = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    QWidget *buildReleaseFrames();
    void showRelease(const db::Row &row);
    void showSignedInUser();
    QString signedInName();
    // True when the request holds a release this window did not show.
    bool hiddenReleaseStored();
    void note(const QString &text);

    // What the window loaded of the release, compared at its save.
    database::LoadedRecord m_loaded;
};
