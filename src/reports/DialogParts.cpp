// The shared rows of the report dialogs.
#include "reports/DialogParts.h"

#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Form.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reports {

// The dialog owns the band and the band owns its caption, so the returned pointers are for access
// only and must not be deleted.
std::pair<QFrame *, QLabel *> addFilterBand(QWidget *dialog, QBoxLayout *outer)
{
    auto *band = new QFrame(dialog);
    band->setObjectName(u"Shape2"_s);
    auto *row = new QHBoxLayout(band);
    auto *caption = new QLabel(u"Date Range Filter"_s, band);
    caption->setObjectName(u"Label6"_s);
    row->addWidget(caption);
    forms::colorscheme::markBand(band);
    forms::colorscheme::markBandText(caption);
    outer->addWidget(band);
    return {band, caption};
}

// The box belongs to the parent but is in no layout yet; the caller places it.
forms::MaskedEdit *newDateBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::MaskedEdit(parent);
    box->setObjectName(name);
    box->setMask(u"##/##/####"_s);
    box->setPromptChar(u' ');
    return box;
}

std::pair<QPushButton *, QPushButton *> addOkCancel(forms::Form *dialog, QBoxLayout *outer)
{
    auto *row = new QHBoxLayout;
    auto *ok = new QPushButton(u"&Ok"_s, dialog);
    ok->setObjectName(u"cmdOk"_s);
    auto *cancel = new QPushButton(u"&Cancel"_s, dialog);
    cancel->setObjectName(u"cmdCancel"_s);
    // The stretch goes in before the buttons and takes up the spare width, which pushes them to
    // the right.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    outer->addLayout(row);
    // Without this, a date box holding an invalid date would refuse to lose the focus, and the
    // user couldn't cancel until the date was corrected.
    forms::setCausesValidation(cancel, false);
    dialog->setCancelButton(cancel);
    return {ok, cancel};
}

} // namespace reports
