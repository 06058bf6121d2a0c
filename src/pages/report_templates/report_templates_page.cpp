#include "pages/report_templates/report_templates_page.h"

#include "core/logging.h"
#include "core/uploads.h"
#include "data/repositories/report_templates.h"
#include "operations/report_templates/template_library.h"
#include "operations/report_templates/template_styling.h"
#include "pages/report_templates/image_settings_dialog.h"
#include "pages/report_templates/template_preview_dialog.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/page_design/paginated_preview/paginated_preview_widget.h"
#include "ui/page_design/template_editor/report_template_editor.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/template_components/template_buttons.h"
#include "ui/template_components/template_library_card.h"
#include "ui/template_components/template_page_header.h"
#include "ui/template_components/thumbnail_downloads.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/color_tint.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using template_components::TemplateLibraryCard;
using template_components::ThumbnailDownloads;

namespace {

const QString kModule = QStringLiteral("report_templates");
constexpr int kGridView = 0;
constexpr int kDesignerView = 1;
constexpr int kColumns = 3;

Logger logger() { return get_logger(QStringLiteral("src.pages.report_templates")); }

QString error_text(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Each ribbon call on its own: one that fails does not keep the others from running.
void guarded(const QString& what, const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        logger().warning(QStringLiteral("[ReportTemplatesPage] ") + what + QStringLiteral(" error: ")
                         + error_text(error));
    }
}

QString path_text(const QVariant& path) { return path.isNull() ? QString() : path.toString(); }

QLabel* bar_caption(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font(QStringLiteral("Segoe UI"), 10);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 10pt; font-weight: 600; background: transparent;")
                             .arg(current_theme.text_secondary));
    return label;
}

// At least `width` wide, and wide enough for the button's text in its own style.
void fit_text(QPushButton* button, int width, int height)
{
    button->ensurePolished();
    button->setFixedSize(std::max(width, button->sizeHint().width()), height);
}

}  // namespace

ReportTemplatesPage::ReportTemplatesPage(Db& conn, ThumbnailSource& thumbnails, QWidget* parent)
    : QWidget(parent), db_conn(conn), _thumbnails(std::make_unique<ThumbnailDownloads>(thumbnails))
{
    setObjectName(QStringLiteral("ReportTemplatesPage"));
    setStyleSheet(QStringLiteral("#ReportTemplatesPage { background: %1; }").arg(current_theme.bg_main));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    _stack = new QStackedWidget;
    _stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _stack->addWidget(_build_grid_page());
    _stack->addWidget(_build_designer_page());
    _stack->setCurrentIndex(kGridView);
    root->addWidget(_stack, 1);

    connect(_thumbnails.get(), &ThumbnailDownloads::downloaded, this, &ReportTemplatesPage::_keep_downloaded_thumbnail);
    QTimer::singleShot(0, this, &ReportTemplatesPage::_load);
}

ReportTemplatesPage::~ReportTemplatesPage() = default;

QWidget* ReportTemplatesPage::_build_grid_page()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TemplateGridPage"));
    page->setStyleSheet(QStringLiteral("#TemplateGridPage { background: %1; }").arg(current_theme.bg_main));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    _new_btn = new PrimaryButton(QStringLiteral("  New Template"),
                                 load_svg_icon(QStringLiteral("plus"), QStringLiteral("#FFFFFF"), 16));
    fit_text(_new_btn, 160, 40);
    connect(_new_btn, &QPushButton::clicked, this, &ReportTemplatesPage::_open_new_designer);
    auto* header = new template_components::TemplatePageHeader(
        QStringLiteral("Report Templates"),
        QStringLiteral("Design and save multiple report layouts. Set one as default for all new reports."), _new_btn);
    header->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(current_theme.border));
    line->setMaximumHeight(1);
    layout->addWidget(line);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _grid_container = new QWidget;
    _grid_container->setObjectName(QStringLiteral("ReportTemplateGrid"));
    _grid_container->setStyleSheet(QStringLiteral("#ReportTemplateGrid { background: transparent; }"));
    _grid_layout = new QGridLayout(_grid_container);
    _grid_layout->setContentsMargins(4, 4, 4, 4);
    _grid_layout->setSpacing(16);
    _grid_layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(_grid_container);
    layout->addWidget(scroll, 1);
    return page;
}

QWidget* ReportTemplatesPage::_build_designer_page()
{
    const Theme& t = current_theme;
    auto* page = new QWidget;
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("DesignerTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(54);
    bar->setStyleSheet(
        QStringLiteral("#DesignerTopBar { background: %1; border-bottom: 1px solid %2; }").arg(t.bg_surface, t.border));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(new template_components::TemplateBackButton([this] { _back_asking(); }));
    row->addStretch();
    row->addWidget(bar_caption(QStringLiteral("Template Name:")));
    _name_input = new QLineEdit;
    _name_input->setPlaceholderText(QStringLiteral("e.g. Clinic Blue Header…"));
    _name_input->setFixedSize(230, 36);
    _name_input->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 6px; "
                                              "padding: 0 10px; color: %3; font-size: 12px; }"
                                              "QLineEdit:focus { border: 2px solid %4; }")
                                   .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    row->addWidget(_name_input);
    _save_btn = new QPushButton(load_svg_icon(QStringLiteral("device-floppy"), QStringLiteral("#ffffff"), 14),
                                QStringLiteral("  Save Template"));
    _save_btn->setCursor(Qt::PointingHandCursor);
    _save_btn->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::DemiBold));
    _save_btn->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #fff; border: none; "
                                            "border-radius: 6px; font-size: 10pt; font-weight: 600; "
                                            "padding: 0 12px; }"
                                            "QPushButton:hover { background: %2; }")
                                 .arg(t.primary, color_tint(t.primary, 0xE6)));
    fit_text(_save_btn, 155, 36);
    connect(_save_btn, &QPushButton::clicked, this, &ReportTemplatesPage::_save_from_designer);
    row->addWidget(_save_btn);
    layout->addWidget(bar);

    // New and Edit open the design: the active layout is not read, and a broken one shows no
    // box, while the page is built (also ahead of its first visit).
    _editor = new ReportTemplateEditor(nullptr, &db_conn, false);
    _editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Save Template is this page's one save: the editor's own would store through the settings
    // tab's older path, under another name and without the thumbnail.
    _editor->save_btn->hide();
    layout->addWidget(_editor, 1);
    return page;
}

void ReportTemplatesPage::on_page_shown(NavBarAccessor& nav_bar)
{
    guarded(QStringLiteral("set_search_visible"), [&] { nav_bar.set_search_visible(false); });
    guarded(QStringLiteral("clear_action_buttons"), [&] { nav_bar.clear_action_buttons(); });
    _load();
}

void ReportTemplatesPage::_load()
{
    try {
        _templates = list_report_templates(db_conn);
    } catch (const std::exception& error) {
        logger().warning(QStringLiteral("[ReportTemplatesPage] _load error: ") + error_text(error));
        _templates.clear();
    }
    _render_grid();
}

void ReportTemplatesPage::_render_grid()
{
    while (QLayoutItem* item = _grid_layout->takeAt(0)) {
        // Deleted later: the card whose button started this reload is still in its click.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (_templates.isEmpty()) {
        auto* empty =
            new QLabel(QStringLiteral("No templates yet.\n\nClick '＋ New Template' to design your first layout."));
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(QFont(QStringLiteral("Segoe UI"), 13));
        empty->setStyleSheet(QStringLiteral("color: %1; font-size: 13pt;").arg(current_theme.text_secondary));
        _grid_layout->addWidget(empty, 0, 0, 1, kColumns);
        return;
    }
    const template_components::TemplateLibraryActions actions{
        .on_preview = [this](qint64 id) { _preview_template(id); },
        .on_edit = [this](qint64 id) { _open_edit_designer(id); },
        .on_delete = [this](qint64 id) { _delete(id); },
        .on_default = [this](qint64 id) { _set_default(id); },
        .on_image_settings = [this](qint64 id) { _open_image_settings(id); },
    };
    for (int i = 0; i < _templates.size(); ++i) {
        const Record& row = _templates.at(i);
        auto* card = new TemplateLibraryCard(row, card_picture_path(row), actions);
        _grid_layout->addWidget(card, i / kColumns, i % kColumns);
        const QString url = row.value(QStringLiteral("cloud_thumbnail_url")).toString();
        const QString cloud_id = row.value(QStringLiteral("cloud_id")).toString();
        if (!card->shows_picture() && !url.isEmpty() && !cloud_id.isEmpty())
            _thumbnails->fetch(url, cloud_id, card->thumbnail());
    }
}

// The picture becomes the card picture of every template of that cloud id that has none on
// disk, so that the next showing of the grid needs no download.
void ReportTemplatesPage::_keep_downloaded_thumbnail(const QString& cloud_id, const QString& path)
{
    if (path.isEmpty()) return;
    for (const Record& row : std::as_const(_templates)) {
        if (row.value(QStringLiteral("cloud_id")).toString() != cloud_id) continue;
        const QString feature = resolve_stored_path(row.value(QStringLiteral("feature_img_path")).toString());
        if (!feature.isEmpty() && QFileInfo(feature).isFile()) continue;
        try {
            record_cloud_thumbnail(db_conn, row.value(QStringLiteral("id")).toLongLong(), path);
        } catch (const std::exception& error) {
            logger().warning(QStringLiteral("[ReportTemplatesPage] keeping the thumbnail error: ") + error_text(error));
        }
    }
}

ReportTemplatesPage::OpenedDesign ReportTemplatesPage::_current_design() const
{
    return {_name_input->text(), _editor->preview->get_settings(), _editor->header_image_path,
            _editor->footer_image_path, _editor->card_logo_path};
}

void ReportTemplatesPage::_show_designer()
{
    _opened_design = _current_design();
    _stack->setCurrentIndex(kDesignerView);
}

bool ReportTemplatesPage::has_unsaved_edits() const
{
    return _stack->currentIndex() == kDesignerView && !(_current_design() == _opened_design);
}

void ReportTemplatesPage::_open_new_designer()
{
    if (!enforce_permission(this, kModule, QStringLiteral("create"))) return;
    try {
        _editor->reset_to_default();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to open a new design:\n") + error_text(error));
        return;
    }
    _editing_id.reset();
    _name_input->clear();
    _show_designer();
}

void ReportTemplatesPage::_open_edit_designer(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    try {
        const std::optional<Record> row = get_report_template(db_conn, tmpl_id);
        if (!row) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found in database."));
            return;
        }
        // The editor has shown why a design does not open; the designer must not show another.
        if (!_editor->load_template_data(*row)) return;
        _name_input->setText(row->value(QStringLiteral("name")).toString());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load template:\n") + error_text(error));
        return;
    }
    _editing_id = tmpl_id;
    _show_designer();
}

void ReportTemplatesPage::_preview_template(qint64 tmpl_id)
{
    try {
        const std::optional<Record> row = get_report_template(db_conn, tmpl_id);
        if (!row) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
            return;
        }
        TemplatePreviewDialog dialog(*row, db_conn, this);
        dialog.exec();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Preview failed:\n") + error_text(error));
    }
}

void ReportTemplatesPage::_back_to_grid() { _stack->setCurrentIndex(kGridView); }

void ReportTemplatesPage::_back_asking()
{
    if (has_unsaved_edits() && !confirm_discarding_input(this)) return;
    _back_to_grid();
}

void ReportTemplatesPage::_save_from_designer()
{
    const bool editing = _editing_id.has_value();
    if (!enforce_permission(this, kModule, editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    const QString name = _name_input->text().trimmed();
    if (name.isEmpty()) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Please enter a template name."));
        _name_input->setFocus();
        return;
    }
    DesignedLayout layout{.name = name,
                          .styling = Json::object(),
                          .header_img_path = path_text(_editor->header_image_path),
                          .footer_img_path = path_text(_editor->footer_image_path),
                          .card_logo_path = path_text(_editor->card_logo_path)};
    try {
        layout.styling = _editor->preview->get_settings();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to get design settings:\n") + error_text(error));
        return;
    }
    std::optional<qint64> stored;
    try {
        stored = save_designed_layout(db_conn, _editing_id, layout);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!stored) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        _load();
        return;
    }
    show_toast(
        editing ? QStringLiteral("Template updated successfully.") : QStringLiteral("Template saved successfully."),
        QStringLiteral("success"));
    _load();
    _back_to_grid();
}

void ReportTemplatesPage::_delete(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("delete"))) return;
    QString name = QStringLiteral("#") + QString::number(tmpl_id);
    for (const Record& row : std::as_const(_templates)) {
        if (row.value(QStringLiteral("id")).toLongLong() == tmpl_id) {
            name = row.value(QStringLiteral("name")).toString();
            break;
        }
    }
    if (!show_question(this, QStringLiteral("Confirm Delete"),
                       QStringLiteral("Delete template '") + name + QStringLiteral("'?\nThis cannot be undone.")))
        return;
    bool found = false;
    try {
        found = delete_library_template(db_conn, tmpl_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed:\n") + error_text(error));
        return;
    }
    if (!found) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        _load();
        return;
    }
    show_toast(QStringLiteral("Template deleted."), QStringLiteral("success"));
    _load();
}

void ReportTemplatesPage::_set_default(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    bool found = false;
    try {
        found = make_default_template(db_conn, tmpl_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed:\n") + error_text(error));
        return;
    }
    if (!found) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        _load();
        return;
    }
    show_toast(QStringLiteral("This template is now the default."), QStringLiteral("success"));
    _load();
}

void ReportTemplatesPage::_open_image_settings(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    std::optional<Record> row;
    try {
        row = get_report_template(db_conn, tmpl_id);
        // A design that cannot be read is refused before anything is asked: saving over it
        // would replace it.
        if (row) stored_styling(row->value(QStringLiteral("styling")));
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to save image settings:\n") + error_text(error));
        return;
    }
    if (!row) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        return;
    }
    ImageSettingsDialog dialog(*row, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.get_data()) return;
    bool found = false;
    try {
        found = apply_image_settings(db_conn, tmpl_id, *dialog.get_data());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to save image settings:\n") + error_text(error));
        return;
    }
    if (!found) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        _load();
        return;
    }
    show_toast(QStringLiteral("Image settings updated successfully."), QStringLiteral("success"));
    _load();
}
