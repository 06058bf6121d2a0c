#pragma once

#include "core/doctor_title.h"
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/tests.h"
#include "pages/base/record_list_page.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/pathologists_page.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/sample_collectors_page.h"
#include "pages/test_categories/category_form_widget.h"
#include "pages/test_categories/test_categories_page.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/page_desk.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// A desk over any of the reference-data list pages.
using ReferenceDesk = PageDesk<RecordListPage>;

// One kind of reference-data page as the shared page tests drive it: what its rows and
// messages are called, and its page's own actions.
struct ReferenceKind {
    // The module, which is also the table.
    QString module;
    // The module as the access messages name it.
    QString module_title;
    QString name_column;
    // Whether the list shows a stored name with a doctor's title.
    bool titled;
    // A stored name as the list shows it.
    QString shown(const QString& name) const { return titled ? titled_doctor_name(name) : name; }
    // "This <noun> was not found. It may have been deleted."
    QString noun;
    // "<Toast noun> updated successfully", "<Toast noun> deleted successfully".
    QString toast_noun;
    // "Delete 3 selected <counted(3)>?", "3 <counted(3)> deleted".
    std::function<QString(qsizetype)> counted;

    std::function<qint64(Db&, const QString& name)> add_row;
    // Filled by with_actions.
    std::function<RecordListPage&(ReferenceDesk&)> open = {};
    std::function<RecordFormWidget*(RecordListPage&)> form = {};
    std::function<QLineEdit*(RecordFormWidget*)> name_input = {};
    std::function<void(RecordListPage&)> add = {};
    std::function<void(RecordListPage&, qint64)> edit = {};
    std::function<void(RecordListPage&, qint64)> remove = {};
    std::function<void(RecordListPage&)> delete_selected = {};
    // The page's save of a form holding only `name`, in the kind's name column.
    std::function<void(RecordListPage&, const QString& name, std::optional<qint64>)> save = {};
};

// A form's input holding only `name`, where the kind's name column goes.
template <class Draft>
Draft named_draft(const QString& name)
{
    Draft draft{};
    draft.name = name;
    return draft;
}

template <>
inline DoctorDraft named_draft<DoctorDraft>(const QString& name)
{
    DoctorDraft draft{};
    draft.doctor.name = name;
    return draft;
}

template <>
inline SampleCollector named_draft<SampleCollector>(const QString& name)
{
    SampleCollector collector{};
    collector.first_name = name;
    return collector;
}

// The rows of the page's list.
inline int list_rows(const RecordListPage& page) { return page.list_table->row_count(); }

inline void tick_row(RecordListPage& page, int row) { page.list_table->set_row_checked(row, true); }

inline void tick_all_shown(RecordListPage& page) { page.list_table->select_all_visible(); }

// "hospital(s)" whatever the count.
inline std::function<QString(qsizetype)> with_s(const QString& noun)
{
    return [noun](qsizetype) { return noun + QStringLiteral("(s)"); };
}

// The page's actions from its own members: `edit` takes the row's id or a record holding it.
template <typename Page, typename Form, typename Edit>
ReferenceKind with_actions(ReferenceKind kind, void (Page::*add)(), Edit edit, void (Page::*remove)(qint64),
                           void (Page::*delete_selected)(), ModernInput* Form::*name_input)
{
    const auto page_of = [](RecordListPage& page) -> Page& { return static_cast<Page&>(page); };
    kind.open = [](ReferenceDesk& desk) -> RecordListPage& { return desk.open<Page>(); };
    kind.form = [page_of](RecordListPage& page) -> RecordFormWidget* { return page_of(page).form_widget; };
    kind.name_input = [name_input](RecordFormWidget* form) -> QLineEdit* {
        return static_cast<Form*>(form)->*name_input;
    };
    kind.add = [page_of, add](RecordListPage& page) { (page_of(page).*add)(); };
    kind.edit = [page_of, edit](RecordListPage& page, qint64 id) {
        if constexpr (std::is_invocable_v<Edit, Page&, qint64>) {
            (page_of(page).*edit)(id);
        } else {
            (page_of(page).*edit)(Record{{QStringLiteral("id"), id}});
        }
    };
    kind.remove = [page_of, remove](RecordListPage& page, qint64 id) { (page_of(page).*remove)(id); };
    kind.delete_selected = [page_of, delete_selected](RecordListPage& page) { (page_of(page).*delete_selected)(); };
    kind.save = [page_of](RecordListPage& page, const QString& name, std::optional<qint64> id) {
        using Draft = std::decay_t<decltype(std::declval<Form&>().get_data())>;
        page_of(page)._save_form_data(named_draft<Draft>(name), id);
    };
    return kind;
}

inline qint64 add_pathologist_row(Db& conn, const QString& name)
{
    const qint64 id = create_pathologist(committed(conn), {{QStringLiteral("name"), name}});
    conn.commit();
    return id;
}

inline qint64 add_category_row(Db& conn, const QString& name)
{
    const qint64 id = create_category(committed(conn), name, QVariant());
    conn.commit();
    return id;
}

// A collector needs a centre for its form to save.
inline qint64 add_collector_row(Db& conn, const QString& name)
{
    return add_collector(conn, name, QVariant(), add_center(conn, QStringLiteral("North Hub")));
}

// The kind whose module is `module`.
inline const ReferenceKind& reference_kind(const QString& module)
{
    static const QList<ReferenceKind> kinds{
        with_actions(
            ReferenceKind{"clinics", "Clinics", "name", false, "hospital", "Hospital", with_s("hospital"), add_clinic},
            &ClinicsPage::add_clinic, &ClinicsPage::edit_clinic, &ClinicsPage::delete_clinic,
            &ClinicsPage::_delete_selected_clinics, &ClinicFormWidget::name_input),
        with_actions(ReferenceKind{"collection_centers", "Collection Centers", "name", false, "collection center",
                                   "Collection center", with_s("center"),
                                   [](Db& conn, const QString& name) { return add_center(conn, name); }},
                     &CollectionCentersPage::add_collection_center, &CollectionCentersPage::edit_collection_center,
                     &CollectionCentersPage::delete_collection_center, &CollectionCentersPage::_delete_selected_centers,
                     &CollectionCenterFormWidget::name_input),
        with_actions(ReferenceKind{"doctors", "Doctors", "name", true, "doctor", "Doctor", with_s("doctor"),
                                   [](Db& conn, const QString& name) { return add_doctor(conn, name); }},
                     &DoctorsPage::add_doctor, &DoctorsPage::edit_doctor, &DoctorsPage::delete_doctor,
                     &DoctorsPage::_delete_selected_doctors, &DoctorFormWidget::name_input),
        with_actions(ReferenceKind{"sample_collectors", "Sample Collectors", "first_name", false, "sample collector",
                                   "Sample collector", with_s("collector"), add_collector_row},
                     &SampleCollectorsPage::add_collector, &SampleCollectorsPage::edit_collector,
                     &SampleCollectorsPage::delete_collector, &SampleCollectorsPage::_delete_selected_collectors,
                     &CollectorFormWidget::fname_input),
        with_actions(ReferenceKind{"pathologists", "Pathologists", "name", false, "pathologist", "Pathologist",
                                   with_s("pathologist"), add_pathologist_row},
                     &PathologistsPage::add_pathologist, &PathologistsPage::edit_pathologist,
                     &PathologistsPage::delete_pathologist, &PathologistsPage::_delete_selected_pathologists,
                     &PathologistFormWidget::name_input),
        with_actions(
            ReferenceKind{
                "test_categories", "Test Categories", "name", false, "category", "Category",
                [](qsizetype count) { return count == 1 ? QStringLiteral("category") : QStringLiteral("categories"); },
                add_category_row},
            &TestCategoriesPage::add_category, &TestCategoriesPage::edit_category, &TestCategoriesPage::delete_category,
            &TestCategoriesPage::_delete_selected_categories, &CategoryFormWidget::name_input),
    };
    for (const ReferenceKind& kind : kinds) {
        if (kind.module == module) return kind;
    }
    QTest::qFail(qPrintable(QStringLiteral("no kind %1").arg(module)), __FILE__, __LINE__);
    return kinds.first();
}
