// The build-supplies list of a charge window: the supplies and films that the
// exams on the charge grid consume, one block of lines per exam line, shown
// read-only, refreshed when the cursor leaves an exam line, and posted to the
// stock card when the exam's charge is saved.
#pragma once

#include "platform/db/Row.h"
#include "requests/chargeentry/SupplyEditor.h"

#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
}
namespace forms {
class FlexGrid;
}

namespace chargeentry {

namespace supplycol {
inline constexpr int RevenueID = 1;
inline constexpr int Code = 2;
inline constexpr int Description = 3;
inline constexpr int Quantity = 4;
inline constexpr int Location = 5;
inline constexpr int InventoryCode = 6;
inline constexpr int ExamCode = 7;
inline constexpr int ExamRow = 8;
inline constexpr int Count = 9;
} // namespace supplycol

// The exam's build list: RevenueID, ItemID, ItemDesc, Quantity, Location,
// InventoryCode, ExamCode.
db::Rows buildSupplies(db::Connection &c, const QString &revenueID, const QString &examCode);

// The default film of an exam of the section (tbInvDefaultFilm): the film's
// department (RevenueID) and item code (FilmCode); none when the exam has none.
struct DefaultFilm
{
    QString revenueID;
    QString filmCode;
};
std::optional<DefaultFilm>
defaultFilm(db::Connection &c, const QString &examCode, const QString &revenueID);

class ChargeGrid;

// The window's own steps that the default film runs on the new line.
struct DefaultFilmSteps
{
    std::function<void(const QString &department)> validateDepartment;
    std::function<void(QString &code, QString &location)> validateSupply;
    std::function<void()> moveToNextCell;
    int locationColumn; // the grid's stock-location column
};
// AddDefaultFilm: on the current line (the one the move to the next cell has
// just opened below an exam line), the exam's default film as a supply line
// of quantity 1, then on to the next cell. The film line is completed even
// when the film's code is not found in the stock; nothing happens when the
// exam has no default film.
void addDefaultFilm(db::Connection &c,
                    ChargeGrid &grid,
                    const QString &revenueID,
                    const DefaultFilmSteps &steps);

// The default films a window added, each by the exam line it follows, so that
// a film follows its exam: when the exam line is settled holding another exam,
// its film line takes the new exam's default film, or is emptied when the new
// exam has none. A film line the clerk typed over is the clerk's.
class DefaultFilmLines
{
public:
    // AddDefaultFilm, remembering the line as the film of the exam above. A
    // line that holds anything but that exam's film is not written over.
    void add(db::Connection &c,
             ChargeGrid &grid,
             const QString &revenueID,
             const DefaultFilmSteps &steps);
    // The exam line was settled holding another exam (or none). True when its
    // film line changed.
    bool follow(db::Connection &c,
                ChargeGrid &grid,
                const QString &revenueID,
                int examRow,
                const DefaultFilmSteps &steps);

private:
    struct FilmLine
    {
        int row = 0;
        QString code; // the film's code as written; empty when emptied
        QString exam; // the exam it was written for
    };
    QMap<int, FilmLine> m_lines; // by the exam's line
};

// Where the supplies of a save go on the stock card.
struct SupplyPosting
{
    QString hospNum;
    QString idNum;
    QString room;
    QString reference; // the charge slip or O.R. number
    // The exam's request, named on each issue line; none when empty.
    QString requestNum = {};
};

// The supplies grid of the charge windows (read-only) and of the result
// window (edited in place through SupplyEditor with the column rules that
// initEditing sets).
class BuildSupplies : public SupplyColumnRules
{
public:
    explicit BuildSupplies(forms::FlexGrid &grid);

    // InitSuppliesGrid: the nine columns; the line count starts again at 0.
    void init();
    // The same for the result window's editable list: its captions
    // ("Department", "Code", "Exam", "Quantity", "Location", "InventoryCode"),
    // the mark column shown, and the column rules (department and code
    // upper-cased and looked up, the quantity a number, the rest locked).
    void initEditing();
    // Appends the rows after the last filled line, each marked with the exam's
    // line on the charge grid; a null field is empty text.
    void load(const db::Rows &rows, const QString &examRow);
    // Empties the lines of the exam line; they keep their place.
    void clear(const QString &examRow);
    // A charge line settled anew: its old supplies emptied and, when it holds
    // an exam of the section, that exam's build supplies listed for it.
    void follow(db::Connection &c, const ChargeGrid &charges, int row, const QString &revenueID);
    // Posts every filled line of the exam as an issue to the stock card, the
    // supply's own item code as the item, but lines carrying skipMark (when
    // given) in the mark column; gives the number posted. For a list of one
    // exam (result entry).
    int post(const QString &examCode, const SupplyPosting &posting, const QString &skipMark = {});
    // The same for the lines marked with one exam line of a charge grid: two
    // lines of one exam code each post their own set once.
    int postExamRow(const QString &examRow, const SupplyPosting &posting);

    // Whether a line other than row holds the same code and department.
    bool isDuplicate(int row, const QString &code, const QString &department) const;

    int SupplyRowCount() const { return m_count; }

private:
    struct Column
    {
        const char16_t *heading;
        int width;
    };
    void layOut(const Column (&columns)[supplycol::Count]);
    int postLines(const SupplyPosting &posting, const std::function<bool(int row)> &wanted);

    forms::FlexGrid &m_grid;
    int m_count = 0;
};

// The exam build's own supply list of one exam: seven columns, edited through
// a floating entry box steered by three per-column tables, as the charge grid
// is.
namespace examsupplycol {
inline constexpr int Department = 1;
inline constexpr int Code = 2;
inline constexpr int Exam = 3; // the department's name, then the item's
inline constexpr int Quantity = 4;
inline constexpr int Location = 5;
inline constexpr int InventoryCode = 6;
inline constexpr int Count = 7;
} // namespace examsupplycol

// A supply quantity as typed, by the one rule of typed quantities: a whole
// number from 1 to 32767 (the range the stock postings take); none for
// anything else (fractions, signs, blanks).
std::optional<int> wholeQuantity(const QString &text);
// What Enter does to a quantity before it is checked: a value of nothing
// ("", "0", "0.0") becomes "1"; any other text stays.
QString enteredQuantity(const QString &text);
// The refusal of a quantity wholeQuantity does not take.
QString quantityRefusal();

// One line of an exam's supply list as it is saved.
struct ExamSupplyLine
{
    QString department;
    QString code;
    QString description;
    int quantity = 1;
    QString location;
    QString inventoryCode;
};

class ExamSuppliesGrid : public SupplyColumnRules
{
public:
    explicit ExamSuppliesGrid(forms::FlexGrid &grid);

    forms::FlexGrid &grid() { return m_grid; }

    // InitSuppliesGrid: captions, widths and the three tables; the lines stay.
    void init();
    // The grid unbound and cleared to two rows, captions included (ClearEntry).
    void clear();
    // LoadSupplies: one line per row (no spare line), or a cleared grid when
    // there is none; then init(). Whole quantities show without decimals.
    void load(const db::Rows &rows);

    // The column rules (indexes 1 to 6) are set by init(): department and
    // code upper-cased and looked up, the quantity a number, the rest locked.
    // MoveToNextCell: see SupplyColumnRules.
    void moveToNextCell() { SupplyColumnRules::moveToNextCell(m_grid); }

    // The lines that carry an item code and a location, in grid order. Throws
    // std::invalid_argument (quantityRefusal()) when one holds a quantity that
    // wholeQuantity refuses.
    QList<ExamSupplyLine> lines() const;

private:
    forms::FlexGrid &m_grid;
};

} // namespace chargeentry
