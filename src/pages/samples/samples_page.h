#pragma once

#include "data/record.h"
#include "pages/base/list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/column_def.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class ModernCard;
class MultiSelectToolbar;
class QTableWidgetItem;
class SampleFormWidget;

// The collected specimens: the 500 with the newest collection dates (a search looks through all
// of them), their tests and status, and the sample form (stack view 1) to register or correct
// one.
class SamplesPage : public ListPage, public NewRecordPage {
    Q_OBJECT

public:
    explicit SamplesPage(Db& conn, QWidget* parent = nullptr, std::function<QDate()> today = &QDate::currentDate);

    SampleFormWidget* form_widget();
    void add_sample();
    void start_new_record() override { add_sample(); }
    void edit_sample(const Record& sample);
    void _close_form() override;
    // The form is showing and its values differ from those it opened with.
    bool has_unsaved_edits() const override;
    // A SampleSavePayload; `record_id` is the edited sample's row id, null for a new one.
    void _save_form_data(const QVariantMap& payload, const QVariant& record_id);
    void delete_sample(qint64 sample_row_id);
    void _delete_selected_samples();
    void _populate_table(const Records& samples);

    static const QList<ColumnDef> COLUMNS;
    static constexpr int DATE_COLUMN = 6;
    static constexpr int STATUS_COLUMN = 7;

    ModernCard* card;
    MultiSelectToolbar* ms_toolbar;
    DataTable* table;
    Records samples_list;

protected:
    FetchFunction list_fetch(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search samples..."); }
    int date_column() const override { return DATE_COLUMN; }
    void add_record() override { add_sample(); }

private:
    void open_form(const QString& action, const Record& record);
    void fill_row(int row, const Record& sample, bool may_update, bool may_delete);

    SampleFormWidget* _form_widget = nullptr;
    std::function<QDate()> _today;
    bool _saving = false;
    QVariantMap _opened_input;
};
