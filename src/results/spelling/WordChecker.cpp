/*
 * Decides whether a word is known by asking hunspell first and the department's table second. The
 * constructor loads the dictionaries; without the main pair of files m_hunspell stays null, the
 * extra dictionaries are skipped, acceptedByDictionaries answers false, and isKnown falls through
 * to the table.
 */
#include "results/spelling/WordChecker.h"

#include "results/spelling/SpellDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <hunspell/hunspell.hxx>

using namespace Qt::StringLiterals;

namespace SpellCheck {

namespace {

const QString kDictionaryFolder = u"/usr/share/hunspell/"_s;

} // namespace

WordChecker::WordChecker(const QString &affPath,
                         const QString &dicPath,
                         const QStringList &extraDics)
{
    if (!QFileInfo::exists(affPath) || !QFileInfo::exists(dicPath)) {
        return;
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                            QFile::encodeName(dicPath).constData());
    for (const QString &extra : extraDics) {
        if (QFileInfo::exists(extra)) {
            m_hunspell->add_dic(QFile::encodeName(extra).constData());
        }
    }
}

// Defined here, where Hunspell is a complete type: the header only declares it, and unique_ptr
// needs the full class to delete it.
WordChecker::~WordChecker() = default;

WordChecker &WordChecker::instance()
{
    static WordChecker checker(kDictionaryFolder + u"en_US.aff"_s,
                               kDictionaryFolder + u"en_US.dic"_s,
                               {kDictionaryFolder + u"en_med_glut.dic"_s});
    return checker;
}

bool WordChecker::acceptedByDictionaries(const QString &word) const
{
    if (!m_hunspell || word.isEmpty()) {
        return false;
    }
    const QString lower = word.toLower();
    const QString capitalised = lower.left(1).toUpper() + lower.mid(1);
    // Typing "pARIS" tries "pARIS", "paris" and then "Paris", so a name listed only with a capital
    // still passes.
    for (const QString &form : {word, lower, capitalised}) {
        if (m_hunspell->spell(form.toStdString())) {
            return true;
        }
    }
    return false;
}

bool WordChecker::isKnown(db::Connection &c, const QString &word) const
{
    return acceptedByDictionaries(word) || SpellDictionary::hasWord(c, word);
}

} // namespace SpellCheck
