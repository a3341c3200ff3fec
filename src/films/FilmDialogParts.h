// The parts the film dialogs share: the title band, the "Patient Info" and
// "File Info" frames with their placeholders and their filling from a request
// row, the "Films" frame with the exam and the count grid, and the Save and
// Close buttons.
#pragma once

#include <QString>

class QBoxLayout;
class QFormLayout;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class Row;
}

namespace forms {
class DatePicker;
class FlexGrid;
class Form;
class TextBox;
} // namespace forms

namespace films {

class FilmCellEditor;
struct FilmStock;

// The controls of the title band and the two request frames; a dialog
// inherits them so they are its own named members.
struct RequestHeader
{
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblLastName = nullptr;
    QLabel *lblFirstName = nullptr;
    QLabel *lblMiddleName = nullptr;
    QLabel *lblRequest = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblAdmission = nullptr;
};

// The controls of the "Films" frame.
struct FilmsFrame
{
    QGroupBox *frame = nullptr;
    // The exam row, for a dialog that shows more beside the exam.
    QHBoxLayout *examRow = nullptr;
    QLabel *lblExamID = nullptr;
    QLabel *lblExam = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
    FilmCellEditor *editor = nullptr;
};

// A label with its object name.
QLabel *namedLabel(QWidget *parent, const QString &name, const QString &text);
// Adds the band Shape2 with its title label Label6, marked for the colour
// scheme, and the two request frames side by side with placeholders. The file
// frame's rows are returned for a dialog that adds one.
QFormLayout *addRequestHeader(QWidget *parent, QBoxLayout *layout, const QString &title, RequestHeader &header);
// The patient's names and the request, hospital and admission numbers.
void showRequestLabels(const RequestHeader &header, const db::Row &row);
// The "Films" frame: the exam's code and name over the count grid, with the
// grid's entry box and its editor.
FilmsFrame filmsFrame(forms::Form &window);
// The radiographer's frame: the code box txtRadCode over the name lblRadTech
// and the charge slip lblChargeSlip.
QGroupBox *radTechFrame(QWidget *parent,
                        const QString &caption,
                        forms::TextBox *&code,
                        QLabel *&name,
                        QLabel *&chargeSlip);
// A frame with a date picker over a time picker, named as given.
QGroupBox *dateTimeFrame(QWidget *parent,
                         const QString &caption,
                         const QString &dateName,
                         const QString &timeName,
                         forms::DatePicker *&date,
                         forms::DatePicker *&time);
// Whether a film save may issue its stock: films the stock on hand does not
// cover are refused where the section checks stock (stock.refuseShort), as its
// supply lines are, naming the films; elsewhere the user is warned and decides
// ("Save anyway?"). The save holds the refusal again under the request's lock.
bool filmIssueApproved(const QString &requestNum, const FilmStock &stock, const QString &caption);
// "&Save" and "&Close", right-aligned, added to the layout.
void saveCloseButtons(QWidget *parent, QBoxLayout *layout, QPushButton *&save, QPushButton *&close);

} // namespace films
