#pragma once

#include <QList>

// Columns `widths` wide whose cells need `needs`: those wider than they need lend what they hold
// beyond it to those narrower, in proportion to what each spares and each lacks, so no column is
// cut while another has room to spare. The widths keep their sum; a column lent to gets no more
// than it lacks.
QList<int> lend_spare_room(QList<int> widths, const QList<int>& needs);
