// The worklist's per-user preferences: where each lives in the settings store,
// the column choices and the window's colour scheme.
#pragma once

#include <QString>

#include <array>

class QWidget;

namespace worklist::settings {

inline const QString kApp = QStringLiteral("TORVIKRADIOLOGY");
inline const QString kSection = QStringLiteral("FRMSTATUSPATIENTLIST");
inline const QString kAutoSearchSection = QStringLiteral("AUTOSEARCHING");
inline const QString kAutoSearchKey = QStringLiteral("ISENABLED");
inline const QString kColumnsApp = QStringLiteral("RADIOLOGY");
inline const QString kColumnsSection = QStringLiteral("RADIOLOGYMONITORINGCOLUMNS");

inline const QString kSearchByHospNum = QStringLiteral("SEARCHBYHOSPNUM3");
inline const QString kSearchByResident = QStringLiteral("SEARCHBYRESIDENT3");
inline const QString kSearchByAccession = QStringLiteral("SEARCHBYACCESSION3");
inline const QString kGroupBy = QStringLiteral("GROUPBY");
inline const QString kSearchByExam = QStringLiteral("SEARCHBYEXAM");
inline const QString kSelectAll = QStringLiteral("SELECTALL");
inline const QString kOrderFields = QStringLiteral("ORDERFIELDS");
inline const QString kOrderBy = QStringLiteral("ORDERBY");
inline const QString kEmailColorOn = QStringLiteral("EnableEmailColorCoding");
inline const QString kEmailColor = QStringLiteral("EmaiColorCoding");
inline const QString kImageColorOn = QStringLiteral("EnableWithImageColorCoding");
inline const QString kImageColor = QStringLiteral("WithImageColorCoding");
inline const QString kMyPatient = QStringLiteral("MYPATIENT");
inline const QString kSearchByExamCode = QStringLiteral("SEARCHBYEXAM_CODE");
inline const QString kDefaultStartingDate = QStringLiteral("DEFAULTSTARTINGDATE");
inline const QString kExcludeTaggedSupply = QStringLiteral("EXCLUDETAGGEDSUPPLY");
inline constexpr qint64 kDefaultRowColor = 12648447;

// A key of the worklist's section, or its default.
QString readSetting(const QString &key, const QString &defaultValue);
void writeSetting(const QString &key, const QString &value);

// A column key: its settings key, the caption and name of its box in the
// settings panel, the flag when the key is missing, and the grid columns it shows.
struct ColumnKey
{
    const char16_t *key;
    const char16_t *caption;
    const char16_t *boxName;
    bool shownByDefault;
    int column;
    int secondColumn; // -1 when none
};
extern const std::array<ColumnKey, 15> kColumnKeys;
inline const QString kInterpretationKey = QStringLiteral("CheckByInterpretation");

// A grid column: header, width in twips, and the column key that shows it (-1
// always as given).
struct GridColumn
{
    const char16_t *header;
    int width;
    int flag;
};
extern const std::array<GridColumn, 30> kGridColumns;

// Paints the window's panels and labels in the user's colour scheme.
void applyColorScheme(QWidget &window);

} // namespace worklist::settings
