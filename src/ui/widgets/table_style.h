#pragma once

class QTableWidget;

// The shared table look: zebra rows, 48 px rows that follow their contents, whole-row
// selection, no grid, a themed header with a primary underline. Replaces the table's style
// sheet; selection mode, edit triggers, focus policy and column widths stay as they were.
void apply_fluent_table_style(QTableWidget* table_widget);
