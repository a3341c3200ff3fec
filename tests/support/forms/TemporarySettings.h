// Points the settings store at a fresh temporary folder for the life of the
// object, and back afterwards.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace forms::test {

class TemporarySettings
{
public:
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings &) = delete;
    TemporarySettings &operator=(const TemporarySettings &) = delete;

    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace forms::test
