#pragma once

#include "operations/samples/sample.h"
#include "pages/base/list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/column_def.h"
#include "ui/widgets/list_table_model.h"

#include <QDate>
#include <QList>
#include <QVariant>

#include <functional>

class ListTable;
class ModernCard;
class MultiSelectToolbar;
class SampleFormWidget;
class SamplesService;
struct Services;

// The collected specimens: the 500 with the newest collection dates (a search looks through all
// of them), their tests and status, and the sample form (stack view 1) to register or correct
// one.
class SamplesPage : public ListPage, public NewRecordPage {
    Q_OBJECT

public:
    explicit SamplesPage(Services& services, QWidget* parent = nullptr,
                         std::function<QDate()> today = &QDate::currentDate);

    SampleFormWidget* form_widget();
    void add_sample();
    void start_new_record() override { add_sample(); }
    void edit_sample(const Sample& sample);
    void _close_form() override;
    // The form is showing and its values differ from those it opened with.
    bool has_unsaved_edits() const override;
    // The form's sample: a new one with id 0, otherwise the edited one.
    void _save_form_data(const Sample& sample);
    void delete_sample(qint64 sample_row_id);
    void _delete_selected_samples();
    void _populate_table(const QList<Sample>& samples);

    static const QList<ColumnDef> COLUMNS;
    static constexpr int DATE_COLUMN = 6;
    static constexpr int STATUS_COLUMN = 7;

    ModernCard* card;
    MultiSelectToolbar* ms_toolbar;
    ListTable* table;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search samples..."); }
    int date_column() const override { return DATE_COLUMN; }
    void add_record() override { add_sample(); }

private:
    // The list's columns over its rows.
    static QList<ListColumn<Sample>> columns();
    void open_form(const QString& action, const Sample& sample);
    // The buttons of a row under the rights of the fill.
    RowActions row_actions(const Sample& sample, const RowRights& rights);

    // The form's pickers and "+" reach several features.
    Services& _services;
    SamplesService& _samples;
    RowListModel<Sample>* _rows;
    SampleFormWidget* _form_widget = nullptr;
    std::function<QDate()> _today;
    bool _saving = false;
    Sample _opened_input;
};
