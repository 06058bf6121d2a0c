/*
 * Turns a flat list of doctors into a two-level tree and answers a Qt view's questions about it.
 * refresh() replaces the whole tree; index() then puts a raw item pointer in each index, and
 * item_of() turns it back into the item for parent(), rowCount() and data(). The root has no index
 * of its own: the invalid index stands for it. Item pointers and indexes are good only until the
 * next refresh.
 */
#include "pages/dashboard/doctor_hierarchy_model.h"

#include "core/whole_rupees.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>

namespace {

// The root carries the whole organisation's totals once a load has summed its groups.
HierarchyNode root_node()
{
    HierarchyNode root;
    root.name = QStringLiteral("All Doctors");
    root.specialty = QStringLiteral("Organization");
    return root;
}

bool is_group(const DoctorHierarchyItem* item) { return item->node.kind == HierarchyNode::Kind::group; }

QColor with_alpha(const QString& colour, int alpha)
{
    QColor tinted(colour);
    tinted.setAlpha(alpha);
    return tinted;
}

}  // namespace

// Storing the parent does not add the item to that parent's children; appendChild does so
// separately, and both must name the same parent or row() finds no match.
DoctorHierarchyItem::DoctorHierarchyItem(HierarchyNode shown, DoctorHierarchyItem* parent)
    : node(std::move(shown)), _parent(parent)
{}

void DoctorHierarchyItem::appendChild(std::unique_ptr<DoctorHierarchyItem> child)
{
    _children.push_back(std::move(child));
}

DoctorHierarchyItem* DoctorHierarchyItem::child(int row) const
{
    // The range is checked before the cast, since a negative row would turn into a huge size_t.
    return row >= 0 && row < childCount() ? _children.at(static_cast<size_t>(row)).get() : nullptr;
}

int DoctorHierarchyItem::childCount() const { return static_cast<int>(_children.size()); }

QVariant DoctorHierarchyItem::data(int column) const
{
    switch (column) {
    case 0: return node.name;
    case 1: return node.specialty;
    case 2: return QString::number(node.patients);
    case 3: return whole_rupees(node.revenue);
    case 4: return node.status();
    default: return {};
    }
}

// Searches the siblings by address on every call, so its cost grows with their number; parent()
// needs it for groups only.
int DoctorHierarchyItem::row() const
{
    if (!_parent) return 0;
    for (int i = 0; i < _parent->childCount(); ++i) {
        if (_parent->child(i) == this) return i;
    }
    return 0;
}

DoctorHierarchyModel::DoctorHierarchyModel(QObject* parent)
    : QAbstractItemModel(parent), _rootItem(std::make_unique<DoctorHierarchyItem>(root_node()))
{}

DoctorHierarchyModel::~DoctorHierarchyModel() = default;

// Doctors A (Heart), B (Skin) and C (Heart) give the groups Heart with A and C, then Skin with B.
// An empty list leaves the bare root.
void DoctorHierarchyModel::refresh(const QList<HierarchyDoctor>& doctors)
{
    // The reset must open before the old root is freed, because the view's indexes still point at
    // its items.
    beginResetModel();
    _rootItem = std::make_unique<DoctorHierarchyItem>(root_node());
    // A hash has no dependable order, so this list keeps the groups in the order they were first
    // met.
    QStringList groups;
    QHash<QString, QList<HierarchyDoctor>> by_group;
    for (const HierarchyDoctor& doctor : doctors) {
        if (!by_group.contains(doctor.specialty)) groups << doctor.specialty;
        by_group[doctor.specialty].append(doctor);
    }
    for (const QString& group : groups) {
        const QList<HierarchyDoctor>& members = by_group.value(group);
        HierarchyNode sums;
        sums.kind = HierarchyNode::Kind::group;
        sums.name = group;
        sums.specialty = QStringLiteral("Department");
        for (const HierarchyDoctor& doctor : members) {
            sums.patients += doctor.patients;
            sums.revenue += doctor.revenue;
        }
        _rootItem->node.patients += sums.patients;
        _rootItem->node.revenue += sums.revenue;
        auto group_item = std::make_unique<DoctorHierarchyItem>(sums, _rootItem.get());
        for (const HierarchyDoctor& doctor : members) {
            // The doctor's node holds the qualification in its specialty field, which is what
            // column 1 displays; the grouping specialty stays reachable through the doctor member.
            group_item->appendChild(
                std::make_unique<DoctorHierarchyItem>(HierarchyNode{.kind = HierarchyNode::Kind::doctor,
                                                                    .name = doctor.name,
                                                                    .specialty = doctor.qualification,
                                                                    .patients = doctor.patients,
                                                                    .revenue = doctor.revenue,
                                                                    .doctor = doctor},
                                                      group_item.get()));
        }
        // Moving the unique_ptr leaves the item at its address, so the parent pointers its
        // children already hold stay right.
        _rootItem->appendChild(std::move(group_item));
    }
    endResetModel();
}

// The pointer was put there by createIndex in index() or parent(), so an index of another model,
// such as a proxy, must not come here.
DoctorHierarchyItem* DoctorHierarchyModel::item_of(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<DoctorHierarchyItem*>(index.internalPointer()) : _rootItem.get();
}

QModelIndex DoctorHierarchyModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks row and column against rowCount() and columnCount(), so child() cannot
    // return null below.
    if (!hasIndex(row, column, parent)) return {};
    return createIndex(row, column, item_of(parent)->child(row));
}

QModelIndex DoctorHierarchyModel::parent(const QModelIndex& index) const
{
    if (!index.isValid()) return {};
    DoctorHierarchyItem* up = item_of(index)->parent();
    // A group's parent is the unseen root, reported as the invalid index. A doctor under the
    // second group gets that group's index, row 1, in column 0 as Qt expects of parents.
    if (!up || up == _rootItem.get()) return {};
    return createIndex(up->row(), 0, up);
}

int DoctorHierarchyModel::rowCount(const QModelIndex& parent) const { return item_of(parent)->childCount(); }

// The same at every level; the cases of DoctorHierarchyItem::data, the header texts and the
// window's resize loop go by the same five columns.
int DoctorHierarchyModel::columnCount(const QModelIndex&) const { return 5; }

QVariant DoctorHierarchyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const DoctorHierarchyItem* item = item_of(index);
    const Theme& theme = current_theme;
    switch (role) {
    case Qt::DisplayRole: return item->data(index.column());
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        return is_group(item) ? load_svg_icon(QStringLiteral("folder"), theme.warning, 18)
                              : load_svg_icon(QStringLiteral("user-doctor"), theme.success, 18);
    case Qt::FontRole: {
        if (index.column() != 0 || !is_group(item)) return {};
        QFont font(QStringLiteral("Segoe UI"), 11);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    case Qt::ForegroundRole: {
        if (index.column() != 4) return {};
        // Groups answer "Active" here and get the success colour; a doctor's status other than the
        // two named is muted.
        const QString status = item->node.status();
        if (status == QLatin1String("Active")) return QColor(theme.success);
        if (status == QLatin1String("Inactive")) return QColor(theme.error);
        return QColor(theme.text_muted);
    }
    case Qt::BackgroundRole:
        if (index.column() != 0 || !is_group(item)) return {};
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
    // Applies to every horizontal section, as the section is not looked at.
    if (role == Qt::FontRole) {
        QFont font(QStringLiteral("Segoe UI"), 10);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    return {};
}

Qt::ItemFlags DoctorHierarchyModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the root, which cannot be selected.
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
