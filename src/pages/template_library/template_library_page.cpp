/*
 * Runs a template list and its designer as two views of one stack. _load() reads the list into
 * _templates and rebuilds the cards from it; a card's buttons come back here as a template id, and
 * a successful write ends in another _load(). The designer view rests on two pieces of state:
 * _editing_id, which tells an update from a new template, and _opened_layout, the snapshot that
 * unsaved edits are measured against. The kind's page hands in its designer through set_designer()
 * and does the resetting, loading and storing of designs.
 */
#include "pages/template_library/template_library_page.h"

#include "core/logging.h"
#include "core/uploads.h"
#include "operations/report_templates/template_styling.h"
#include "operations/report_templates/templates_service.h"
#include "pages/template_library/template_card_grid.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/template_components/template_buttons.h"
#include "ui/template_components/template_library_card.h"
#include "ui/template_components/template_page_header.h"
#include "ui/template_components/thumbnail_downloads.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using template_components::TemplateLibraryCard;
using template_components::ThumbnailDownloads;

namespace {

QString error_text(const std::exception& error) { return QString::fromUtf8(error.what()); }

QLabel* bar_caption(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font(QStringLiteral("Segoe UI"), 10);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setObjectName(QStringLiteral("TemplateNameCaption"));
    return label;
}

// At least `width` wide, and wide enough for the button's text in its own style.
void fit_text(QPushButton* button, int width, int height)
{
    // The size hint takes in the style sheet's font and padding only after polishing. Callers set
    // the object name first, since style rules can be matched by it.
    button->ensurePolished();
    button->setFixedSize(std::max(width, button->sizeHint().width()), height);
}

}  // namespace

TemplateLibraryPage::TemplateLibraryPage(TemplatesService& library, ThumbnailSource& thumbnails,
                                         TemplateLibraryTexts texts, TemplateLibraryStore store, QWidget* parent)
    : QWidget(parent), templates(library), _texts(std::move(texts)), _store(store),
      _thumbnails(std::make_unique<ThumbnailDownloads>(thumbnails))
{
    setObjectName(_texts.object_name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    _stack = new QStackedWidget;
    _stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stack numbers its views in the order they are added, so these two calls have to agree
    // with kGridView and kDesignerView.
    _stack->addWidget(_build_grid_page());
    _stack->addWidget(_build_designer_page());
    _stack->setCurrentIndex(kGridView);
    root->addWidget(_stack, 1);

    connect(_thumbnails.get(), &ThumbnailDownloads::downloaded, this, &TemplateLibraryPage::_keep_downloaded_thumbnail);
    // Once control is back in the event loop, when the kind's page is complete.
    QTimer::singleShot(0, this, &TemplateLibraryPage::_load);
}

// Defaulted here, where ThumbnailDownloads is a complete type, which its unique_ptr needs in order
// to delete it.
TemplateLibraryPage::~TemplateLibraryPage() = default;

void TemplateLibraryPage::log_warning(const QString& what, const std::exception& error) const
{
    get_logger(_texts.logger_name).warning(_texts.log_tag + what + QStringLiteral(" error: ") + error_text(error));
}

QWidget* TemplateLibraryPage::_build_grid_page()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TemplateGridPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    _new_btn = new PrimaryButton(QStringLiteral("  New Template"),
                                 load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 16));
    _new_btn->setObjectName(QStringLiteral("TemplateNewButton"));
    fit_text(_new_btn, 160, 40);
    connect(_new_btn, &QPushButton::clicked, this, &TemplateLibraryPage::_open_new_designer);
    auto* header = new template_components::TemplatePageHeader(_texts.title, _texts.subtitle, _new_btn);
    // The page layout already leaves 24 px around its contents, so the header's own margins would
    // indent it against the grid.
    header->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("TemplateRule"));
    line->setMaximumHeight(1);
    layout->addWidget(line);

    _grid = new TemplateCardGrid;
    _grid_layout = _grid->grid_layout();
    layout->addWidget(_grid, 1);
    return page;
}

QWidget* TemplateLibraryPage::_build_designer_page()
{
    auto* page = new QWidget;
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _designer_layout = new QVBoxLayout(page);
    _designer_layout->setContentsMargins(0, 0, 0, 0);
    _designer_layout->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("DesignerTopBar"));
    // Lets a plain QWidget paint the background that the style sheet gives it.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(54);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(new template_components::TemplateBackButton([this] { _back_asking(); }));
    row->addStretch();
    row->addWidget(bar_caption(QStringLiteral("Template Name:")));
    _name_input = new QLineEdit;
    _name_input->setPlaceholderText(_texts.name_placeholder);
    _name_input->setFixedSize(230, 36);
    _name_input->setObjectName(QStringLiteral("TemplateNameInput"));
    row->addWidget(_name_input);
    _save_btn = new QPushButton(load_svg_icon(QStringLiteral("device-floppy"), ON_ACCENT, 14),
                                QStringLiteral("  Save Template"));
    _save_btn->setCursor(Qt::PointingHandCursor);
    _save_btn->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::DemiBold));
    _save_btn->setObjectName(QStringLiteral("TemplateSaveButton"));
    fit_text(_save_btn, 155, 36);
    connect(_save_btn, &QPushButton::clicked, this, &TemplateLibraryPage::_save_from_designer);
    row->addWidget(_save_btn);
    _designer_layout->addWidget(bar);
    return page;
}

// The designer goes below the bar and takes all the height the bar leaves. A second call would
// stack another designer under the first, so a page calls this once.
void TemplateLibraryPage::set_designer(QWidget* designer) { _designer_layout->addWidget(designer, 1); }

void TemplateLibraryPage::on_page_shown(NavBarAccessor& nav_bar)
{
    // Each ribbon call on its own: one that fails does not keep the others from running.
    try {
        nav_bar.set_search_visible(false);
    } catch (const std::exception& error) {
        log_warning(QStringLiteral("set_search_visible"), error);
    }
    try {
        nav_bar.clear_action_buttons();
    } catch (const std::exception& error) {
        log_warning(QStringLiteral("clear_action_buttons"), error);
    }
    // Reads the list again on each showing. The stack is left alone, so a designer that was open
    // stays open with its edits.
    _load();
}

void TemplateLibraryPage::_load()
{
    try {
        _templates = templates.library(_store.kind);
    } catch (const std::exception& error) {
        log_warning(QStringLiteral("_load"), error);
        // After a failed read the grid shows the empty text instead of cards from an earlier read;
        // the reason goes to the log only.
        _templates.clear();
    }
    _render_grid();
}

void TemplateLibraryPage::_render_grid()
{
    _grid->clear();
    if (_templates.isEmpty()) {
        _grid->show_empty(_texts.empty_text);
        return;
    }
    // The handlers get just the id and not the entry, because most of them end in a reload that
    // replaces _templates and the cards with it.
    const template_components::TemplateLibraryActions actions{
        .on_preview = [this](qint64 id) { _preview_template(id); },
        .on_edit = [this](qint64 id) { _open_edit_designer(id); },
        .on_delete = [this](qint64 id) { _delete(id); },
        .on_default = [this](qint64 id) { _set_default(id); },
        .on_image_settings = [this](qint64 id) { _open_image_settings(id); },
    };
    for (const LibraryTemplate& entry : std::as_const(_templates)) {
        auto* card = new TemplateLibraryCard(entry, actions);
        _grid->add_card(card);
        // A finished download is reported by cloud id, so an entry with an address but no cloud id
        // could not be matched to its templates and is not fetched.
        if (!card->shows_picture() && !entry.cloud_thumbnail_url.isEmpty() && !entry.cloud_id.isEmpty())
            _thumbnails->fetch(entry.cloud_thumbnail_url, entry.cloud_id, card->thumbnail());
    }
}

// The picture becomes the card picture of every template of that cloud id that has none on
// disk, so that the next showing of the grid needs no download.
void TemplateLibraryPage::_keep_downloaded_thumbnail(const QString& cloud_id, const QString& path)
{
    // An empty path carries no picture to keep.
    if (path.isEmpty()) return;
    for (const LibraryTemplate& entry : std::as_const(_templates)) {
        if (entry.cloud_id != cloud_id) continue;
        const QString feature = resolve_stored_path(entry.feature_img_path);
        // A stored path whose file is gone counts as no picture. If two templates share the cloud
        // id and one still has its file, only the other one gets the download.
        if (!feature.isEmpty() && QFileInfo(feature).isFile()) continue;
        // Caught per entry, so one failed write does not stop the remaining templates from getting
        // the picture. The entries in _templates are not changed here; a new path shows up with
        // the next _load().
        try {
            templates.keep_thumbnail(_store.kind, entry.id, path);
        } catch (const std::exception& error) {
            log_warning(QStringLiteral("keeping the thumbnail"), error);
        }
    }
}

void TemplateLibraryPage::_show_designer()
{
    // The snapshot has to be taken after the designer is filled, otherwise the filling itself
    // would count as an unsaved edit. Both ways of opening the designer therefore call this last.
    _opened_layout = _designed_layout();
    _stack->setCurrentIndex(kDesignerView);
}

bool TemplateLibraryPage::has_unsaved_edits() const
{
    // The grid view never counts as unsaved, whatever the hidden designer still holds. The layouts
    // are compared by value, so an edit that was changed back to the opened state does not count
    // either.
    return _stack->currentIndex() == kDesignerView && !(_designed_layout() == _opened_layout);
}

void TemplateLibraryPage::_open_new_designer()
{
    if (!enforce_permission(this, _texts.module, QStringLiteral("create"))) return;
    // A refused reset returns before the id and the name are touched, so the designer still
    // belongs to the template it held.
    if (!_reset_designer()) return;
    // Without an id the next save asks for the "create" permission and reports a new template.
    _editing_id.reset();
    _name_input->clear();
    _show_designer();
}

void TemplateLibraryPage::_open_edit_designer(qint64 tmpl_id)
{
    if (!enforce_permission(this, _texts.module, QStringLiteral("update"))) return;
    try {
        const std::optional<TemplateDesign> stored = templates.design(_store.kind, tmpl_id);
        if (!stored) {
            show_error(this, QStringLiteral("Error"), _texts.edit_gone_text);
            // The card was drawn from an older read; loading again drops it if the template is
            // gone.
            _load();
            return;
        }
        if (!_load_designer(*stored)) return;
        _name_input->setText(stored->name.value_or(QString()));
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load template:\n") + error_text(error));
        return;
    }
    // Set only once the design and the name are in place: a load that was refused or threw leaves
    // the earlier id and the current view.
    _editing_id = tmpl_id;
    _show_designer();
}

void TemplateLibraryPage::_preview_template(qint64 tmpl_id)
{
    // Covers showing the preview as well as reading the design, so a failure in either ends in the
    // same message.
    try {
        const std::optional<TemplateDesign> stored = templates.design(_store.kind, tmpl_id);
        if (!stored) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
            return;
        }
        _show_preview(*stored);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Preview failed:\n") + error_text(error));
    }
}

// Leaves without asking. A save comes back this way, because its snapshot still dates from the
// opening and _back_asking() would take the stored edits for unsaved ones.
void TemplateLibraryPage::_back_to_grid() { _stack->setCurrentIndex(kGridView); }

void TemplateLibraryPage::_back_asking()
{
    if (has_unsaved_edits() && !confirm_discarding_input(this)) return;
    _back_to_grid();
}

void TemplateLibraryPage::_save_from_designer()
{
    // Read once before storing, so that the permission asked for and the closing message speak of
    // the same operation.
    const bool editing = _editing_id.has_value();
    if (!enforce_permission(this, _texts.module, editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    const QString name = _name_input->text().trimmed();
    // The name is trimmed first, so one made of spaces is refused, and " Lipids " is stored as
    // "Lipids".
    if (name.isEmpty()) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Please enter a template name."));
        _name_input->setFocus();
        return;
    }
    DesignSave outcome = DesignSave::refused_with_reason_shown;
    try {
        outcome = _store_design(name);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    // The reason is already on screen, so no second message follows and the designer stays open
    // for a correction.
    if (outcome == DesignSave::refused_with_reason_shown) return;
    if (outcome == DesignSave::template_gone) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        // Only the list behind the designer is renewed; the view does not change, so the user's
        // layout is still there.
        _load();
        return;
    }
    show_toast(
        editing ? QStringLiteral("Template updated successfully.") : QStringLiteral("Template saved successfully."),
        QStringLiteral("success"));
    // The grid is rebuilt before it comes into view, so it opens with the saved template in it.
    _load();
    _back_to_grid();
}

// Runs one write for a card and reports its end. The write returns true when it was done, false
// when the template no longer exists, and nothing when it was called off, which ends without a
// message or a reload. A thrown error is shown after `failure_prefix`, and the list is left as it
// is.
void TemplateLibraryPage::_run_card_write(const std::function<std::optional<bool>()>& write,
                                          const QString& failure_prefix, const QString& done)
{
    std::optional<bool> found;
    try {
        found = write();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), failure_prefix + error_text(error));
        return;
    }
    // This tests whether there is an answer at all, the next test what the answer is; the order
    // matters, as an empty optional must not be dereferenced.
    if (!found) return;
    if (!*found) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        _load();
        return;
    }
    show_toast(done, QStringLiteral("success"));
    _load();
}

void TemplateLibraryPage::_delete(qint64 tmpl_id)
{
    if (!enforce_permission(this, _texts.module, QStringLiteral("delete"))) return;
    // Used when the id is not in the current list: id 42 is then asked about as '#42', or with an
    // empty name if the page's texts do not ask for the id.
    QString name = _texts.unlisted_named_by_id ? QStringLiteral("#") + QString::number(tmpl_id) : QString();
    for (const LibraryTemplate& entry : std::as_const(_templates)) {
        if (entry.id == tmpl_id) {
            name = entry.name;
            break;
        }
    }
    if (!show_question(this, QStringLiteral("Confirm Delete"),
                       QStringLiteral("Delete template '") + name + QStringLiteral("'?\nThis cannot be undone.")))
        return;
    // Capturing by reference is enough, because _run_card_write() calls the write before it
    // returns and does not keep it.
    _run_card_write([&] { return templates.delete_template(_store.kind, tmpl_id); }, QStringLiteral("Failed:\n"),
                    QStringLiteral("Template deleted."));
}

void TemplateLibraryPage::_set_default(qint64 tmpl_id)
{
    if (!enforce_permission(this, _texts.module, QStringLiteral("update"))) return;
    _run_card_write([&] { return templates.make_default(_store.kind, tmpl_id); }, QStringLiteral("Failed:\n"),
                    QStringLiteral("This template is now the default."));
}

void TemplateLibraryPage::_open_image_settings(qint64 tmpl_id)
{
    if (!enforce_permission(this, _texts.module, QStringLiteral("update"))) return;
    // One prefix for both stages, so an unreadable design and a failed save are reported alike.
    const QString failure = QStringLiteral("Failed to save image settings:\n");
    std::optional<TemplateDesign> design;
    try {
        design = templates.design(_store.kind, tmpl_id);
        // A design that cannot be read is refused before anything is asked: saving over it
        // would replace it.
        if (design) stored_styling(design->styling);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), failure + error_text(error));
        return;
    }
    if (!design) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Template not found."));
        return;
    }
    // The design is known to be present here. The editing runs inside the write, so an empty
    // answer from it ends quietly, with no toast and no reload.
    _run_card_write([&] { return _edit_image_settings(*design); }, failure,
                    QStringLiteral("Image settings updated successfully."));
}
