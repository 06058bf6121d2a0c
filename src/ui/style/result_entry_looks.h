#pragma once

class StyleSheetText;
struct StyleInputs;

// The report form's own fields (its scroll area and its pathologist, sample, centre and doctor
// pickers), a test's result card and the report quick view's summary.
void add_result_entry_looks(StyleSheetText& sheet, const StyleInputs& in);
