#pragma once

#include "data/record.h"

#include <QAbstractItemModel>
#include <QVariantMap>

#include <memory>
#include <vector>

// One node of the doctors hierarchy: the invisible root, a group (clinic) or a doctor.
class DoctorHierarchyItem {
public:
    explicit DoctorHierarchyItem(QVariantMap data, DoctorHierarchyItem* parent = nullptr);

    void appendChild(std::unique_ptr<DoctorHierarchyItem> child);
    DoctorHierarchyItem* child(int row) const;
    int childCount() const;
    int columnCount() const { return 5; }
    // The display text of a column; nothing outside 0-4.
    QVariant data(int column) const;
    DoctorHierarchyItem* parent() const { return _parent; }
    // The position among the parent's children; 0 for the root.
    int row() const;

    // type ("root", "specialty", "doctor"), name, specialty, patients, revenue and, for a doctor,
    // status, id, qualification and contact.
    QVariantMap _data;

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

    // Rebuilds the tree from get_doctors_hierarchy's rows, in one reset.
    void refresh(const Records& doctors);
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
