#pragma once

class QCheckBox;
class QHeaderView;
class QMenu;
class QModelIndex;
class QSize;
class QString;
class QStyleOptionViewItem;
class QTableView;
class QWidget;

// The shared table look: zebra rows, 48 px rows that follow their contents, whole-row
// selection, no grid, a themed header with a primary underline. Replaces the table's style
// sheet; selection mode, edit triggers, focus policy and column widths stay as they were.
void apply_fluent_table_style(QTableView* table_widget);

// The room at the sides of a list's header sections and cells: the look's own, or less, then
// least, for columns that cannot read whole beside each other with more.
enum class ListPadding { usual, narrow, narrowest };
// The room in px at each side of a section's label or a cell's text at `padding`.
int list_side_padding(ListPadding padding);
void apply_header_padding(QHeaderView* header, ListPadding padding);
// The padding `header` is drawn with, as apply_header_padding last gave it.
ListPadding header_padding_of(const QHeaderView* header);
// The cells of a table with the shared look take `padding` at their sides.
void apply_cell_padding(QTableView* table, ListPadding padding);

// Gives `option` the font its item draws its text in, where the item has one of its own (as the
// user list's bold usernames), as a delegate does before it measures or paints.
void take_font_of_item(QStyleOptionViewItem& option);

// The size the table's style gives a plain text item of `text` at `index`, its padding included;
// lines split by U+2028 break.
QSize item_size_for_text(const QTableView* table, const QModelIndex& index, const QString& text);

// Gives a list table's header menu, which collapses and shows columns, its look from the
// application sheet.
void apply_column_menu_style(QMenu* menu);

// Gives `check_box` the look of a list table's tick-all box and puts it in a transparent holder
// for the header's check column, which the holder returns.
QWidget* make_header_check_box_holder(QCheckBox* check_box);
