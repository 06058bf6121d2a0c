#pragma once

#include "operations/collection_centers/collection_center.h"
#include "pages/base/built_on_first_use.h"
#include "pages/base/record_list_page.h"
#include "ui/widgets/column_def.h"

#include <QList>
#include <QVariant>

#include <optional>

class CollectionCenterFormWidget;
class CollectionCentersService;
struct Services;
template <class Row>
class RowListModel;

// The places where samples are collected: every one of them, by name, searched from the ribbon,
// entered and corrected in the centre form (stack view 1), deleted singly or ticked. A deleted
// centre's collectors and samples stay, without a centre.
class CollectionCentersPage : public DraftListPage<CollectionCenter> {
    Q_OBJECT

public:
    explicit CollectionCentersPage(Services& services, QWidget* parent = nullptr);

    void add_collection_center();
    // Opens the form on the centre as stored now; one deleted meanwhile is not found.
    void edit_collection_center(qint64 center_id);
    // `record_id` none for a new centre. A failed save leaves nothing stored and the form keeps
    // its input.
    void _save_form_data(const CollectionCenter& entered, std::optional<qint64> record_id);
    void delete_collection_center(qint64 center_id);
    void _delete_selected_centers();

    void _populate_table(const QList<CollectionCenter>& centers);

    static const QList<ColumnDef> COLUMNS;

    // Built when a record is first opened: most openings of the page only list.
    BuiltOnFirstUse<CollectionCenterFormWidget> form_widget;
    QList<CollectionCenter> centers_list;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    QString search_placeholder() const override { return QStringLiteral("Search centers..."); }
    // Centres carry no date: no date filter.
    int date_column() const override { return -1; }
    bool id_is_searchable() const override { return false; }
    void add_record() override { add_collection_center(); }
    CollectionCenter form_input() const override;

private:
    CollectionCentersPage(Services& services, RowListModel<CollectionCenter>* rows, QWidget* parent);

    CollectionCentersService& _centers;
    RowListModel<CollectionCenter>* _rows;
};
