// The base of the films-used and films-wasted dialogs: the request's patient,
// file and exam labels over a film grid laid out by site and section, Save and
// Close with their activity-trail texts, and the film stock of the one site
// that keeps it.
#pragma once

#include "films/FilmCounts.h"
#include "films/FilmCountsForm.h"
#include "films/FilmDialogParts.h"
#include "films/FilmsData.h"

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace db {
class Row;
}

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

namespace films {

class FilmCellEditor;

class FilmCorrectionForm : public FilmCountsForm, public RequestHeader
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum MEMBER RequestNum)
    Q_PROPERTY(bool Valid MEMBER Valid)
public:
    // What the two dialogs differ in.
    struct Texts
    {
        QString title;          // caption and title label
        QString referenceLabel; // object name of the reference label
        QString openTrail;
        QString saveTrail;
        QString exitTrail;
        QString stockKind; // "CS" films used, "CC" films wasted
    };

    FilmCorrectionForm(FilmDialog dialog, Texts texts, QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void cmdSave_Click();
    void cmdClose_Click();
    // Lays out grdTable for the site and section.
    void Init_FilmsGrid();

    QString RequestNum;
    bool Valid = false;

    QLabel *lblReference = nullptr; // lblChargeslip or lblChargeSlip
    QLabel *lblExamID = nullptr;
    QLabel *lblExam = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    FilmCellEditor *editor = nullptr;

protected:
    // The request as the dialog's query reads it; none when it is not found.
    // What the dialog's save compares (m_loaded) is read first, so that a
    // save of another desk in between is found at this one's save.
    virtual std::optional<db::Row> loadRequest() = 0;
    // After the labels are filled from the found request.
    virtual void requestLoaded(const db::Row &request) = 0;
    // Whether Save writes anything here; a dialog that would write nothing
    // offers no Save.
    virtual bool savesHere() const = 0;
    // Writes the save, in one transaction: the stock of the film rows (site
    // JUX, else none) and the dialog's own writes. The counts are those of the
    // film rows, row 1 first.
    virtual void save(const QList<int> &counts, const std::optional<FilmStock> &stock) = 0;

    const FilmLayout &layout() const { return m_layout; }
    const QString &stockKind() const { return m_texts.stockKind; }

    // What the dialog loaded of the record it saves.
    database::LoadedRecord m_loaded;

private:
    void buildLayout();
    void note(const QString &text);
    std::optional<QList<int>> rowCounts() const;
    FilmStock stockOf(const QList<int> &counts) const;
    bool stockApproved(FilmStock &stock) const;

    FilmDialog m_dialog;
    Texts m_texts;
    FilmLayout m_layout;
    bool m_found = false;
};

} // namespace films
