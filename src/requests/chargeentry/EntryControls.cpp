// Controls every charge window lays out the same way.

#include "requests/chargeentry/EntryControls.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/NamedWidgets.h"
#include "pricing/MarkUpController.h"
#include "pricing/MarkUpData.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace chargeentry {

// Creates the boxes in the given order and stores each in its own member through a pointer to
// member. A box missing from order keeps its null pointer, and makeMarkUps dereferences all four,
// so order must name each one once; a repeated entry would make a second widget and overwrite the
// first pointer.
void MarkUpBoxes::buildMarkUpBoxes(QWidget *parent, QBoxLayout *row, const QList<Box> &order)
{
    // In the order of Box.
    const struct
    {
        forms::CheckBox *MarkUpBoxes::*member;
        QString caption;
        QString name;
    } kinds[] = {
        {&MarkUpBoxes::chkStat, u"STAT"_s, u"chkStat"_s},
        {&MarkUpBoxes::chkERPatient, u"ER Patient"_s, u"chkERPatient"_s},
        {&MarkUpBoxes::chkPortable, u"Portable"_s, u"chkPortable"_s},
        {&MarkUpBoxes::chkHoliday, u"&Holiday/Sunday"_s, u"chkHoliday"_s},
    };
    for (const Box which : order) {
        // The enum value is the index, so a change to the order of Box needs the same change in
        // kinds.
        const auto &kind = kinds[which];
        auto *box = new forms::CheckBox(kind.caption, parent);
        box->setObjectName(kind.name);
        this->*kind.member = box;
        row->addWidget(box);
    }
}

std::unique_ptr<pricing::MarkUpController>
MarkUpBoxes::makeMarkUps(forms::Form &window,
                         pricing::Variant variant,
                         forms::FlexGrid &grid,
                         std::function<void()> computeTotal,
                         std::function<void()> enterCell)
{
    // The boxes are passed by reference, so buildMarkUpBoxes must have run before this.
    auto markUps = std::make_unique<pricing::MarkUpController>(
        variant, grid, *chkStat, *chkPortable, *chkERPatient, *chkHoliday);
    markUps->computeTotal = std::move(computeTotal);
    markUps->enterCell = std::move(enterCell);
    markUps->exceptionFlags = [] { return pricing::programExceptionFlags(); };
    // The engine lives as long as the window that owns it and the boxes.
    auto *engine = markUps.get();
    // The handlers capture the plain pointer, which stays valid when the unique_ptr is moved out
    // to the caller. The caller must keep the returned engine: dropping it would leave the four
    // handlers pointing at a destroyed object.
    window.on(chkStat, &forms::CheckBox::Click, [engine] { engine->chkStat_Click(); });
    window.on(chkPortable, &forms::CheckBox::Click, [engine] { engine->chkPortable_Click(); });
    window.on(chkERPatient, &forms::CheckBox::Click, [engine] { engine->chkERPatient_Click(); });
    window.on(chkHoliday, &forms::CheckBox::Click, [engine] { engine->chkHoliday_Click(); });
    return markUps;
}

// The history box comes back through a reference to the caller's pointer because its name differs
// by window, while the other controls go into this struct's members. The panel is a child of the
// window, and Qt deletes the controls with it.
QWidget *DiagnosisControls::buildDiagnosisPanel(QWidget *window,
                                                forms::TextBox *&history,
                                                const QString &historyName)
{
    using forms::namedBox;
    using forms::namedButton;
    auto *panel = new QWidget(window);
    auto *form = new QFormLayout(panel);
    txtPReason = namedBox(panel, u"txtPReason"_s);
    txtDiagnosis = namedBox(panel, u"txtDiagnosis"_s);
    txtReason = namedBox(panel, u"txtReason"_s);
    history = namedBox(panel, historyName);
    form->addRow(u"Remarks:  "_s, txtPReason);
    form->addRow(u"Admission Diagnosis : "_s, txtDiagnosis);
    form->addRow(u"Reason for the Imaging :  "_s, txtReason);
    form->addRow(u"Brief History of the Patient :  "_s, history);
    // Created without a parent; adding it to the form below hands over its ownership.
    auto *links = new QHBoxLayout;
    lblOpenAddInfo = namedButton(panel, u"lblOpenAddInfo"_s, u"Additional Diagnosis"_s);
    lblOpenAddInfo->setFlat(true);
    Label12 = namedButton(panel, u"Label12"_s, u"View/Print SOP"_s);
    Label12->setFlat(true);
    lblTransplant = forms::namedLabel(panel, u"lblTransplant"_s, u"Transplant  :  "_s);
    // The list is left without items here, so it must be filled before a choice can be made.
    cmboTransplan = new forms::ComboBox(panel);
    cmboTransplan->setObjectName(u"cmboTransplan"_s);
    links->addWidget(lblOpenAddInfo);
    links->addWidget(Label12);
    links->addWidget(lblTransplant);
    links->addWidget(cmboTransplan);
    // The stretch takes the spare width, which keeps the links together at the left.
    links->addStretch(1);
    form->addRow(links);
    return panel;
}

} // namespace chargeentry
