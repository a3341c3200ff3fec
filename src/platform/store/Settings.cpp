// The settings store over QSettings INI files.
#include "platform/store/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace store {

namespace {

QString &rootOverride()
{
    static QString folder;
    return folder;
}

void requireName(const QString &text, const char *what)
{
    if (text.isEmpty()) {
        throw std::invalid_argument(std::string("settings store: empty ") + what);
    }
}

// The application names the file; it must stay a plain name inside the folder.
QString fileFor(const QString &app)
{
    requireName(app, "application name");
    if (app.contains(u'/') || app.contains(u'\\') || app == u"."_s || app == u".."_s) {
        throw std::invalid_argument("settings store: the application name is not a file name");
    }
    return QDir(root()).filePath(app % u".ini"_s);
}

// QSettings reads a slash as a group separator; keep sections and keys whole.
QString escaped(const QString &name)
{
    QString out = name;
    out.replace(u'/', u'|').replace(u'\\', u'|');
    return out;
}

// The registry the store stands in for ignores case in section and key names:
// find the spelling already in the file, or use the given one.
QString existingSpelling(const QStringList &names, const QString &name)
{
    for (const auto &n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            return n;
        }
    }
    return name;
}

QString groupFor(QSettings &s, const QString &section)
{
    return existingSpelling(s.childGroups(), escaped(section));
}

QString keyFor(QSettings &s, const QString &key)
{
    return existingSpelling(s.childKeys(), escaped(key));
}

void writeOut(QSettings &s)
{
    s.sync();
    if (s.status() != QSettings::NoError) {
        throw std::runtime_error("settings store: the settings file could not be written");
    }
}

} // namespace

QString root()
{
    if (!rootOverride().isEmpty()) {
        return rootOverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void setRoot(const QString &folder)
{
    rootOverride() = folder;
}

QString GetSetting(const QString &app,
                   const QString &section,
                   const QString &key,
                   const QString &defaultValue)
{
    const QString file = fileFor(app);
    requireName(section, "section name");
    if (key.isEmpty()) {
        return defaultValue;
    }
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupFor(s, section));
    const QVariant v = s.value(keyFor(s, key));
    if (!v.isValid()) {
        return defaultValue;
    }
    // A hand-edited file may hold an unquoted list ("a, b"); read it back as text.
    if (v.typeId() == QMetaType::QStringList) {
        return v.toStringList().join(u", "_s);
    }
    return v.toString();
}

void SaveSetting(const QString &app,
                 const QString &section,
                 const QString &key,
                 const QString &value)
{
    const QString file = fileFor(app);
    requireName(section, "section name");
    requireName(key, "key name");
    QDir().mkpath(root());
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupFor(s, section));
    s.setValue(keyFor(s, key), value);
    s.endGroup();
    writeOut(s);
}

void DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    const QString file = fileFor(app);
    requireName(section, "section name");
    if (!QFile::exists(file)) {
        return;
    }
    QSettings s(file, QSettings::IniFormat);
    const QString group = groupFor(s, section);
    if (key.isEmpty()) {
        s.remove(group);
    } else {
        s.beginGroup(group);
        s.remove(keyFor(s, key));
        s.endGroup();
    }
    writeOut(s);
}

} // namespace store
