// The film button of an exam line: the line's seven film counts go to the
// films entry dialog and come back into the same cells.
#pragma once

namespace forms {
class FlexGrid;
}

namespace chargeentry {

// The first of the seven film columns of an exam grid: 12 in the in-patient,
// out-patient and receivables windows, 13 in the assessment window.
inline constexpr int kFilmColumn = 12;
inline constexpr int kAssessmentFilmColumn = 13;

// Hands the counts of the row's seven film cells (from firstFilmColumn on) to
// frmFilms as Film1 .. Film7, shows it modally, and writes Film1 .. Film7 back
// into the same cells as count texts, however the dialog was closed. A dialog
// that hands nothing back (not available) leaves the counts as they went in.
// The caller then re-enters its current cell through its own cell editing.
void EnterFilmCounts(forms::FlexGrid &grid, int row, int firstFilmColumn);

} // namespace chargeentry
