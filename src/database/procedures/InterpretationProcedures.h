// The procedures of the coded-interpretation build window: the section's list,
// the code check, the insert, update and delete of an interpretation, and the
// read and save of its result-table template.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

// The number of heading boxes and of cells of a result-table template, and the
// zero-based position of the first cell in the template's read row.
inline constexpr int kTemplateHeadings = 13;
inline constexpr int kTemplateCells = 28;
inline constexpr int kTemplateFirstCellColumn = 17;

void registerInterpretationProcedures(db::ProcedureRegistry &registry);

} // namespace database
