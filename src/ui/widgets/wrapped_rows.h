#pragma once

class QTableView;

// Makes each row of `table` as tall as column `column`'s text needs, broken at its spaces within
// the width the column is drawn at, and never below `least_height`. The style wraps an item's
// text at the item's whole width when it measures it but inside its padding when it draws it, so
// rows that follow their contents by the style's measure cut a long text's last line.
void fit_rows_to_wrapped_column(QTableView* table, int column, int least_height);

// Gives `table`'s cells and headers the roomiest padding at which no word of column `column`'s
// texts is wider than the column is drawn at, with a vertical scroll bar beside the rows or not;
// the least padding where none is.
void pad_for_whole_words(QTableView* table, int column);
