/*
 * Holds the lines of a bill being made and keeps each subtotal in step with its quantity. The form
 * swaps in a whole list with set_lines; after that the table's editor changes single quantities
 * through setData. The form reads the result back through lines(), both to add up the totals and
 * to build the receipt. dataChanged tells the view to repaint, while subtotal_changed goes out
 * only when a subtotal was recomputed.
 */
#include "pages/receipts/billing_lines_model.h"

#include "operations/receipts/bill_figures.h"
#include "ui/widgets/form_navigation/number_text.h"

#include <algorithm>
#include <array>

namespace {

QString two_decimals(double amount) { return QString::number(amount, 'f', 2); }

}  // namespace

void BillingLinesModel::set_lines(const QList<BillingLine>& lines)
{
    beginResetModel();
    _lines = lines;
    endResetModel();
}

int BillingLinesModel::rowCount(const QModelIndex& parent) const
{
    // The lines have no children, and Qt expects 0 rows under a valid parent in a flat table.
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

int BillingLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

QVariant BillingLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _lines.size()) return {};
    const BillingLine& line = _lines.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case NAME: return line.test_name;
        case PRICE: return two_decimals(line.unit_price);
        case QUANTITY: return line.quantity_text;
        case SUBTOTAL: return two_decimals(line.subtotal);
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == QUANTITY) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (index.column() != NAME) return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

bool BillingLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != QUANTITY || role != Qt::EditRole) return false;
    BillingLine& line = _lines[index.row()];
    const QString text = value.toString();
    // Leaving the editor without a change counts as accepted but sends no signal.
    if (text == line.quantity_text) return true;
    line.quantity_text = text;
    const std::optional<qlonglong> typed = parse_int_text(text);
    // Text such as "abc" stays in the cell to be corrected. The subtotal keeps its last value, and
    // receipt_to_store refuses the line while it reads so.
    if (!typed) {
        emit dataChanged(index, index);
        return true;
    }
    const qlonglong quantity = std::max<qlonglong>(1, *typed);
    // The cell shows what is billed: a quantity below 1 counts as 1.
    if (quantity != *typed) line.quantity_text = QString::number(quantity);
    // At a price of 150.50, typing 3 gives 451.50 and typing 0 gives 150.50. receipt_to_store
    // computes its subtotals from the quantity text in the same way, so the two must change
    // together.
    line.subtotal = cents(static_cast<double>(quantity) * line.unit_price);
    // The range runs from the quantity to the subtotal of the same row, so both cells repaint.
    emit dataChanged(index, index.siblingAtColumn(SUBTOTAL));
    emit subtotal_changed();
    return true;
}

Qt::ItemFlags BillingLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == QUANTITY ? shown | Qt::ItemIsEditable : shown;
}

QVariant BillingLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const std::array<QString, COLUMN_COUNT> titles = {QStringLiteral("Test Name"), QStringLiteral("Price"),
                                                             QStringLiteral("Qty"), QStringLiteral("Subtotal")};
    // The bounds keep titles.at() from throwing; row headers and other roles get Qt's default,
    // such as the row number.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < COLUMN_COUNT) {
        return titles.at(static_cast<size_t>(section));
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
