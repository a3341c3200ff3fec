#include "platform/db/Procedures.h"

namespace db {

ProcedureRegistry &ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

QString ProcedureRegistry::key(const QString &name)
{
    const QString t = name.trimmed();
    const qsizetype dot = t.lastIndexOf(u'.');
    QString bare = dot < 0 ? t : t.mid(dot + 1);
    if (bare.startsWith(u'[') && bare.endsWith(u']')) {
        bare = bare.mid(1, bare.size() - 2);
    }
    return bare.toLower();
}

void ProcedureRegistry::add(const QString &name, const Procedure &procedure)
{
    m_procedures.insert(key(name), procedure);
}

const Procedure *ProcedureRegistry::find(const QString &name) const
{
    const auto it = m_procedures.constFind(key(name));
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

} // namespace db
