#pragma once

#include "operations/sample_collectors/sample_collector.h"
#include "pages/base/built_on_first_use.h"
#include "pages/base/record_list_page.h"
#include "ui/widgets/column_def.h"

#include <QImage>
#include <QList>
#include <QVariant>

#include <optional>
#include <stop_token>

class CollectorFormWidget;
class CollectorRows;
class SampleCollectorsService;
struct CollectorListLoad;

// The people who collect samples, each with a round photo and the centre they work for: the
// first 500 by name (a search looks through all of them), entered and corrected in the collector
// form (stack view 1), deleted singly or ticked. A deleted collector's patients and samples
// stay, without a collector, and its image files stay in the uploads folder.
class SampleCollectorsPage : public DraftListPage<SampleCollector> {
    Q_OBJECT

public:
    explicit SampleCollectorsPage(SampleCollectorsService& collectors, QWidget* parent = nullptr);
    ~SampleCollectorsPage() override;

    void add_collector();
    // Opens the form on the collector as stored now; one deleted meanwhile is not found.
    void edit_collector(qint64 collector_id);
    // `record_id` none for a new collector. A failed save, a failed image copy included, leaves
    // nothing stored and the form keeps its input.
    void _save_form_data(const SampleCollector& entered, std::optional<qint64> record_id);
    void delete_collector(qint64 collector_id);
    void _delete_selected_collectors();

    void _populate_table(const CollectorListLoad& load);

    static const QList<ColumnDef> COLUMNS;
    static constexpr int ROW_HEIGHT = 55;
    static constexpr int PHOTO_COLUMN = 6;

    // Built when a record is first opened: most openings of the page only list.
    BuiltOnFirstUse<CollectorFormWidget> form_widget;
    QList<SampleCollector> collectors_list;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search collectors..."); }
    // Collectors carry no date: no date filter.
    int date_column() const override { return -1; }
    bool id_is_searchable() const override { return false; }
    void add_record() override { add_collector(); }
    SampleCollector form_input() const override;

private:
    SampleCollectorsPage(SampleCollectorsService& collectors, CollectorRows* rows, QWidget* parent);

    // The photos of the rows past the first screen, decoded after the rows are shown.
    void load_later_photos(qsizetype first);

    AsyncDataLoader _photo_loader{this};
    int _photo_generation = 0;  // of the fill the photos being decoded belong to
    std::stop_source _later_photos;
    SampleCollectorsService& _collectors;
    CollectorRows* _rows;
};
