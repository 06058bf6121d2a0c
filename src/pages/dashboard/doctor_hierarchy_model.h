#pragma once

#include "operations/dashboard/hierarchy_doctor.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// What a node of the doctors hierarchy shows: the whole organisation, a group (clinic) or a doctor.
struct HierarchyNode {
    enum class Kind { root, group, doctor };
    Kind kind = Kind::root;
    QString name;
    // "Organization", "Department", or the doctor's qualification.
    QString specialty;
    qint64 patients = 0;
    double revenue = 0;
    // A doctor's node alone has it.
    std::optional<HierarchyDoctor> doctor;

    // The doctor's status; "Active" for the root and the groups.
    QString status() const { return doctor ? doctor->status : QStringLiteral("Active"); }
};

Q_DECLARE_METATYPE(HierarchyNode)

// One node of the doctors hierarchy: the invisible root, a group (clinic) or a doctor.
class DoctorHierarchyItem {
public:
    explicit DoctorHierarchyItem(HierarchyNode node, DoctorHierarchyItem* parent = nullptr);

    void appendChild(std::unique_ptr<DoctorHierarchyItem> child);
    DoctorHierarchyItem* child(int row) const;
    int childCount() const;
    int columnCount() const { return 5; }
    // The display text of a column; nothing outside 0-4.
    QVariant data(int column) const;
    DoctorHierarchyItem* parent() const { return _parent; }
    // The position among the parent's children; 0 for the root.
    int row() const;

    HierarchyNode node;

private:
    DoctorHierarchyItem* _parent;
    std::vector<std::unique_ptr<DoctorHierarchyItem>> _children;
};

// The doctors grouped by their clinic ("General" for none) in the order of their first doctor,
// each group with the sums of its doctors' patients and revenue. It holds no connection: the
// window reads the doctors on the background loader and hands them over.
class DoctorHierarchyModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit DoctorHierarchyModel(QObject* parent = nullptr);
    ~DoctorHierarchyModel() override;

    // Rebuilds the tree from the doctors, in one reset.
    void refresh(const QList<HierarchyDoctor>& doctors);
    // The node of an index; the root for the invalid one.
    DoctorHierarchyItem* item_of(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::unique_ptr<DoctorHierarchyItem> _rootItem;
};
