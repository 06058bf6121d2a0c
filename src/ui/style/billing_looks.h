#pragma once

class StyleSheetText;
struct StyleInputs;

// The looks of the billing screens: receipts and advance payments, on their page and in the
// dashboard's quick dialog.
void add_billing_looks(StyleSheetText& sheet, const StyleInputs& in);
