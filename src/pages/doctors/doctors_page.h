#pragma once

#include "operations/doctors/doctor.h"
#include "pages/base/built_on_first_use.h"
#include "pages/base/record_list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/column_def.h"

#include <QList>

#include <optional>

class DoctorFormWidget;
class DoctorsService;
struct Services;
template <class Row>
class RowListModel;

// The referring doctors with their hospital, contact and commission: the 500 newest (a search
// looks through all of them), entered and corrected in the doctor form (stack view 1), deleted
// singly or ticked. A deleted doctor's samples and reports stay, without a doctor.
class DoctorsPage : public DraftListPage<DoctorDraft>, public NewRecordPage {
    Q_OBJECT

public:
    explicit DoctorsPage(Services& services, QWidget* parent = nullptr);

    // The ribbon's "New" and Ctrl+D.
    void add_doctor();
    void start_new_record() override { add_doctor(); }
    // Opens the form on the doctor as stored now; one deleted meanwhile is not found.
    void edit_doctor(qint64 doctor_id);
    // `doctor_id` none for a new doctor. A failed save leaves nothing stored and the form keeps
    // its input.
    void _save_form_data(const DoctorDraft& entered, std::optional<qint64> doctor_id);
    void delete_doctor(qint64 doctor_id);
    void _delete_selected_doctors();

    void _populate_table(const QList<Doctor>& doctors);
    // The rows of the last load, newest first.
    const QList<Doctor>& doctors_list() const;

    static const QList<ColumnDef> COLUMNS;
    static constexpr int ROW_HEIGHT = 60;

    // Built when a record is first opened: most openings of the page only list.
    BuiltOnFirstUse<DoctorFormWidget> form_widget;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search doctors..."); }
    // Doctors carry no date: no date filter.
    int date_column() const override { return -1; }
    bool id_is_searchable() const override { return false; }
    void add_record() override { add_doctor(); }
    DoctorDraft form_input() const override;

private:
    DoctorsPage(Services& services, RowListModel<Doctor>* rows, QWidget* parent);

    DoctorsService& _doctors;
    RowListModel<Doctor>* _rows;
};
