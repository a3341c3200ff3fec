// The texts of a long result's columns, each made once for a value that repeats
// down the rows (a status, a section, a doctor's code) and shared by every row
// that holds it, rather than converted and allocated again for each row.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace db::detail {

class RepeatedTexts
{
public:
    explicit RepeatedTexts(int columns);
    ~RepeatedTexts();
    RepeatedTexts(const RepeatedTexts &) = delete;
    RepeatedTexts &operator=(const RepeatedTexts &) = delete;

    // QString::fromUtf8(utf8): the text made for the same bytes before in the
    // column when it is still kept, else a new one, kept for the rows after.
    QString text(int column, QByteArrayView utf8);

private:
    // The rows read before texts are kept: a short result would only pay for
    // the keeping.
    static constexpr int kRowsFirst = 64;
    // Texts kept per column, each in the place its bytes' hash picks.
    static constexpr int kKeptBits = 7;
    static constexpr size_t kKept = size_t(1) << kKeptBits;
    // A column is looked up this many times before it is judged, and kept on
    // only if at least half of the look-ups found their text.
    static constexpr int kJudgedAfter = 256;

    struct Kept
    {
        QByteArray utf8;
        QString text;
    };
    struct Column
    {
        int reads = 0; // up to kRowsFirst
        bool off = false;
        int lookups = 0;
        int found = 0;
        std::unique_ptr<std::array<Kept, kKept>> kept;
    };
    static size_t placeOf(QByteArrayView utf8);

    std::vector<Column> m_columns;
};

} // namespace db::detail
