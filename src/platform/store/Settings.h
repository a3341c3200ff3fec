// The per-user settings store: text values under an application, a section and a
// key, kept in one INI file per application in the user's configuration folder
// (e.g. ~/.config/TORVIKRADIOLOGY.ini). Tests point the store at a temporary
// folder with setRoot().
#pragma once

#include <QString>

namespace store {

// The stored text, or defaultValue when the application, section or key has none.
// Throws std::invalid_argument when app or section is empty or app is not a plain
// file name (it names the file the settings live in).
QString GetSetting(const QString &app,
                   const QString &section,
                   const QString &key,
                   const QString &defaultValue = {});

// Stores the text, replacing what was there, and writes the file at once.
// Throws std::invalid_argument for an empty app, section or key (or an app that
// is not a plain file name) and std::runtime_error when the file cannot be
// written.
void SaveSetting(const QString &app,
                 const QString &section,
                 const QString &key,
                 const QString &value);

// Removes one key, or the whole section when key is empty. Removing what is not
// there does nothing. Throws as SaveSetting.
void DeleteSetting(const QString &app, const QString &section, const QString &key = {});

// The folder holding the store's files: the user's configuration folder unless
// setRoot() chose another.
QString root();
// Points the store at another folder (tests); an empty text restores the default.
void setRoot(const QString &folder);

} // namespace store
