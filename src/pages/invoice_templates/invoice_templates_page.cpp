#include "pages/invoice_templates/invoice_templates_page.h"

#include "core/logging.h"
#include "core/uploads.h"
#include "data/repositories/report_templates.h"
#include "operations/invoice_templates/invoice_design_keys.h"
#include "operations/invoice_templates/invoice_template_library.h"
#include "operations/report_templates/template_styling.h"
#include "pages/invoice_templates/invoice_image_settings_dialog.h"
#include "pages/invoice_templates/invoice_preview_dialog.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/page_design/invoice_editor/invoice_template_editor.h"
#include "ui/page_design/invoice_preview_widget.h"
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
#include <cstdio>
#include <functional>

using template_components::TemplateLibraryCard;
using template_components::ThumbnailDownloads;

namespace {

const QString kModule = QStringLiteral("invoice_templates");
constexpr int kGridView = 0;
constexpr int kDesignerView = 1;
constexpr int kColumns = 3;

Logger logger() { return get_logger(QStringLiteral("src.pages.invoice_templates")); }

QString error_text(const std::exception& error) { return QString::fromUtf8(error.what()); }

void print_failure(const char* what, const std::exception& error)
{
    std::printf("%s%s\n", what, error.what());
    std::fflush(stdout);
}

// Each ribbon call on its own: one that fails does not keep the others from running.
void guarded(const QString& what, const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        logger().warning(QStringLiteral("[InvoiceTemplatesPage] ") + what + QStringLiteral(" error: ")
                         + error_text(error));
    }
}

QString setting_text(const QVariantMap& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.isNull() ? QString() : value.toString();
}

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

QString scroll_area_style()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QScrollArea { background: %1; border: none; }"
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 30px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }"
               "QScrollBar::handle:horizontal { background: %2; border-radius: 4px; min-width: 30px; }"
               "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
        .arg(t.bg_main, t.border);
}

}  // namespace

InvoiceTemplatesPage::InvoiceTemplatesPage(Db& conn, ThumbnailSource& thumbnails, QWidget* parent)
    : QWidget(parent), db_conn(conn), _thumbnails(std::make_unique<ThumbnailDownloads>(thumbnails))
{
    setObjectName(QStringLiteral("InvoiceSettingsPage"));
    setStyleSheet(QStringLiteral("#InvoiceSettingsPage { background: %1; }").arg(current_theme.bg_main));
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

    connect(_thumbnails.get(), &ThumbnailDownloads::downloaded, this,
            &InvoiceTemplatesPage::_keep_downloaded_thumbnail);
    QTimer::singleShot(0, this, &InvoiceTemplatesPage::_load);
}

InvoiceTemplatesPage::~InvoiceTemplatesPage() = default;

QWidget* InvoiceTemplatesPage::_build_grid_page()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("InvoiceTemplateGridPage"));
    page->setStyleSheet(QStringLiteral("#InvoiceTemplateGridPage { background: %1; }").arg(current_theme.bg_main));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    _new_btn = new PrimaryButton(QStringLiteral("  New Template"),
                                 load_svg_icon(QStringLiteral("plus"), QStringLiteral("#FFFFFF"), 16));
    fit_text(_new_btn, 160, 40);
    connect(_new_btn, &QPushButton::clicked, this, &InvoiceTemplatesPage::_open_new_designer);
    auto* header = new template_components::TemplatePageHeader(
        QStringLiteral("Invoice Templates"),
        QStringLiteral("Design and save multiple invoice layouts. Set one as default for all new invoices."), _new_btn);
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
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("InvoiceTemplateGrid"));
    grid->setStyleSheet(QStringLiteral("#InvoiceTemplateGrid { background: transparent; }"));
    _grid_layout = new QGridLayout(grid);
    _grid_layout->setContentsMargins(4, 4, 4, 4);
    _grid_layout->setSpacing(16);
    _grid_layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(grid);
    layout->addWidget(scroll, 1);
    return page;
}

QWidget* InvoiceTemplatesPage::_build_designer_page()
{
    const Theme& t = current_theme;
    auto* page = new QWidget;
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("InvoiceDesignerTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(54);
    bar->setStyleSheet(QStringLiteral("#InvoiceDesignerTopBar { background: %1; border-bottom: 1px solid %2; }")
                           .arg(t.bg_surface, t.border));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(new template_components::TemplateBackButton([this] { _back_to_grid(); }));
    row->addStretch();
    row->addWidget(bar_caption(QStringLiteral("Template Name:")));
    _name_input = new QLineEdit;
    _name_input->setPlaceholderText(QStringLiteral("e.g. Clinic Invoice Purple…"));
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
    connect(_save_btn, &QPushButton::clicked, this, &InvoiceTemplatesPage::_save_from_designer);
    row->addWidget(_save_btn);
    layout->addWidget(bar);

    _editor = new InvoiceTemplateEditor(nullptr, &db_conn, false);
    _editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The toolbar's Save is the same save as Save Template.
    connect(_editor, &InvoiceTemplateEditor::save_requested, this, &InvoiceTemplatesPage::_save_from_designer);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(scroll_area_style());
    scroll->setWidget(_editor);
    layout->addWidget(scroll, 1);
    return page;
}

void InvoiceTemplatesPage::on_page_shown(NavBarAccessor& nav_bar)
{
    guarded(QStringLiteral("set_search_visible"), [&] { nav_bar.set_search_visible(false); });
    guarded(QStringLiteral("clear_action_buttons"), [&] { nav_bar.clear_action_buttons(); });
    _load();
}

void InvoiceTemplatesPage::_load()
{
    try {
        _templates = list_invoice_templates(db_conn);
    } catch (const std::exception& error) {
        logger().warning(QStringLiteral("[InvoiceTemplatesPage] _load error: ") + error_text(error));
        _templates.clear();
    }
    _render_grid();
}

void InvoiceTemplatesPage::_render_grid()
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
        auto* empty = new QLabel(
            QStringLiteral("No templates yet.\n\nClick '＋ New Template' to design your first invoice layout."));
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
        auto* card = new TemplateLibraryCard(row, invoice_card_picture_path(row), actions);
        _grid_layout->addWidget(card, i / kColumns, i % kColumns);
        const QString url = row.value(QStringLiteral("cloud_thumbnail_url")).toString();
        const QString cloud_id = row.value(QStringLiteral("cloud_id")).toString();
        if (!card->shows_picture() && !url.isEmpty() && !cloud_id.isEmpty())
            _thumbnails->fetch(url, cloud_id, card->thumbnail());
    }
}

// The picture becomes the card picture of every template of that cloud id that has none on
// disk, so that the next showing of the grid needs no download.
void InvoiceTemplatesPage::_keep_downloaded_thumbnail(const QString& cloud_id, const QString& path)
{
    if (path.isEmpty()) return;
    for (const Record& row : std::as_const(_templates)) {
        if (row.value(QStringLiteral("cloud_id")).toString() != cloud_id) continue;
        const QString feature = resolve_stored_path(row.value(QStringLiteral("feature_img_path")).toString());
        if (!feature.isEmpty() && QFileInfo(feature).isFile()) continue;
        try {
            record_invoice_thumbnail(db_conn, row.value(QStringLiteral("id")).toLongLong(), path);
        } catch (const std::exception& error) {
            logger().warning(QStringLiteral("[InvoiceTemplatesPage] keeping the thumbnail error: ")
                             + error_text(error));
        }
    }
}

void InvoiceTemplatesPage::_open_new_designer()
{
    if (!enforce_permission(this, kModule, QStringLiteral("create"))) return;
    _editing_id.reset();
    _editor->current_template.reset();
    _name_input->clear();
    try {
        _editor->_reset();
    } catch (const std::exception& error) {
        print_failure("Error resetting editor: ", error);
    }
    _stack->setCurrentIndex(kDesignerView);
}

void InvoiceTemplatesPage::_open_edit_designer(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    try {
        const std::optional<Record> row = get_invoice_template(db_conn, tmpl_id);
        if (!row) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
            _load();
            return;
        }
        const QVariantMap design = invoice_design_for_editing(*row);
        try {
            _editor->_reset();
        } catch (const std::exception& error) {
            print_failure("Error resetting editor: ", error);
        }
        try {
            _editor->load_settings(design);
        } catch (const std::exception& error) {
            print_failure("Error loading settings: ", error);
        }
        _editor->preview->update();
        _editor->current_template = *row;
        _name_input->setText(row->value(QStringLiteral("name")).toString());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load template:\n") + error_text(error));
        return;
    }
    _editing_id = tmpl_id;
    _stack->setCurrentIndex(kDesignerView);
}

void InvoiceTemplatesPage::_preview_template(qint64 tmpl_id)
{
    try {
        const std::optional<Record> row = get_invoice_template(db_conn, tmpl_id);
        if (!row) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
            return;
        }
        InvoicePreviewDialog dialog(*row, db_conn, this);
        dialog.exec();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Preview failed:\n") + error_text(error));
    }
}

void InvoiceTemplatesPage::_back_to_grid() { _stack->setCurrentIndex(kGridView); }

void InvoiceTemplatesPage::_save_from_designer()
{
    const bool editing = _editing_id.has_value();
    if (!enforce_permission(this, kModule, editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    const QString name = _name_input->text().trimmed();
    if (name.isEmpty()) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Please enter a template name."));
        _name_input->setFocus();
        return;
    }
    const QVariantMap& settings = _editor->preview->_settings;
    std::optional<qint64> stored;
    try {
        const DesignedInvoice design{.name = name,
                                     .styling = stored_invoice_design_of(settings),
                                     .header_img_path = setting_text(settings, QStringLiteral("header_img_path")),
                                     .footer_img_path = setting_text(settings, QStringLiteral("footer_img_path")),
                                     .card_logo_path = setting_text(settings, QStringLiteral("card_logo_path"))};
        stored = save_invoice_design(db_conn, _editing_id, design);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!stored) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        return;
    }
    show_toast(
        editing ? QStringLiteral("Template updated successfully.") : QStringLiteral("Template saved successfully."),
        QStringLiteral("success"));
    _load();
    _back_to_grid();
}

void InvoiceTemplatesPage::_delete(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("delete"))) return;
    QString name;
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
        found = delete_invoice_layout(db_conn, tmpl_id);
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

void InvoiceTemplatesPage::_set_default(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    bool found = false;
    try {
        found = make_default_invoice_layout(db_conn, tmpl_id);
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

void InvoiceTemplatesPage::_open_image_settings(qint64 tmpl_id)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    std::optional<Record> row;
    try {
        row = get_invoice_template(db_conn, tmpl_id);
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
    InvoiceImageSettingsDialog dialog(*row, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.get_data()) return;
    bool found = false;
    try {
        found = apply_invoice_image_settings(db_conn, tmpl_id, *dialog.get_data());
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
