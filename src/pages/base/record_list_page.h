#pragma once

#include "pages/base/list_page.h"

#include <QList>
#include <QString>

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

    // Under the create right, the form on a new record: `load` fills it empty.
    void open_new_record(const std::function<void()>& load);
    // Under the update right, the form on the record as `load` reads it now and fills it in;
    // false from it (no such record) is not found. Either may throw when it reads the database,
    // and the form then does not open.
    void open_stored_record(const std::function<bool()>& load);
    // Runs once the form is the current view.
    virtual void on_form_shown() {}

    // Writes the form's input: a new record when `record_id` is none, else an update of that one,
    // as one write; false when the row to update is gone. It throws when the write fails, and the
    // database stays as it was.
    using RecordStore = std::function<bool()>;
    // may_save, then store_record.
    void save_record(std::optional<qint64> record_id, const QString& entered_name, const RecordStore& store);
    // The create or update right the save needs, asked again at the save: the form followed it
    // when it opened.
    bool may_save(std::optional<qint64> record_id);
    // Stores the input, then the toast, a reload and the list; a failed store keeps the form with
    // its input, and a refusal of a taken name quotes `entered_name`.
    void store_record(std::optional<qint64> record_id, const QString& entered_name, const RecordStore& store);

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
    // `prefix` and the error's text in an "Error" box; a taken name is quoted as `entered_name`.
    void show_failure(const QString& prefix, const std::exception& error, const QString& entered_name = {});

private:
    // Keeps the form's input as it opened, and tells whether it differs from that now
    // (DraftListPage).
    virtual void keep_opened_input() = 0;
    virtual bool input_differs_from_opened() const = 0;
    // The form as `load` fills it, or false when no record was found; the form view once it is.
    void show_form(const std::function<bool()>& load);

    RecordTexts _texts;
};

// A record list page whose form's input is a `Draft` (DraftFormWidget), compared field by field
// to what it opened with.
template <class Draft>
class DraftListPage : public RecordListPage {
public:
    using RecordListPage::RecordListPage;

protected:
    // The input the page's form would hand to its save now.
    virtual Draft form_input() const = 0;

private:
    void keep_opened_input() final { _opened_input = form_input(); }
    bool input_differs_from_opened() const final { return form_input() != _opened_input; }

    Draft _opened_input{};
};
