// Word that a result was marked released (printed), for the windows that list
// the request: they show it released at once rather than at their next search.
#pragma once

#include <QObject>
#include <QString>

namespace StoredProcs {

class ResultReleases : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The result of the request was marked released.
    void released(const QString &requestNum);
};

// The program's one notifier, raised by MarkResultReleased.
ResultReleases &resultReleases();

} // namespace StoredProcs
