#pragma once

#include "data/data_stamp.h"
#include "operations/doctor_commissions/commission_book.h"
#include "ui/async_data_loader.h"

#include <QString>
#include <QWidget>

class DashboardService;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Every referring doctor with the commission earned on the reports of the doctor's samples, by
// month, patient and test, with a PDF statement of a doctor's whole history or of one month.
// The figures are read on the background loader; a reload asked for during a read follows it
// when something was written since that read began, and only the newest figures are shown.
class DoctorCommissionTable : public QWidget {
    Q_OBJECT

public:
    // When the first read starts: as the table is built, or at the first load_data().
    enum class FirstRead { at_once, when_asked };

    explicit DoctorCommissionTable(DashboardService& dashboard, QWidget* parent = nullptr,
                                   FirstRead first_read = FirstRead::at_once);

    // Empties the tree, shows "↻ Loading..." and starts reading (after the running read, if one
    // runs and something was written since it was asked for). Returns at once.
    void load_data();
    // Writes the doctor's statement (a month's when `month` is not empty) into the report
    // download folder when it exists, else where the save dialog points.
    void download_doc_pdf(qint64 doc_id, const QString& doc_name, const QString& month = {});

    QPushButton* refresh_btn;
    QTreeWidget* tree;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setup_ui();
    // The name column's width: what the other columns leave, at least its header's.
    void fit_name_column();
    void fit_name_column_soon();
    void _on_data_ready(const QVariant& docs_data);
    void _on_data_error(const QString& err_msg);
    void show_idle();
    // Builds a month row's patient and test rows, the first time it opens.
    void fill_month(QTreeWidgetItem* month_row);

    DashboardService& _dashboard;
    // The figures shown.
    CommissionBook book_;
    AsyncDataLoader _loader;
    // A read was asked for while one ran: the running one's figures are already stale.
    bool reload_waiting_ = false;
    // Where the database stood when the newest read was asked for.
    std::optional<DataStamp> reading_stamp_;
};
