#pragma once

class StyleSheetText;
struct StyleInputs;

// The report form's own fields (its scroll area, the pathologist button and its menu) and the
// report quick view's summary.
void add_result_entry_looks(StyleSheetText& sheet, const StyleInputs& in);
