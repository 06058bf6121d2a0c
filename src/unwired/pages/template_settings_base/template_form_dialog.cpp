/*
 * Builds the template form from a TemplateDesign and turns what the user leaves in it into one
 * Json document. The constructor reads the stored design into _styling, lays out the fields and
 * connects the header path to its preview. A Browse button only writes into its own path field.
 * _on_save checks the name, asks before an unreadable design is replaced, fills _result and
 * accepts. Cancel rejects and leaves _result empty, so a caller looks at the dialog's outcome
 * first and then reads get_data.
 */
#include "unwired/pages/template_settings_base/template_form_dialog.h"

#include "ui/file_chooser.h"
#include "ui/message_box.h"
#include "ui/style/area_sheets.h"
#include "ui/template_components/template_card_look.h"
#include "ui/theme_colors.h"
#include "ui/widgets/inputs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace template_settings {

namespace {

// Shared by the four Browse buttons. A path typed by hand does not pass through it.
const QString kImageFilter = QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.svg)");

ModernInput* path_field(const QString& placeholder, const QString& text)
{
    auto* field = new ModernInput(placeholder);
    field->setFixedHeight(40);
    show_from_start(field, text);
    return field;
}

QLayout* colour_column(QLabel* label, ModernInput* field)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(label);
    column->addWidget(field);
    return column;
}

}  // namespace

// _styling is set before the body runs, because the notice, the signature path and both colours
// are taken from it. `tmpl` itself is not kept, so later changes to it do not reach the form.
TemplateFormDialog::TemplateFormDialog(const TemplateDesign& tmpl, const QString& dialog_title,
                                       const QString& accent_color, QWidget* parent)
    : QDialog(parent), _accent(accent_color), _styling(read_form_styling(tmpl.styling))
{
    setWindowTitle(dialog_title);
    setMinimumWidth(520);
    setMaximumWidth(640);
    setObjectName(QStringLiteral("TemplateFormDialog"));
    setStyleSheet(template_form_dialog_sheet(current_theme));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);

    auto* heading = new QLabel(dialog_title);
    // The title can hold a stored template name, as it does when the page opens its edit form.
    // Plain text shows markup characters in such a name literally instead of rendering them.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(QFont(QStringLiteral("Segoe UI"), 15, QFont::Bold));
    heading->setObjectName(QStringLiteral("TemplateFormHeading"));
    layout->addWidget(heading);

    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setObjectName(QStringLiteral("TemplateSeparator"));
    separator->setMaximumHeight(1);
    layout->addWidget(separator);

    unreadable_notice =
        new QLabel(QStringLiteral("The stored design of this template cannot be read. Saving replaces it."));
    unreadable_notice->setWordWrap(true);
    unreadable_notice->setObjectName(QStringLiteral("TemplateUnreadableNotice"));
    unreadable_notice->setVisible(!_styling.readable);
    layout->addWidget(unreadable_notice);

    layout->addWidget(_lbl(QStringLiteral("Template Name *")));
    // A template without a name starts with an empty field, like a new one, and _on_save refuses
    // it until a name is entered.
    name_input = path_field(QStringLiteral("e.g. Clinic Header Blue"), tmpl.name.value_or(QString()));
    layout->addWidget(name_input);

    layout->addWidget(_lbl(QStringLiteral("Header Image (PNG / JPG)")));
    header_input = path_field(QStringLiteral("Path to header image..."), tmpl.header_img_path);
    layout->addLayout(_path_row(header_input));

    header_preview = new QLabel(QStringLiteral("No preview"));
    header_preview->setFixedHeight(60);
    header_preview->setAlignment(Qt::AlignCenter);
    header_preview->setObjectName(QStringLiteral("TemplateHeaderPreview"));
    layout->addWidget(header_preview);

    layout->addWidget(_lbl(QStringLiteral("Footer Image (PNG / JPG)")));
    footer_input = path_field(QStringLiteral("Path to footer image..."), tmpl.footer_img_path);
    layout->addLayout(_path_row(footer_input));

    layout->addWidget(_lbl(QStringLiteral("Signature Image (PNG / JPG / SVG)")));
    // The signature path belongs to the styling document and not to a field of the template, so it
    // is read from there and goes back there on save.
    signature_input = path_field(QStringLiteral("Path to signature image..."), _styling.signature_path());
    layout->addLayout(_path_row(signature_input));

    layout->addWidget(_lbl(QStringLiteral("Thumbnail / Feature Image (SVG / PNG / JPG)")));
    thumbnail_input = path_field(QStringLiteral("Path to thumbnail image..."), tmpl.feature_img_path);
    layout->addLayout(_path_row(thumbnail_input));

    header_color_input = new ModernInput(kDefaultTemplateColor);
    header_color_input->setText(_styling.table_header_color());
    title_color_input = new ModernInput(kDefaultTemplateColor);
    title_color_input->setText(_styling.title_color());
    auto* colours = new QHBoxLayout;
    colours->setSpacing(16);
    colours->addLayout(colour_column(_lbl(QStringLiteral("Table Header Color")), header_color_input));
    colours->addLayout(colour_column(_lbl(QStringLiteral("Title Color")), title_color_input));
    layout->addLayout(colours);
    layout->addSpacing(6);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 40);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setObjectName(QStringLiteral("TemplateFormCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QPushButton(QStringLiteral("Save Template"));
    save->setFixedSize(140, 40);
    save->setCursor(Qt::PointingHandCursor);
    save->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: none; border-radius: 6px; "
                                       "color: %2; font-weight: 700; font-size: 13px; }")
                            .arg(_accent, ON_ACCENT));
    connect(save, &QPushButton::clicked, this, &TemplateFormDialog::_on_save);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);

    // Connected only after path_field has filled in the stored path, so that first text raises no
    // refresh and is drawn by the direct call below. With an empty path the label keeps its
    // initial "No preview".
    connect(header_input, &QLineEdit::textChanged, this, &TemplateFormDialog::_refresh_preview);
    if (!header_input->text().isEmpty()) _refresh_preview(header_input->text());
}

QLabel* TemplateFormDialog::_lbl(const QString& text) const
{
    auto* label = new QLabel(text);
    QFont font(QStringLiteral("Segoe UI"), 10);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    label->setObjectName(QStringLiteral("TemplateFieldCaption"));
    return label;
}

QPushButton* TemplateFormDialog::_browse_btn() const
{
    auto* button = new QPushButton(QStringLiteral("Browse"));
    button->setFixedSize(80, 40);
    button->setCursor(Qt::PointingHandCursor);
    // The accent is given for each dialog, while the dialog's sheet is built from the theme alone,
    // so the button carries its colours in a sheet of its own.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border-radius: 6px; "
                                         "font-weight: 600; font-size: 12px; border: none; }")
                              .arg(_accent, ON_ACCENT));
    return button;
}

QLayout* TemplateFormDialog::_path_row(ModernInput* field)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(field);
    QPushButton* browse = _browse_btn();
    connect(browse, &QPushButton::clicked, this, [this, field] { _pick_file(field); });
    row->addWidget(browse);
    return row;
}

void TemplateFormDialog::_pick_file(QLineEdit* target)
{
    const QString chosen = file_chooser().open_file(this, QStringLiteral("Select Image"), kImageFilter);
    // An empty answer keeps the path already there. A new path in the header field also fires
    // textChanged, which redraws the preview.
    if (!chosen.isEmpty()) show_from_start(target, chosen);
}

// Runs on each change of the header path, half-typed ones included. Setting the text replaces any
// picture in the label, so a path that fails leaves no earlier image behind. The size bound fits
// the label: 56 of its 60 pixels in height, and 460 of the 464 that the minimum width of 520
// leaves between two margins of 28.
void TemplateFormDialog::_refresh_preview(const QString& path)
{
    if (!template_components::show_template_picture(*header_preview, path, QSize(460, 56)))
        header_preview->setText(QStringLiteral("No preview"));
}

void TemplateFormDialog::_on_save()
{
    // A name of blanks alone trims to nothing and is refused. This return and the next leave the
    // dialog open with its entries intact and _result untouched.
    const QString name = name_input->text().trimmed();
    if (name.isEmpty()) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Template name is required."));
        return;
    }
    if (!_styling.readable
        && !show_question(this, QStringLiteral("Replace Design"),
                          QStringLiteral("The stored design of this template cannot be read.\n"
                                         "Replace it with the colours and signature of this form?"))) {
        return;
    }
    Json result = Json::object();
    result["name"] = name.toStdString();
    result["header_img_path"] = header_input->text().trimmed().toStdString();
    result["footer_img_path"] = footer_input->text().trimmed().toStdString();
    // The stored design goes in with the form's three entries, so the signature ends up inside
    // "styling" and gets no key of its own.
    result["styling"] = with_form_entries(_styling.design, header_color_input->text(), title_color_input->text(),
                                          signature_input->text());
    result["feature_img_path"] = thumbnail_input->text().trimmed().toStdString();
    // Set before accept(), so whoever reacts to the accepted signal already finds the result.
    _result = std::move(result);
    accept();
}

}  // namespace template_settings
