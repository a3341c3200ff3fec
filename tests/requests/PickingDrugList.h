// The drug pick list of the charge windows' tests, answered as a clerk would.
#pragma once

#include "platform/components/ServiceComponents.h"

#include <QStringList>

namespace outpatienttest {

// The drug pick list as the clerk answers it: the item code chosen.
class PickingDrugList : public components::clsListDrugs
{
public:
    explicit PickingDrugList(QString pick)
        : m_pick(std::move(pick))
    {}
    bool InitConnection(components::ConnectionSource) override { return true; }
    QString ShowList(const QString &text, bool, const QString &location) override
    {
        shown << ListTitle + u'|' + text + u'|' + location;
        return m_pick;
    }
    QStringList shown;

private:
    QString m_pick;
};

} // namespace outpatienttest
