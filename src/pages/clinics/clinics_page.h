#pragma once

#include "operations/clinics/clinic.h"
#include "pages/base/built_on_first_use.h"
#include "pages/base/record_list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/column_def.h"

#include <QList>

#include <optional>

class ClinicFormWidget;
class ClinicsService;
struct Services;
template <class Row>
class RowListModel;

// The hospitals and clinics that referring doctors belong to: every one of them, by name,
// searched from the ribbon, entered and corrected in the hospital form (stack view 1), deleted
// singly or ticked. A deleted hospital's doctors stay, without one.
class ClinicsPage : public DraftListPage<Clinic>, public NewRecordPage {
    Q_OBJECT

public:
    explicit ClinicsPage(Services& services, QWidget* parent = nullptr);

    // The ribbon's "New" and Ctrl+H.
    void add_clinic();
    void start_new_record() override { add_clinic(); }
    // Opens the form on the hospital as stored now; one deleted meanwhile is not found.
    void edit_clinic(qint64 clinic_id);
    // `clinic_id` none for a new hospital. A failed save leaves nothing stored and the form keeps
    // its input.
    void _save_form_data(const Clinic& entered, std::optional<qint64> clinic_id);
    void delete_clinic(qint64 clinic_id);
    void _delete_selected_clinics();

    void _populate_table(const QList<Clinic>& clinics);

    static const QList<ColumnDef> COLUMNS;

    // Built when a record is first opened: most openings of the page only list.
    BuiltOnFirstUse<ClinicFormWidget> form_widget;
    QList<Clinic> clinics_list;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    QString search_placeholder() const override { return QStringLiteral("Search hospitals..."); }
    // Hospitals carry no date: no date filter.
    int date_column() const override { return -1; }
    bool id_is_searchable() const override { return false; }
    void add_record() override { add_clinic(); }
    Clinic form_input() const override;

private:
    ClinicsPage(Services& services, RowListModel<Clinic>* rows, QWidget* parent);

    ClinicsService& _clinics;
    RowListModel<Clinic>* _rows;
};
