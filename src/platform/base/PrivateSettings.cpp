/*
 * Locates an INI settings file and opens it only if its owner alone has access. The checks run
 * before QSettings reads the file, and each refusal throws a runtime_error that names the path.
 */
#include "platform/base/PrivateSettings.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace ris {

QString privateSettingsPath(const char *environmentVariable, const QString &fileName)
{
    // A variable that is set but empty counts as unset; a value replaces the whole path, file name
    // included.
    const QString env = qEnvironmentVariable(environmentVariable);
    if (!env.isEmpty()) {
        return env;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + u"/TORVIKRADIOLOGY/"_s + fileName;
}

std::unique_ptr<QSettings> openPrivateSettings(const QString &path, const std::string &what)
{
    const QFileInfo info(path);
    const std::string name = "The " + what + " " + path.toStdString();
    if (!info.isFile()) {
        throw std::runtime_error(name + " does not exist.");
    }
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    // One of these bits is enough to refuse: mode 640 fails on ReadGroup. The owner's own bits are
    // not tested.
    if (info.permissions() & others) {
        throw std::runtime_error(name
                                 + " may be read by others; it must be readable by its owner"
                                   " only (mode 600).");
    }
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError) {
        throw std::runtime_error(name + " cannot be read.");
    }
    return settings;
}

} // namespace ris
