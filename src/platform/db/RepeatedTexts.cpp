#include "platform/db/RepeatedTexts.h"

#include <algorithm>
#include <cstring>

namespace db::detail {

RepeatedTexts::RepeatedTexts(int columns)
    : m_columns(size_t(std::max(columns, 0)))
{}

RepeatedTexts::~RepeatedTexts() = default;

// The place of a text among a column's kept ones, from its length and its first
// and last eight bytes: a few instructions, where a hash of every byte costs
// more than most look-ups save. Texts that differ only in between share a place.
size_t RepeatedTexts::placeOf(QByteArrayView utf8)
{
    const auto n = size_t(utf8.size());
    quint64 head = 0;
    quint64 tail = 0;
    if (n >= 8) {
        std::memcpy(&head, utf8.data(), 8);
        std::memcpy(&tail, utf8.data() + (n - 8), 8);
    } else {
        std::memcpy(&head, utf8.data(), n);
    }
    quint64 h = (head ^ (tail * 0xc4ceb9fe1a85ec53ULL) ^ n) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 32;
    return size_t(h * 0xff51afd7ed558ccdULL) >> (64 - kKeptBits);
}

QString RepeatedTexts::text(int column, QByteArrayView utf8)
{
    if (column < 0 || size_t(column) >= m_columns.size() || utf8.isEmpty()) {
        return QString::fromUtf8(utf8);
    }
    Column &c = m_columns[size_t(column)];
    if (c.off) {
        return QString::fromUtf8(utf8);
    }
    if (c.reads < kRowsFirst) {
        ++c.reads;
        return QString::fromUtf8(utf8);
    }
    if (!c.kept) {
        c.kept = std::make_unique<std::array<Kept, kKept>>();
    }
    Kept &k = (*c.kept)[placeOf(utf8)];
    ++c.lookups;
    if (!k.text.isNull() && k.utf8.size() == utf8.size()
        && std::memcmp(k.utf8.constData(), utf8.data(), size_t(utf8.size())) == 0) {
        ++c.found;
    } else {
        // The place's bytes are its own (never handed out): their room is reused.
        k.utf8.resize(utf8.size());
        std::memcpy(k.utf8.data(), utf8.data(), size_t(utf8.size()));
        k.text = QString::fromUtf8(utf8);
    }
    QString text = k.text;
    if (c.lookups == kJudgedAfter && c.found * 2 < kJudgedAfter) {
        // Mostly different values (names, numbers): made as they come from now on.
        c.off = true;
        c.kept.reset();
    }
    return text;
}

} // namespace db::detail
