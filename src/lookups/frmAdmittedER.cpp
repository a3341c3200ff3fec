// frmAdmittedER: emergency-room patients later admitted.
#include "lookups/frmAdmittedER.h"

#include "data/ServerClock.h"
#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds the controls and connects them, but asks the database nothing: the first query waits for
// Form_Load, which sets the dates that Search reads.
frmAdmittedER::frmAdmittedER(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmAdmittedER"_s);
    setCaption(u"Admitted ER Patients"_s);

    Shape2 = lookups::addBand(this, Label6, u"ER Patients Later Admitted"_s);

    txtCriteria = new forms::TextBox(this);
    txtCriteria->setObjectName(u"txtCriteria"_s);
    dtStart = new forms::DatePicker(this);
    dtStart->setObjectName(u"dtStart"_s);
    dtEnd = new forms::DatePicker(this);
    dtEnd->setObjectName(u"dtEnd"_s);
    cmdSearch = new QPushButton(u"SEARCH"_s, this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    // clang-format off
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(u"Search Criteria Format: Lastname, Firstname M."_s, this), 0, 0, 1, 4);
    fields->addWidget(txtCriteria, 1, 0, 1, 4);
    fields->addWidget(new QLabel(u"Start Date : "_s, this), 2, 0); fields->addWidget(dtStart, 2, 1);
    fields->addWidget(new QLabel(u"End Date : "_s, this), 2, 2);   fields->addWidget(dtEnd, 2, 3);
    fields->addWidget(cmdSearch, 2, 4);
    // clang-format on

    lvwRequest = new forms::ListView(this);
    lvwRequest->setObjectName(u"lvwRequest"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(fields);
    layout->addWidget(lvwRequest, 1);
    resize(forms::twipsToPixels(15000, this), forms::twipsToPixels(7000, this));

    on(cmdSearch, &QPushButton::clicked, &frmAdmittedER::cmdSearch_Click);
    on(txtCriteria, &forms::TextBox::KeyPress, &frmAdmittedER::txtCriteria_KeyPress);
    // Enter in a date picker searches too.
    dtStart->installEventFilter(this);
    // The pickers report Enter through eventFilter, whereas the text box has its own KeyPress
    // signal.
    dtEnd->installEventFilter(this);
}

// Returning true for either Enter key, main or keypad, stops the event there, so the picker never
// handles it itself. All other events, and those of other watched objects, go on to the base
// class.
bool frmAdmittedER::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == dtStart || watched == dtEnd) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runHandler([this] { Search(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmAdmittedER::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    // The range starts as the server's current day, not the workstation's, so a wrong local clock
    // does not shift the first list. Both dates must be set before Search, which reads them from
    // the pickers.
    const QDate today = StoredProcs::GetServerDateTime().date();
    dtStart->setDate(today);
    dtEnd->setDate(today);
    Search();
}

void frmAdmittedER::cmdSearch_Click()
{
    Search();
}

void frmAdmittedER::txtCriteria_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // KeyAscii is passed by reference; zero swallows the Enter once it has started the search.
        KeyAscii = 0;
        Search();
    }
}

// Queries first and rebuilds the list afterwards: when the call throws, the columns and rows shown
// so far are left as they were.
void frmAdmittedER::Search()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt keeps override cursors on a stack, so each set needs one restore. The guard does it on
    // every way out, an exception included.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Both bounds are sent as midnight of the chosen day, so no time of day held by a picker
    // reaches the procedure. With unified sections an empty string takes the place of the section.
    const db::Rows rows = appDb().call(u"Radiology..Radio_CheckAdmittedER"_s,
                                       {txtCriteria->Text(),
                                        dtStart->Value().date().startOfDay(),
                                        dtEnd->Value().date().startOfDay(),
                                        gUnifiedSections ? QString() : gRevenueID});
    lvwRequest->clearColumns();
    // The order is tied to the fields array below: column 0 is the patient name, added by itself,
    // and column i + 1 shows fields[i].
    const std::pair<const char16_t *, int> columns[] = {{u"Patient", 3000},
                                                        {u"ID #", 900},
                                                        {u"ER Number", 1500},
                                                        {u"Description", 3000},
                                                        {u"Req. Date", 1000},
                                                        {u"Amount", 900},
                                                        {u"Req. Doctor", 2000},
                                                        {u"Admission Date", 900},
                                                        {u"Room", 750},
                                                        {u"Stat", 850}};
    for (const auto &[caption, width] : columns) {
        lvwRequest->addColumn(QString::fromUtf16(caption), width);
    }
    lvwRequest->Clear();
    // AdmissionNum, at index 0, lands in column 1 under "ID #", and Stat, at index 8, in column 9.
    // A new column needs an entry in both arrays and a higher bound in the inner loop.
    const QString fields[] = {u"AdmissionNum"_s,
                              u"ERNum"_s,
                              u"ItemDesc"_s,
                              u"DateRequest"_s,
                              u"Amount"_s,
                              u"DRName"_s,
                              u"AdmDate"_s,
                              u"RoomID"_s,
                              u"Stat"_s};
    for (const db::Row &row : rows) {
        // Add returns the index of the new item, which the sub-items below need to reach the same
        // line.
        const int item = lvwRequest->Add(row[u"PatientName"_s].toText());
        for (int i = 0; i < 9; ++i) {
            const db::Value &value = row[fields[i]];
            QString text = value.toText();
            if (fields[i] == u"Amount"_s && !value.isNull()) {
                // Two decimals without thousands separators: 1250.5 shows as 1250.50. A null
                // amount skips this and keeps its toText() form, so it is not shown as 0.00.
                text = QString::number(value.toDouble(), 'f', 2);
            } else if ((fields[i] == u"DateRequest"_s || fields[i] == u"AdmDate"_s)
                       && !value.isNull()) {
                // Drops the time of day: 5 March 2024 14:30 shows as 03/05/2024. Null dates never
                // get here.
                text = value.toDateTime().date().toString(u"MM/dd/yyyy"_s);
            }
            lvwRequest->setSubItem(item, i + 1, text);
        }
    }
}
