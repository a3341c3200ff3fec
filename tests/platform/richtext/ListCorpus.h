// Documents with lists as word processors write them, kept as files beside the
// tests, and what a test reads of the numbers they show.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;

namespace richtext::test {

struct CorpusFile
{
    QString name;
    QString rtf; // the file's bytes, one character each
};

// Every .rtf file of the list corpus, by name.
std::vector<CorpusFile> listCorpus();

// The list text of each list item of an RTF file, in its order: its number with
// its marks ("2.", "(a)", "1.2."), or "•" for a bullet.
QStringList listTextsOf(const QString &rtf);

// The number each list item of a document shows, in the same form: the item's
// number in its list, or the number it carries in its text.
QStringList itemNumbers(const QTextDocument &doc);

// Each paragraph that is not empty as "<number> <text>", "- <text>" when it is
// no list item.
QStringList shownItems(const QTextDocument &doc);

} // namespace richtext::test
