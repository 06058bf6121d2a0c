#include "pages/commissions/doctor_commission_table.h"

#include "core/errors.h"
#include "core/freed_heap.h"
#include "core/isolated_text.h"
#include "core/logging.h"
#include "data/data_stamp.h"
#include "operations/dashboard/dashboard_service.h"
#include "operations/doctor_commissions/commission_book.h"
#include "operations/doctor_commissions/commission_pdf.h"
#include "pages/commissions/download_button_delegate.h"
#include "ui/busy_work.h"
#include "ui/file_chooser.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/widgets/column_width_fit.h"
#include "ui/widgets/two_lines.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString kRefreshText = QStringLiteral("↻  Refresh");
const QString kLoadingText = QStringLiteral("↻ Loading...");

enum Column { kName, kPatients, kAmount, kRate, kCommission, kContact, kActions, kColumnCount };

// On a row's actions cell: whose statement its button writes, and for which month (empty for
// the whole history).
constexpr int kDoctorIdRole = Qt::UserRole;
constexpr int kDoctorNameRole = Qt::UserRole + 1;
constexpr int kMonthRole = Qt::UserRole + 2;
// On a month row's name cell: the doctor's and the month's places in the shown book, for the
// patient and test rows built when the month is first opened.
constexpr int kBookPlaceRole = Qt::UserRole + 3;
// On the header item: the label on one line, as the figures' headers may show it on two.
constexpr int kHeaderLabelRole = Qt::UserRole + 4;
// The size the program's sheet draws the header's labels in.
constexpr int kHeaderFontPixels = 11;

const Logger& table_log()
{
    static const Logger logger = get_logger(QStringLiteral("src.ui.widgets.doctor_table"));
    return logger;
}

QString amount(double value) { return QStringLiteral("₹") + QString::number(value, 'f', 2); }

QString patients(qsizetype count) { return QString::number(count) + QStringLiteral(" pts"); }

// The icons of the four levels, in the colours of the theme in force.
struct LevelIcons {
    QIcon doctor = load_svg_icon(QStringLiteral("folder"), current_theme.primary, 18);
    QIcon month = load_svg_icon(QStringLiteral("folder"), current_theme.secondary, 18);
    QIcon patient = load_svg_icon(QStringLiteral("folder"), current_theme.text_secondary, 18);
    QIcon test = load_svg_icon(QStringLiteral("file-description"), current_theme.text_secondary, 16);
};

// A name cut to "…" on a narrow tree reads whole in its tip.
void name_in_tip(QTreeWidgetItem* item) { item->setToolTip(kName, item->text(kName)); }

QTreeWidgetItem* row(QTreeWidgetItem* parent, const QStringList& cells, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(parent, cells);
    item->setIcon(kName, icon);
    name_in_tip(item);
    return item;
}

}  // namespace

DoctorCommissionTable::DoctorCommissionTable(DashboardService& dashboard, QWidget* parent, FirstRead first_read)
    : QWidget(parent), _dashboard(dashboard), _loader(this)
{
    setup_ui();
    if (first_read == FirstRead::at_once) load_data();
}

void DoctorCommissionTable::setup_ui()
{
    const Theme& theme = current_theme;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("CommissionHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(20, 14, 20, 14);
    header_row->setSpacing(10);

    auto* icon = new QLabel();
    icon->setPixmap(load_svg_icon(QStringLiteral("users"), theme.primary, 20).pixmap(20, 20));
    icon->setObjectName(QStringLiteral("CommissionHeaderIcon"));
    header_row->addWidget(icon);

    auto* title = new QLabel(QStringLiteral("Registered Doctors & Commissions"));
    QFont title_font(QStringLiteral("Segoe UI"), 15);
    title_font.setBold(true);
    title->setFont(title_font);
    title->setObjectName(QStringLiteral("CommissionHeaderTitle"));
    header_row->addWidget(title, 1);

    refresh_btn = new QPushButton(kRefreshText);
    refresh_btn->setFixedHeight(34);
    refresh_btn->setCursor(Qt::PointingHandCursor);
    QFont button_font(QStringLiteral("Segoe UI"), 10);
    button_font.setWeight(QFont::DemiBold);
    refresh_btn->setFont(button_font);
    refresh_btn->setObjectName(QStringLiteral("CommissionRefresh"));
    connect(refresh_btn, &QPushButton::clicked, this, [this] { load_data(); });
    header_row->addWidget(refresh_btn);
    layout->addWidget(header);

    tree = new QTreeWidget();
    tree->setColumnCount(kColumnCount);
    tree->setHeaderLabels({QStringLiteral("Entity Name"), QStringLiteral("Patients"), QStringLiteral("Total / Price"),
                           QStringLiteral("Comm. %"), QStringLiteral("Comm. Amount"), QStringLiteral("Date / Contact"),
                           QStringLiteral("Actions")});
    for (int column = kName; column < kColumnCount; ++column)
        tree->headerItem()->setData(column, kHeaderLabelRole, tree->headerItem()->text(column));
    tree->header()->setStretchLastSection(false);
    // The figures are as wide as their contents and the names take the rest (fit_name_column): a
    // longer name is cut, whole in its tip, so the figures stay in view.
    for (int column = kName; column < kColumnCount; ++column)
        tree->header()->setSectionResizeMode(column, QHeaderView::Interactive);
    tree->setAlternatingRowColors(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setObjectName(QStringLiteral("CommissionTree"));
    tree->header()->setObjectName(QStringLiteral("CommissionTreeHeader"));
    tree->setItemDelegateForColumn(kActions, new DownloadButtonDelegate(tree, [this](const QModelIndex& index) {
                                       download_doc_pdf(index.data(kDoctorIdRole).toLongLong(),
                                                        index.data(kDoctorNameRole).toString(),
                                                        index.data(kMonthRole).toString());
                                   }));
    connect(tree, &QTreeWidget::itemExpanded, this, &DoctorCommissionTable::fill_month);
    connect(tree, &QTreeWidget::itemExpanded, this, &DoctorCommissionTable::fit_name_column_soon);
    connect(tree, &QTreeWidget::itemCollapsed, this, &DoctorCommissionTable::fit_name_column_soon);
    layout->addWidget(tree);
}

void DoctorCommissionTable::load_data()
{
    const std::optional<DataStamp> stamp = _dashboard.data_stamp();
    // Nothing was written since the running read began: its figures are the ones asked for.
    if (_loader.is_loading() && stamp && stamp == reading_stamp_) return;
    reading_stamp_ = stamp;
    tree->clear();
    refresh_btn->setEnabled(false);
    refresh_btn->setText(kLoadingText);
    LoadJob read = _dashboard.commission_book_read();
    if (!read) {
        table_log().warning(QStringLiteral("The commission figures cannot be read: the database file is unknown."));
        show_idle();
        return;
    }
    if (_loader.is_loading()) reload_waiting_ = true;
    _loader.load(
        std::move(read), [this](const QVariant& result) { _on_data_ready(result); },
        [this](const QString& message) { _on_data_error(message); });
}

void DoctorCommissionTable::show_idle()
{
    refresh_btn->setEnabled(true);
    refresh_btn->setText(kRefreshText);
}

void DoctorCommissionTable::_on_data_ready(const QVariant& docs_data)
{
    // Figures that a newer read is about to replace are not shown; the tree stays empty until then.
    if (reload_waiting_) {
        reload_waiting_ = false;
        return;
    }
    show_idle();
    tree->clear();
    book_ = docs_data.value<CommissionBook>();
    QFont doctor_font(QStringLiteral("Segoe UI"), 13);
    doctor_font.setBold(true);
    const LevelIcons icons;
    const QString dash = QStringLiteral("-");
    QList<QTreeWidgetItem*> doctors;
    for (qsizetype d = 0; d < book_.size(); ++d) {
        const CommissionDoctor& doctor = book_.at(d);
        const QString rate = commission_rate_text(doctor.comm_pct) + QLatin1Char('%');
        auto* doctor_row = new QTreeWidgetItem(
            QStringList{QStringLiteral("Dr. %1 (%2)").arg(isolated(doctor.name), rate), patients(doctor.total_patients),
                        dash, rate, amount(doctor.total_comm), doctor.contact, QStringLiteral(" Download")});
        doctor_row->setIcon(kName, icons.doctor);
        name_in_tip(doctor_row);
        doctor_row->setFont(kName, doctor_font);
        doctor_row->setData(kActions, kDoctorIdRole, doctor.id);
        doctor_row->setData(kActions, kDoctorNameRole, doctor.name);
        for (qsizetype m = 0; m < doctor.months.size(); ++m) {
            const CommissionMonth& month = doctor.months.at(m);
            QTreeWidgetItem* month_row = row(doctor_row,
                                             {month.key, patients(month.patient_count), amount(month.total_amount),
                                              dash, amount(month.total_comm), dash, QStringLiteral(" Download Month")},
                                             icons.month);
            month_row->setData(kActions, kDoctorIdRole, doctor.id);
            month_row->setData(kActions, kDoctorNameRole, doctor.name);
            month_row->setData(kActions, kMonthRole, month.key);
            // A month's patients and tests are read when it is first opened: a lab's whole
            // history is hundreds of thousands of rows.
            month_row->setData(kName, kBookPlaceRole, QPoint(int(d), int(m)));
            if (month.patient_count > 0) month_row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        doctors.append(doctor_row);
    }
    tree->addTopLevelItems(doctors);
    fit_name_column_soon();
    // The read summed the whole history on a worker, and the tree it replaces is gone.
    return_freed_heap();
}

void DoctorCommissionTable::fit_name_column()
{
    QHeaderView* header = tree->header();
    QTreeWidgetItem* labels = tree->headerItem();
    // The tree's own override is not public; the view's is the same measure.
    const QAbstractItemView* view = tree;
    // A section measured in the header's own font reads wider than the sheet draws it.
    QFont section_font = header->font();
    section_font.setPixelSize(kHeaderFontPixels);
    section_font.setBold(true);
    const QFontMetrics section_metrics(section_font);
    const auto header_width = [&](int column) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = Qt::Horizontal;
        option.section = column;
        option.fontMetrics = section_metrics;
        option.text = labels->text(column);
        return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    };
    // The figures' headers are wider than most of their cells: where a name would be cut beside
    // them, they read on two lines and give the name the room beyond their cells. The name's own
    // header keeps one line: its column is the widest.
    const auto in_two_lines = [&](const QString& label) {
        return split_in_two_lines(label, [&](const QString& text) { return section_metrics.size(0, text).width(); });
    };
    const auto fit = [&](bool two_line_headers) {
        for (int column = kName; column < kColumnCount; ++column) {
            const QString label = labels->data(column, kHeaderLabelRole).toString();
            labels->setText(column, two_line_headers && column != kName ? in_two_lines(label) : label);
        }
        QList<ColumnFit> columns;
        for (int column = kName; column < kColumnCount; ++column) {
            const int need = std::max(header_width(column), view->sizeHintForColumn(column));
            columns.append({column == kName ? ColumnKind::name : ColumnKind::content, column == kName ? 1 : 0,
                            need, need, column == kName ? header_width(column) : need});
        }
        return fit_column_widths(columns, tree->viewport()->width());
    };
    FittedWidths fitted = fit(false);
    if (fitted.widths[kName] < view->sizeHintForColumn(kName)) fitted = fit(true);
    // Narrower than its header, the tree scrolls.
    for (int column = kName; column < kColumnCount; ++column) header->resizeSection(column, fitted.widths[column]);
}

// Once the figures' columns have taken the width of the rows just shown.
void DoctorCommissionTable::fit_name_column_soon()
{
    QTimer::singleShot(0, this, &DoctorCommissionTable::fit_name_column);
}

void DoctorCommissionTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit_name_column();
}

void DoctorCommissionTable::fill_month(QTreeWidgetItem* month_row)
{
    const QVariant place = month_row->data(kName, kBookPlaceRole);
    if (!place.isValid() || month_row->childCount() > 0) return;
    const QPoint at = place.toPoint();
    if (at.x() >= book_.size() || at.y() >= book_.at(at.x()).months.size()) return;
    const CommissionDoctor& doctor = book_.at(at.x());
    QList<CommissionPatient> month_patients;
    try {
        month_patients = _dashboard.commission_month(doctor, doctor.months.at(at.y()).key);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Database Error"), QStringLiteral("Failed to load data:\n") + error_text(error));
        return;
    }
    const QString rate = commission_rate_text(doctor.comm_pct) + QLatin1Char('%');
    const LevelIcons icons;
    const QString dash = QStringLiteral("-");
    for (const CommissionPatient& patient : month_patients) {
        QTreeWidgetItem* patient_row = row(
            month_row, {patient.name, dash, amount(patient.amount), dash, amount(patient.comm), dash}, icons.patient);
        for (const CommissionTest& test : patient.tests) {
            row(patient_row, {test.name, dash, amount(test.price), rate, amount(test.comm), test.date}, icons.test);
        }
    }
}

void DoctorCommissionTable::_on_data_error(const QString& err_msg)
{
    if (reload_waiting_) {
        reload_waiting_ = false;
        return;
    }
    show_idle();
    show_error(this, QStringLiteral("Database Error"), QStringLiteral("Failed to load data:\n") + err_msg);
}

void DoctorCommissionTable::download_doc_pdf(qint64 doc_id, const QString& doc_name, const QString& month)
{
    try {
        const QDate today = commission_statement_day();
        const QString file_name = commission_pdf_file_name(doc_name, today, month);
        const QString folder = _dashboard.report_download_folder();
        QString path;
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            path = QDir(folder).filePath(file_name);
        } else {
            path = file_chooser().save_file(this, QStringLiteral("Save PDF Report"), file_name,
                                            QStringLiteral("PDF Files (*.pdf)"));
            if (path.isEmpty()) return;
        }
        bool written = false;
        // A whole history is hundreds of pages: the window keeps painting while they are written.
        run_busy([&] { written = _dashboard.write_commission_statement(doc_id, month, today, path); });
        if (!written) {
            show_warning(this, QStringLiteral("No Data"), QStringLiteral("No data available to generate a report."));
            return;
        }
        show_info(this, QStringLiteral("Success"), QStringLiteral("PDF exported successfully to:\n") + path, 0);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to export the PDF report:\n") + error_text(error));
    }
}
