#pragma once

#include "operations/receipts/billable.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class CheckCircle;
class QVBoxLayout;

// One report of the patient being billed, offered as a card: "Report #", its date, its tests
// shortened, its catalogue worth and a round tick. A press anywhere on an enabled card toggles
// it and tells the one callback.
class ReportCardWidget : public QWidget {
    Q_OBJECT

public:
    // `report` is kept as given; `test_names` are the names of the tests it bills, each
    // shortened on its own (a name may hold commas), the report's test_names when there are none.
    ReportCardWidget(const BillableReport& report, const QStringList& test_names,
                     const QString& currency = QStringLiteral("Rs"), QWidget* parent = nullptr);

    bool isChecked() const { return _checked; }
    // Every call stores the state, repaints and tells the callback, also when nothing changed.
    void setChecked(bool val);
    // Replaces the callback; it takes the new state.
    void connect_changed(std::function<void(bool)> cb);
    // Disables the card and shows the green "✓ Receipted" badge under its price.
    void mark_receipted();

    const BillableReport report_data;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _build(const QStringList& test_names, const QString& currency);
    void _apply_style(bool checked);

    bool _checked = false;
    std::function<void(bool)> _on_change_cb;
    CheckCircle* _cb_widget = nullptr;
    QVBoxLayout* _price_column = nullptr;
};
