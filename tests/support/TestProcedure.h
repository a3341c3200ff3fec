// A procedure a test registers for itself, in place of the program's own of
// that name if there is one, taken out again (and the program's put back) when
// the test ends, so no test sees another's procedures.
#pragma once

#include "platform/db/Procedures.h"

#include <optional>

namespace testsupport {

class TestProcedure
{
public:
    TestProcedure(const QString &name,
                  std::vector<db::Param> params,
                  const db::Procedure &body,
                  db::CallScope scope = db::CallScope::Whole)
        : m_name(name)
    {
        auto &registry = db::ProcedureRegistry::instance();
        if (const db::ProcedureDef *own = registry.find(name)) {
            m_replaced = *own;
            registry.remove(own->name);
        }
        registry.add(name, std::move(params), body, scope);
    }
    ~TestProcedure()
    {
        auto &registry = db::ProcedureRegistry::instance();
        registry.remove(m_name);
        if (m_replaced) {
            registry.add(m_replaced->name, m_replaced->params, m_replaced->body, m_replaced->scope);
        }
    }
    TestProcedure(const TestProcedure &) = delete;
    TestProcedure &operator=(const TestProcedure &) = delete;

private:
    QString m_name;
    std::optional<db::ProcedureDef> m_replaced;
};

} // namespace testsupport
