// The parts the film inventory and films-released windows share: the title
// band, the "Patient Info" and "File Info" frames with their placeholders and
// their filling from a request row, and the Save and Close buttons.
#pragma once

#include <QString>

class QBoxLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class Row;
}

namespace films {

struct RequestLabels
{
    QLabel *lastName = nullptr;
    QLabel *firstName = nullptr;
    QLabel *middleName = nullptr;
    QLabel *request = nullptr;
    QLabel *hospital = nullptr;
    QLabel *admission = nullptr;
};

// A label with its object name.
QLabel *namedLabel(QWidget *parent, const QString &name, const QString &text);
// The band Shape2 with its title label Label6, marked for the colour scheme.
QFrame *titleBand(QWidget *parent, const QString &title, QLabel *&label);
// The two frames side by side; the labels start as placeholders.
QWidget *requestFrames(QWidget *parent, RequestLabels &labels);
// The patient's names and the request, hospital and admission numbers.
void showRequestLabels(const RequestLabels &labels, const db::Row &row);
// "&Save" and "&Close", right-aligned, added to the layout.
void saveCloseButtons(QWidget *parent, QBoxLayout *layout, QPushButton *&save, QPushButton *&close);

} // namespace films
