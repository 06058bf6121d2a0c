/*
 * Builds the popup in stages: the constructor makes the heading and an unattached column, the
 * subclass adds its picture sections and other fields to `sections`, and finish() puts the column
 * into the scroll area and adds the buttons. A section's path label is also its state:
 * _pick_file() writes the chosen path there and path_of() reads it back, with the kNoFile text
 * standing for no picture. fit_height_to_content() measures the finished layout, so it comes last.
 */
#include "pages/template_library/template_image_settings_dialog.h"

#include "ui/picture_choice.h"
#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNoPreview = QStringLiteral("No preview");

QLabel* preview_label()
{
    auto* label = new QLabel(kNoPreview);
    label->setFixedSize(140, 50);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QStringLiteral("TemplateImagePreview"));
    return label;
}

}  // namespace

const QString TemplateImageSettingsDialog::kNoFile = QStringLiteral("No file selected");

TemplateImageSettingsDialog::TemplateImageSettingsDialog(const TemplateDesign& tmpl, int min_width, int max_height,
                                                         QWidget* parent)
    : QDialog(parent)
{
    const Theme& t = current_theme;
    setWindowTitle(QStringLiteral("Image Settings — ") + tmpl.name.value_or(QStringLiteral("Template")));
    setMinimumWidth(min_width);
    setMaximumHeight(max_height);
    setObjectName(QStringLiteral("TemplateImageSettings"));

    _main = new QVBoxLayout(this);
    _main->setContentsMargins(28, 24, 28, 24);
    _main->setSpacing(16);
    _main->addWidget(text_label(QStringLiteral("Image & Dimension Settings"), 15, t.text_primary, QFont::Bold));
    QLabel* subtitle = text_label(QStringLiteral("Configure header and footer images and their display dimensions."),
                                  11, t.text_secondary);
    subtitle->setWordWrap(true);
    _main->addWidget(subtitle);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("TemplateRule"));
    line->setMaximumHeight(1);
    _main->addWidget(line);

    // The scroll area and the column have no parent until finish() attaches them; a subclass that
    // left that call out would show no sections.
    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setObjectName(QStringLiteral("TemplateImageScroll"));
    _content = new QWidget;
    sections = new QVBoxLayout(_content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(24);
}

QLabel* TemplateImageSettingsDialog::text_label(const QString& text, int point_size, const QString& color,
                                                QFont::Weight weight, const QString& extra)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QStringLiteral("Segoe UI"), point_size, weight));
    // `extra` is filled in last: its text is not searched for place markers, and its declarations
    // follow the ones built here, so they win for the same property.
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt; font-weight: %3; %4")
                             .arg(color)
                             .arg(point_size)
                             .arg(static_cast<int>(weight))
                             .arg(extra));
    return label;
}

QSpinBox* TemplateImageSettingsDialog::compact_spin_box(int width)
{
    auto* box = new QSpinBox;
    box->setFixedSize(width, 30);
    box->setObjectName(QStringLiteral("TemplateImageSpin"));
    return box;
}

QString TemplateImageSettingsDialog::stored_picture(const QString& stored, const Json& styled, const char* key)
{
    // The template's own column wins over the styling. A key that is missing, or that holds null
    // or a number, is never read as a string and ends as kNoFile, as does an empty string.
    if (!stored.isEmpty()) return stored;
    const auto found = styled.find(key);
    const QString path =
        found != styled.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
    return path.isEmpty() ? kNoFile : path;
}

QString TemplateImageSettingsDialog::path_of(const QLabel* label)
{
    // The marker is compared exactly, so the label must carry kNoFile unchanged; any other text is
    // taken as a path.
    return label->text() == kNoFile ? QString() : label->text().trimmed();
}

// The caller makes both spin boxes first; the new labels come back through the two reference
// parameters, normally into the dialog's own members.
void TemplateImageSettingsDialog::add_picture_section(const QString& title, const QString& path, QSpinBox* sp_h,
                                                      QSpinBox* sp_w, QLabel*& path_label, QLabel*& preview)
{
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    section->addWidget(
        text_label(title, 12, current_theme.text_primary, QFont::DemiBold, QStringLiteral("margin-top: 4px;")));

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* browse = new PrimaryButton(QStringLiteral("Browse"));
    // The shared button's padding leaves "Browse" no room in 80 px.
    browse->setStyleSheet(browse->styleSheet() + QStringLiteral("QPushButton { padding: 8px 10px; }"));
    browse->setFixedSize(80, 36);
    row->addWidget(browse);
    path_label = new QLabel(path);
    path_label->setTextFormat(Qt::PlainText);
    path_label->setObjectName(QStringLiteral("TemplateImagePath"));
    path_label->setMinimumWidth(100);
    path_label->setWordWrap(true);
    row->addWidget(path_label, 1);
    row->addWidget(new QLabel(QStringLiteral("H:")));
    row->addWidget(sp_h);
    row->addWidget(new QLabel(QStringLiteral("W:")));
    row->addWidget(sp_w);
    row->addSpacing(10);
    preview = preview_label();
    row->addWidget(preview);
    section->addLayout(row);
    sections->addLayout(section);
    _previews.insert(path_label, preview);
    // path_of() turns the marker text into an empty path, so "No file selected" is not looked up
    // as a file name.
    _update_preview(preview, path_of(path_label));
    // The click handler outlives this call, so it holds the label's pointer by value and not the
    // reference parameter.
    QLabel* target = path_label;
    connect(browse, &QPushButton::clicked, this, [this, target] { _pick_file(target); });
}

void TemplateImageSettingsDialog::finish(const QString& save_text)
{
    // The stretch keeps the sections at the top when the column is shorter than the view; anything
    // added to `sections` afterwards would land below it. The column gets its widget contents
    // before setWidget() for the same reason of order: the scroll area sizes what it is given.
    sections->addStretch();
    _scroll->setWidget(_content);
    _main->addWidget(_scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    auto* cancel = new SecondaryButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 36);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = new PrimaryButton(save_text);
    // At least 150 wide, and wide enough for the text in the shared button's padding.
    save->ensurePolished();
    // A size hint of 130 gives a width of 150, one of 172 gives 172. The hint counts the style's
    // padding only once the button is polished.
    save->setFixedSize(std::max(150, save->sizeHint().width()), 36);
    connect(save, &QPushButton::clicked, this, &TemplateImageSettingsDialog::_on_save);
    buttons->addWidget(save);
    _main->addLayout(buttons);
}

void TemplateImageSettingsDialog::fit_height_to_content()
{
    // Everything but the scroll area: margins, spacing, heading and buttons. If the layout wants
    // 400 with 200 of it for the scroll area, this is 200; a column of 500 then asks for 702, and
    // a maximum of 640 cuts that to 640 and leaves the rest to scrolling. Before finish() the
    // scroll area is not part of the layout and the difference would mean nothing.
    const int chrome = _main->sizeHint().height() - _scroll->sizeHint().height();
    resize(minimumWidth(), std::min(maximumHeight(), chrome + _content->sizeHint().height() + 2));
}

void TemplateImageSettingsDialog::_update_preview(QLabel* label, const QString& path)
{
    // The picture gets 4 px less than the label each way, 136 x 46 in a 140 x 50 preview. When
    // nothing could be shown, an earlier picture is replaced by the text.
    if (template_components::show_template_picture(*label, path, label->size() - QSize(4, 4))) return;
    label->setPixmap(QPixmap());
    label->setText(kNoPreview);
}

void TemplateImageSettingsDialog::_pick_file(QLabel* target_lbl)
{
    const std::optional<QString> path = choose_picture(this, QStringLiteral("Select Image"),
                                                       QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp)"));
    // A cancelled choice leaves the path and the preview as they were.
    if (!path) return;
    target_lbl->setText(*path);
    // A label that was not made by add_picture_section() has no entry here; value() then gives
    // null and only its text changes.
    if (QLabel* preview = _previews.value(target_lbl)) _update_preview(preview, *path);
}
