#pragma once

#include "operations/pathologists/pathologist.h"
#include "pages/base/record_list_page.h"
#include "ui/widgets/column_def.h"
#include "ui/widgets/list_table_model.h"

#include <QList>
#include <QPixmap>
#include <QVariant>

#include <optional>

class PathologistFormWidget;
class PathologistsService;

// A listed pathologist with the thumbnail of their signature, read once a fill.
struct PathologistRow {
    Pathologist pathologist;
    QPixmap signature;
};

// The pathologists who sign reports: listed newest first with a "Default" badge and a signature
// thumbnail, searched from the ribbon, entered and corrected in the pathologist form (stack view
// 1), deleted singly or ticked. Several may be default at once; each save sets only its own flag.
class PathologistsPage : public DraftListPage<Pathologist> {
    Q_OBJECT

public:
    explicit PathologistsPage(PathologistsService& pathologists, QWidget* parent = nullptr);

    void add_pathologist();
    // Opens the form on the pathologist as stored now; one gone meanwhile is "not found".
    void edit_pathologist(qint64 pathologist_id);
    // `record_id` none for a new pathologist. A failed save leaves the database as it was and
    // the form keeps its input.
    void _save_form_data(const Pathologist& entered, std::optional<qint64> record_id);
    // The question tells how many reports the pathologist signed: they lose that signature.
    void delete_pathologist(qint64 pathologist_id);
    void _delete_selected_pathologists();

    void _populate_table(const QList<Pathologist>& pathologists);

    static const QList<ColumnDef> COLUMNS;
    static constexpr int DEFAULT_COLUMN = 4;
    static constexpr int SIGNATURE_COLUMN = 5;

    PathologistFormWidget* form_widget;
    QList<Pathologist> pathologists_list;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    QString search_placeholder() const override { return QStringLiteral("Search pathologists..."); }
    // Pathologists carry no date: no date filter.
    int date_column() const override { return -1; }
    void add_record() override { add_pathologist(); }
    Pathologist form_input() const override;

private:
    PathologistsPage(PathologistsService& pathologists, RowListModel<PathologistRow>* rows, QWidget* parent);

    PathologistsService& _pathologists;
    RowListModel<PathologistRow>* _rows;
};
