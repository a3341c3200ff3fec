// Settings files that hold a secret (a mail account, the legacy password
// scrambler's key): kept beside the user's other settings, readable by their
// owner only, never in the database or the code.
#pragma once

#include <QSettings>

#include <memory>
#include <string>

namespace ris {

// The file's path: the environment variable when it is set, else `fileName` in
// the user's configuration folder of the program.
QString privateSettingsPath(const char *environmentVariable, const QString &fileName);

// Opens the file for reading. Throws std::runtime_error naming the file as
// `what` ("mail settings file"), never a value, when it is missing, when its
// group or others may read or write it, or when it cannot be read.
std::unique_ptr<QSettings> openPrivateSettings(const QString &path, const std::string &what);

} // namespace ris
