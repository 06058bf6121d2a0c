#pragma once

#include "data/record.h"
#include "pages/base/list_page.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <optional>

class ListTable;
class RowActions;
class ListTableModel;
class ModernCard;
class MultiSelectToolbar;

// A list page over one kind of record entered and corrected in the page's own form (stack view
// 1): the table under a selection bar in a card, and the flows of one row, each under its right:
// the form on a new or a stored record, the save of the form's values in one write, the delete
// after the question. A row deleted meanwhile is "not found". The kinds differ in their words
// (RecordTexts) and in the writes they pass.
class RecordListPage : public ListPage {
    Q_OBJECT

public:
    // How the page's messages name its records.
    struct RecordTexts {
        // Gives "This <noun> was not found. It may have been deleted." and the delete question.
        QString noun;
        // Before the error when the form cannot be opened ("Failed to open the hospital:\n").
        QString open_failed;
        QString added_toast;
        QString updated_toast;
        QString deleted_toast;
        // Before the error of a failed delete.
        QString delete_failed;
        QString save_failed = QStringLiteral("Failed to save:\n");
        // A refusal of the data layer's own checks shows as a "Validation Error" in its words.
        bool data_error_is_validation = false;
    };

    // `delete_selected` runs from the selection bar's delete. The list shows `rows` in
    // list_table; the page's stores and deletes are its service's, which commit.
    RecordListPage(ServiceBase& service, const QString& module_id, const QString& name, ListTableModel* rows,
                   RecordTexts texts, const std::function<void()>& delete_selected, QWidget* parent = nullptr);

    void _close_form() override;
    // The form is showing and its values differ from those it opened with.
    bool has_unsaved_edits() const override;

    ModernCard* card;
    MultiSelectToolbar* ms_toolbar;
    ListTable* list_table = nullptr;

protected:
    static constexpr int FORM_VIEW = 1;
    // A stored record's id: not null and not 0.
    static bool is_record_id(const QVariant& id);

    // Fills the page's form with `record`, {} for a new one; it may throw when it reads the
    // database, and the form then does not open.
    virtual void load_form(const Record& record) = 0;
    // Runs once the form is the current view.
    virtual void on_form_shown() {}
    // The values the page's form would hand to its save now.
    virtual QVariantMap form_input() const = 0;

    // Under the create right, the form on a new record.
    void open_new_record();
    // Under the update right, the form on the record as `read` finds it now; none is not found.
    void open_stored_record(const std::function<std::optional<Record>()>& read);

    // Writes the form's values: a new record when `record_id` is not a record's id, else an update
    // of that one, as one write; false when the row to update is gone. It throws when the write
    // fails, and the database stays as it was.
    using RecordStore = std::function<bool(const QVariantMap& values, const QVariant& record_id)>;
    // may_save, then store_record.
    void save_record(const QVariantMap& values, const QVariant& record_id, const RecordStore& store);
    // The create or update right the save needs, asked again at the save: the form followed it
    // when it opened.
    bool may_save(const QVariant& record_id);
    // Stores the values, then the toast, a reload and the list; a failed store keeps the form
    // with its input.
    void store_record(const QVariantMap& values, const QVariant& record_id, const RecordStore& store);

    // Under the delete right, confirm_delete with the plain question.
    void delete_record(const std::function<bool()>& remove);
    // After a yes to `question`, `remove`, a write of the page's service; false from it (gone
    // meanwhile) is not found.
    void confirm_delete(const QString& question, const std::function<bool()>& remove);

    // The edit and delete buttons the row's rights allow, for a row of the model's.
    static RowActions row_buttons(const RowRights& rights, const std::function<void()>& edit,
                                  const std::function<void()>& remove);

    // Tells the user the record is gone and reloads.
    void report_not_found();
    // `prefix` and the error's text in an "Error" box.
    void show_failure(const QString& prefix, const std::exception& error, const QVariantMap& input = {});

private:
    void show_form(const Record& record);

    RecordTexts _texts;
    QVariantMap _opened_input;
};
