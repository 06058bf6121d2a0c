#include "pages/dashboard/doctor_hierarchy_model.h"

#include "core/whole_rupees.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"

#include <QColor>
#include <QFont>

namespace {

const QString kType = QStringLiteral("type");

// The root carries the whole organisation's totals once a load has summed its groups.
QVariantMap root_data()
{
    return {{QStringLiteral("name"), QStringLiteral("All Doctors")},
            {QStringLiteral("specialty"), QStringLiteral("Organization")},
            {QStringLiteral("patients"), 0},
            {QStringLiteral("revenue"), 0},
            {kType, QStringLiteral("root")}};
}

QString value_or(const Record& record, const QString& key, const QString& fallback)
{
    const QVariant value = record.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : fallback;
}

QVariant number_or_zero(const Record& record, const QString& key)
{
    const QVariant value = record.value(key);
    return value.isValid() && !value.isNull() ? value : QVariant(0);
}

bool is_group(const DoctorHierarchyItem* node) { return node->_data.value(kType) == QLatin1String("specialty"); }

QColor with_alpha(const QString& colour, int alpha)
{
    QColor tinted(colour);
    tinted.setAlpha(alpha);
    return tinted;
}

}  // namespace

DoctorHierarchyItem::DoctorHierarchyItem(QVariantMap data, DoctorHierarchyItem* parent)
    : _data(std::move(data)), _parent(parent)
{}

void DoctorHierarchyItem::appendChild(std::unique_ptr<DoctorHierarchyItem> child)
{
    _children.push_back(std::move(child));
}

DoctorHierarchyItem* DoctorHierarchyItem::child(int row) const
{
    return row >= 0 && row < childCount() ? _children.at(static_cast<size_t>(row)).get() : nullptr;
}

int DoctorHierarchyItem::childCount() const { return static_cast<int>(_children.size()); }

QVariant DoctorHierarchyItem::data(int column) const
{
    switch (column) {
    case 0: return _data.value(QStringLiteral("name")).toString();
    case 1: return _data.value(QStringLiteral("specialty")).toString();
    case 2: return QString::number(_data.value(QStringLiteral("patients"), 0).toLongLong());
    case 3: return whole_rupees(_data.value(QStringLiteral("revenue"), 0).toDouble());
    case 4: return _data.value(QStringLiteral("status"), QStringLiteral("Active")).toString();
    default: return {};
    }
}

int DoctorHierarchyItem::row() const
{
    if (!_parent) return 0;
    for (int i = 0; i < _parent->childCount(); ++i) {
        if (_parent->child(i) == this) return i;
    }
    return 0;
}

DoctorHierarchyModel::DoctorHierarchyModel(QObject* parent)
    : QAbstractItemModel(parent), _rootItem(std::make_unique<DoctorHierarchyItem>(root_data()))
{}

DoctorHierarchyModel::~DoctorHierarchyModel() = default;

void DoctorHierarchyModel::refresh(const Records& doctors)
{
    beginResetModel();
    _rootItem = std::make_unique<DoctorHierarchyItem>(root_data());
    QStringList groups;
    QHash<QString, Records> by_group;
    for (const Record& doctor : doctors) {
        const QString group = value_or(doctor, QStringLiteral("specialty"), QStringLiteral("General"));
        if (!by_group.contains(group)) groups << group;
        by_group[group].append(doctor);
    }
    qint64 total_patients = 0;
    double total_revenue = 0;
    for (const QString& group : groups) {
        const Records& members = by_group.value(group);
        qint64 patients = 0;
        double revenue = 0;
        for (const Record& doctor : members) {
            patients += number_or_zero(doctor, QStringLiteral("patients")).toLongLong();
            revenue += number_or_zero(doctor, QStringLiteral("revenue")).toDouble();
        }
        total_patients += patients;
        total_revenue += revenue;
        auto node = std::make_unique<DoctorHierarchyItem>(
            QVariantMap{{kType, QStringLiteral("specialty")},
                        {QStringLiteral("name"), group},
                        {QStringLiteral("specialty"), QStringLiteral("Department")},
                        {QStringLiteral("patients"), patients},
                        {QStringLiteral("revenue"), revenue}},
            _rootItem.get());
        for (const Record& doctor : members) {
            node->appendChild(std::make_unique<DoctorHierarchyItem>(
                QVariantMap{
                    {kType, QStringLiteral("doctor")},
                    {QStringLiteral("name"), value_or(doctor, QStringLiteral("name"), QStringLiteral("Unknown"))},
                    {QStringLiteral("specialty"), value_or(doctor, QStringLiteral("qualification"), {})},
                    {QStringLiteral("patients"), number_or_zero(doctor, QStringLiteral("patients"))},
                    {QStringLiteral("revenue"), number_or_zero(doctor, QStringLiteral("revenue"))},
                    {QStringLiteral("status"), value_or(doctor, QStringLiteral("status"), QStringLiteral("Active"))},
                    {QStringLiteral("id"), number_or_zero(doctor, QStringLiteral("id"))},
                    {QStringLiteral("qualification"), value_or(doctor, QStringLiteral("qualification"), {})},
                    {QStringLiteral("contact"), value_or(doctor, QStringLiteral("contact"), {})}},
                node.get()));
        }
        _rootItem->appendChild(std::move(node));
    }
    _rootItem->_data.insert(QStringLiteral("patients"), total_patients);
    _rootItem->_data.insert(QStringLiteral("revenue"), total_revenue);
    endResetModel();
}

DoctorHierarchyItem* DoctorHierarchyModel::item_of(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<DoctorHierarchyItem*>(index.internalPointer()) : _rootItem.get();
}

QModelIndex DoctorHierarchyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent)) return {};
    return createIndex(row, column, item_of(parent)->child(row));
}

QModelIndex DoctorHierarchyModel::parent(const QModelIndex& index) const
{
    if (!index.isValid()) return {};
    DoctorHierarchyItem* up = item_of(index)->parent();
    if (!up || up == _rootItem.get()) return {};
    return createIndex(up->row(), 0, up);
}

int DoctorHierarchyModel::rowCount(const QModelIndex& parent) const { return item_of(parent)->childCount(); }

int DoctorHierarchyModel::columnCount(const QModelIndex&) const { return 5; }

QVariant DoctorHierarchyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const DoctorHierarchyItem* node = item_of(index);
    const Theme& theme = current_theme;
    switch (role) {
    case Qt::DisplayRole: return node->data(index.column());
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        return is_group(node) ? load_svg_icon(QStringLiteral("folder"), theme.warning, 18)
                              : load_svg_icon(QStringLiteral("user-doctor"), theme.success, 18);
    case Qt::FontRole: {
        if (index.column() != 0 || !is_group(node)) return {};
        QFont font(QStringLiteral("Segoe UI"), 11);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    case Qt::ForegroundRole: {
        if (index.column() != 4) return {};
        const QString status = node->_data.value(QStringLiteral("status"), QStringLiteral("Active")).toString();
        if (status == QLatin1String("Active")) return QColor(theme.success);
        if (status == QLatin1String("Inactive")) return QColor(theme.error);
        return QColor(theme.text_muted);
    }
    case Qt::BackgroundRole:
        if (index.column() != 0 || !is_group(node)) return {};
        return with_alpha(theme.bg_main, 0x40);
    default: return {};
    }
}

QVariant DoctorHierarchyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        static const QStringList headers{QStringLiteral("Doctor/Department"), QStringLiteral("Specialty/Qualification"),
                                         QStringLiteral("Patients"), QStringLiteral("Revenue"),
                                         QStringLiteral("Status")};
        return section >= 0 && section < headers.size() ? headers.at(section) : QVariant();
    }
    if (role == Qt::FontRole) {
        QFont font(QStringLiteral("Segoe UI"), 10);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    return {};
}

Qt::ItemFlags DoctorHierarchyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
