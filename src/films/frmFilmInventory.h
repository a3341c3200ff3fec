// frmFilmInventory: "Film Inventory (Used/Spoiled)", the films used and spoiled
// of one request of the X-ray or CT section, with the cause of spoilage, the
// radiologic technologist, the films' location and when the exam was done. The
// caller sets RequestNum, shows it modally and reads its results after it
// closed; Save writes the used counts and the spoilage record in one go.
#pragma once

#include "films/FilmCountsForm.h"
#include "films/FilmDialogParts.h"
#include "films/FilmInventory.h"
#include "platform/forms/ControlArray.h"

#include <QDateTime>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class DatePicker;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

namespace films {
class FilmCellEditor;
}

class frmFilmInventory : public films::FilmCountsForm, public films::RequestHeader
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum MEMBER RequestNum)
    Q_PROPERTY(bool Valid MEMBER Valid)
    Q_PROPERTY(int WasteFilm1 READ wasteFilm1)
    Q_PROPERTY(int WasteFilm2 READ wasteFilm2)
    Q_PROPERTY(int WasteFilm3 READ wasteFilm3)
    Q_PROPERTY(int WasteFilm4 READ wasteFilm4)
    Q_PROPERTY(int WasteFilm5 READ wasteFilm5)
    Q_PROPERTY(int WasteFilm6 READ wasteFilm6)
    Q_PROPERTY(int WasteFilm7 READ wasteFilm7)
    Q_PROPERTY(int WasteFilm8 READ wasteFilm8)
    Q_PROPERTY(QString Code MEMBER Code)
    Q_PROPERTY(QString RadTech MEMBER RadTech)
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString Remarks MEMBER Remarks)
    Q_PROPERTY(QDateTime XrayDateTime MEMBER XrayDateTime)
public:
    explicit frmFilmInventory(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void cmdSave_Click();
    void cmdClose_Click();
    void txtRadCode_Change();
    void txtRadCode_KeyPress(int &KeyAscii);
    void optLocation_Click(int Index);

    // Input.
    QString RequestNum;
    // Results, reset at every opening; meaningful when Valid.
    bool Valid = false;
    int WasteFilm(int k) const { return m_waste.at(k - 1); }
    QString Code;
    QString RadTech;
    QString Location;
    QString Remarks;
    QDateTime XrayDateTime;

    QLabel *lblExamID = nullptr;
    QLabel *lblExam = nullptr;
    QLabel *lblFileNum = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
    films::FilmCellEditor *editor = nullptr;
    forms::TextBox *txtRemarks = nullptr;
    forms::ControlArray<forms::OptionButton> optLocation;
    forms::TextBox *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;
    QLabel *lblChargeSlip = nullptr;
    forms::DatePicker *dtDateDone = nullptr;
    forms::DatePicker *dtTimeDone = nullptr;
    // Why the window offers no Save (a request not found, another section).
    QLabel *lblNotice = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    QGroupBox *buildFilmsFrame();
    QGroupBox *buildLocationFrame();
    QGroupBox *buildRadTechFrame();
    QGroupBox *buildDateFrame();
    void resetResults();
    void layOutGrid();
    void showUsedCounts();
    void showRequest(const db::Row &request);
    // The counts of a grid column over the stored ones: a film size the layout
    // has no row for keeps its stored count. None, after saying so, when a
    // cell does not fit a film count.
    std::optional<std::array<int, 8>> columnCounts(int col, const std::array<int, 8> &stored);
    // The refusal of a count cell's text, or none when the count rule takes it.
    std::optional<QString> countRefused(int row, int col, const QString &typed) const;
    QDateTime doneAt() const;
    void note(const QString &text);

    int wasteFilm1() const { return WasteFilm(1); }
    int wasteFilm2() const { return WasteFilm(2); }
    int wasteFilm3() const { return WasteFilm(3); }
    int wasteFilm4() const { return WasteFilm(4); }
    int wasteFilm5() const { return WasteFilm(5); }
    int wasteFilm6() const { return WasteFilm(6); }
    int wasteFilm7() const { return WasteFilm(7); }
    int wasteFilm8() const { return WasteFilm(8); }

    std::array<int, 8> m_waste{};
    // The request's used and spoiled counts as stored when the window opened.
    std::array<int, 8> m_storedUsed{};
    std::array<int, 8> m_storedWaste{};
    films::InventoryLayout m_layout;
    films::LoadedInventory m_loaded;
    bool m_found = false;
};
