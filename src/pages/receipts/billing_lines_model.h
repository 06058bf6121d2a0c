#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One line of a receipt being made: a test of a ticked report at its catalogue price.
struct BillingLine {
    qint64 report_id = 0;
    QString test_name;
    double unit_price = 0;
    // As typed; the line bills max(1, it) once it reads as a whole number.
    QString quantity_text = QStringLiteral("1");
    double subtotal = 0;
};

// The new-receipt form's lines: name, price, quantity and subtotal, only the quantity editable.
// A quantity that reads as a whole number sets its line's subtotal; other text is kept as typed
// and leaves the subtotal as it was.
class BillingLinesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NAME, PRICE, QUANTITY, SUBTOTAL, COLUMN_COUNT };

    using QAbstractTableModel::QAbstractTableModel;

    void set_lines(const QList<BillingLine>& lines);
    const QList<BillingLine>& lines() const { return _lines; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A line's subtotal followed a quantity typed as a whole number.
    void subtotal_changed();

private:
    QList<BillingLine> _lines;
};
