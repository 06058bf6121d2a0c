/*
 * Builds the entry form for one pathologist and converts between its fields and a Pathologist
 * value. The fields are built once in the constructor, and load_data then refills them for each
 * add or edit. The save and cancel callbacks go to the base form, for which this class supplies
 * get_data and first_failure.
 */
#include "pages/pathologists/pathologist_form_widget.h"

#include "operations/pathologists/pathologists_service.h"
#include "pages/forms/form_look.h"
#include "pages/pathologists/file_upload_widget.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("PathologistFormWidget");
const QString kAddTitle = QStringLiteral("Add New Pathologist");
const QString kEditTitle = QStringLiteral("Edit Pathologist");

}  // namespace

PathologistFormWidget::PathologistFormWidget(PathologistSaveCallback on_save, std::function<void()> on_cancel,
                                             QWidget* parent)
    : DraftFormWidget(kName, {kAddTitle, kEditTitle}, std::move(on_save), std::move(on_cancel), parent)
{
    build_fields();
}

// Creates the fields that load_data and get_data use without null checks, so it has to run in the
// constructor before either is called.
void PathologistFormWidget::build_fields()
{
    auto* grid = field_grid(2, 20, 14);
    name_input = new ModernInput(QStringLiteral("Pathologist Name"));
    education_input = new ModernInput(QStringLiteral("Education (e.g., MBBS, MD)"));
    designation_input = new ModernInput(QStringLiteral("Designation"));
    signature_input = new FileUploadWidget(QStringLiteral("Select signature image"));
    grid->addWidget(form_labelled(QStringLiteral("Name *"), name_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Education"), education_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Designation"), designation_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Signature"), signature_input), 1, 1);
    card_layout->addLayout(grid);

    default_checkbox = new QCheckBox(QStringLiteral("Set as Default Pathologist"));
    default_checkbox->setObjectName(QStringLiteral("DefaultPathologistCheck"));
    card_layout->addWidget(default_checkbox);

    add_buttons();

    // Down the left column, then the top of the right one; Enter on education saves.
    _tab_order = {name_input, designation_input, education_input};
    // Comes last because the navigation works on the fields in _tab_order, which must be filled by
    // then.
    install_form_navigation();
}

void PathologistFormWidget::load_data(const std::optional<Pathologist>& pathologist)
{
    // The mode follows from the argument alone: a pathologist with id 7 gives edit mode for record
    // 7, none gives add mode.
    show_mode(pathologist ? std::optional<qint64>(pathologist->id) : std::nullopt);
    if (!pathologist) {
        // The same widgets serve one record after another, so every field is emptied here;
        // otherwise a new entry would start with values of the pathologist edited before.
        for (ModernInput* input : {name_input, education_input, designation_input}) input->clear();
        signature_input->set_file_path(QString());
        default_checkbox->setChecked(false);
        return;
    }
    show_from_start(name_input, pathologist->name);
    show_from_start(education_input, pathologist->education);
    show_from_start(designation_input, pathologist->designation);
    signature_input->set_file_path(pathologist->signature);
    default_checkbox->setChecked(pathologist->is_default);
}

// Leaves the id unset, since the fields do not hold it; the page puts it back from the record id
// when saving. A name typed as "  Ann " comes out as "Ann", while the signature path is passed on
// untouched.
Pathologist PathologistFormWidget::get_data() const
{
    return {.name = name_input->text().trimmed(),
            .education = education_input->text().trimmed(),
            .designation = designation_input->text().trimmed(),
            .signature = signature_input->get_file_path(),
            .is_default = default_checkbox->isChecked()};
}

// The entry rules live in the service, so a changed rule needs no edit in this form.
ValidationMessage PathologistFormWidget::first_failure(const Pathologist& pathologist) const
{
    return PathologistsService::entry_failure(pathologist);
}
