/*
 * The form for adding or editing a sample collector, on top of a shared draft form that is given
 * the titles and the save and cancel callbacks. `load_data` puts a collector into the fields or
 * resets them for a new one, `get_data` reads them back, and `first_failure` gives the first
 * reason the entry can't be saved. The centre is picked by typing in a searchable box, so its id
 * is worked out from the box's text when the form is read.
 */
#include "pages/sample_collectors/collector_form_widget.h"

#include "operations/sample_collectors/sample_collectors_service.h"
#include "pages/forms/form_look.h"
#include "pages/forms/searchable_combo.h"
#include "pages/sample_collectors/upload_choice.h"
#include "ui/icon_combo_box.h"
#include "ui/popup_list_look.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The first entry is the one a new collector starts with. A stored gender is looked up in this
// list with its case, so "male" would not be found.
const QStringList kGenders{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other")};

}  // namespace

CollectorFormWidget::CollectorFormWidget(SampleCollectorsService& collectors, CollectorSaveCallback on_save,
                                         std::function<void()> on_cancel, QWidget* parent)
    : DraftFormWidget(QStringLiteral("CollectorFormWidget"),
                      {QStringLiteral("Add New Sample Collector"), QStringLiteral("Edit Sample Collector")},
                      std::move(on_save), std::move(on_cancel), parent),
      _collectors(collectors)
{
    fname_input = new ModernInput(QStringLiteral("First Name"));
    lname_input = new ModernInput(QStringLiteral("Last Name"));
    age_input = new ModernInput(QStringLiteral("Age"));
    gender_combo = new IconComboBox;
    gender_combo->addItems(kGenders);
    gender_combo->setFixedHeight(42);
    gender_combo->setProperty("look", QStringLiteral("form_combo"));
    address_input = new ModernInput(QStringLiteral("Address"));
    photo_choice = new UploadChoice(QStringLiteral("  Choose Photo..."), QStringLiteral("No file selected"),
                                    QStringLiteral("Select Photo"),
                                    QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp);;All Files (*)"));
    idcard_choice = new UploadChoice(QStringLiteral("  Choose ID Card..."),
                                     QStringLiteral("No file selected (Optional)"), QStringLiteral("Select ID Card"),
                                     QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.pdf);;All Files (*)"),
                                     PickedKind::PictureOrPdf);
    center_combo = new IconComboBox;
    // Comes before the placeholder is set: a combo box has a line edit only while it is editable,
    // and `lineEdit()` is null otherwise.
    setup_searchable_combo(center_combo);
    center_combo->setFixedHeight(42);
    center_combo->lineEdit()->setPlaceholderText(QStringLiteral("Search & Select Center..."));
    // The centre list's rows are a little taller than the gender list's.
    center_combo->setProperty("look", QStringLiteral("form_combo_tall_rows"));
    // Fills the list once while the form is built, so the box must exist by now.
    refresh_centers();

    auto* grid = field_grid(2, 30, 20);
    grid->addWidget(form_labelled(QStringLiteral("First Name *"), fname_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Last Name"), lname_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Age"), age_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Gender"), gender_combo), 1, 1);
    grid->addWidget(form_labelled(QStringLiteral("Address"), address_input), 2, 0, 1, 2);
    grid->addWidget(form_labelled(QStringLiteral("Photo"), photo_choice), 3, 0);
    grid->addWidget(form_labelled(QStringLiteral("ID Card"), idcard_choice), 3, 1);
    grid->addWidget(form_labelled(QStringLiteral("Center Name *"), center_combo), 4, 0, 1, 2);
    card_layout->addLayout(grid);

    add_buttons();

    // Set before the navigation is installed. The photo and ID card choices are not part of the
    // order, so it goes from the address straight to the centre.
    _tab_order = {fname_input, lname_input, age_input, gender_combo, address_input, center_combo};
    install_form_navigation();
}

void CollectorFormWidget::refresh_centers()
{
    QList<PickerEntry> entries;
    // Each entry pairs the name that is searched and shown with the id that is saved.
    for (const CollectionCenter& center : _collectors.centers()) entries.append({center.name, center.id});
    fill_picker(center_combo, entries, popup_list_sheet(current_theme), QString());
}

void CollectorFormWidget::load_data(const std::optional<SampleCollector>& collector)
{
    // With a collector the form is in edit mode for that id; without one it is in add mode.
    show_mode(collector ? std::optional<qint64>(collector->id) : std::nullopt);
    if (!collector) {
        // The form may still show an earlier collector, so each field is reset, the two file paths
        // included.
        for (ModernInput* input : {fname_input, lname_input, age_input, address_input}) input->clear();
        gender_combo->setCurrentIndex(0);
        photo_choice->set_path(QString());
        idcard_choice->set_path(QString());
        center_combo->setCurrentIndex(0);
        return;
    }
    show_from_start(fname_input, collector->first_name);
    show_from_start(lname_input, collector->last_name);
    // A stored 0 is an age: shown, so that saving keeps it.
    age_input->setText(collector->age ? QString::number(*collector->age) : QString());
    // No gender the list lacks, and never the one the form showed before.
    gender_combo->setCurrentIndex(gender_combo->findText(collector->gender));
    show_from_start(address_input, collector->address);
    photo_choice->set_path(collector->photo_path);
    idcard_choice->set_path(collector->id_card_path);
    // Goes back to the first entry before the stored centre is picked, so that the centre of the
    // collector shown before can't remain if the pick changes nothing.
    center_combo->setCurrentIndex(0);
    select_picker_id(center_combo, collector->center_id ? QVariant(*collector->center_id) : QVariant());
}

SampleCollector CollectorFormWidget::get_data() const
{
    // Typing only filters the list: the centre is the one the box's text names.
    const QVariant center = named_entry_id(center_combo);
    // The collector's id is not filled in here, and the centre's name is left empty, since the
    // centre is given by its id. A missing id and an id of 0 both count as no centre: 7 is passed
    // on as 7, 0 becomes `nullopt`. With no gender chosen the index is -1 and the text is empty.
    return {
        .first_name = fname_input->text().trimmed(),
        .last_name = lname_input->text().trimmed(),
        .age = parse_int_text(age_input->text()),
        .gender = gender_combo->currentIndex() < 0 ? QString() : gender_combo->currentText(),
        .address = address_input->text().trimmed(),
        .photo_path = photo_choice->path(),
        .id_card_path = idcard_choice->path(),
        .center_id = center.isNull() || center.toLongLong() == 0 ? std::nullopt : std::optional(center.toLongLong()),
        .center_name = {},
    };
}

// Expects `collector` to come from `get_data` on the fields as they stand, because the age and the
// centre's name are read again from the form itself.
ValidationMessage CollectorFormWidget::first_failure(const SampleCollector& collector) const
{
    // A typed age that is no number reads as none, so the form says so itself.
    const ValidationMessage message =
        run_validations({SampleCollectorsService::entry_failure(collector), validate_age(age_input->text().trimmed())});
    // A failure in the fields is reported ahead of a centre problem. With no failure and a centre
    // set, the empty message returned here means the entry is valid.
    if (message || collector.center_id) return message;
    // Tells two cases without a centre apart. Text that matches no entry, say "Nort", is quoted
    // back so the user sees what failed to match; text that names an entry without a usable id
    // falls through to the plain request below.
    if (named_entry_index(center_combo) < 0) {
        return QStringLiteral("No center is named \"%1\". Choose one from the Center list.")
            .arg(center_combo->lineEdit()->text().trimmed());
    }
    return QStringLiteral("Please select a center");
}
