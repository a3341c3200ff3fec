// The charge-entry windows' key rule: an apostrophe typed into any box of the
// window is kept as a back-tick, the form in which free text is stored. Text
// that code puts into a box is not touched.
#pragma once

namespace forms {
class Form;
}

namespace chargeentry {

// The rule on one typed key.
void backtickApostrophe(int &KeyAscii);

// Joins the rule to the KeyPress of every text box the window holds now,
// ahead of the boxes' own handlers: call it before joining them.
void filterApostrophes(forms::Form &window);

} // namespace chargeentry
