/*
 * Edits the role and rights of one account, with the check boxes as the working copy between
 * loading and saving. load_user keeps the account, builds the grid if needed and sets the ticks;
 * the preset buttons go through the same apply_preset and store nothing by themselves. save reads
 * the boxes back through checked_permissions and passes role and rights to the AuthManager in one
 * call. An exception or a returned refusal leaves the form as it is; success queues the save
 * callback. The builder fills `checkboxes`, and the other methods walk it.
 */
#include "pages/user_management/permissions_form_widget.h"

#include "auth/auth_manager.h"
#include "pages/user_management/account_form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// `rights` (full, read_only, data_entry, none) picks the button's badge colours.
QPushButton* preset_button(const QString& text, const QString& rights)
{
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", QStringLiteral("permission_preset"));
    button->setProperty("rights", rights);
    return button;
}

QLabel* grid_header(const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    label->setProperty("look", QStringLiteral("permission_column"));
    return label;
}

}  // namespace

PermissionsFormWidget::PermissionsFormWidget(AuthManager& auth, std::function<void()> on_save,
                                             std::function<void()> on_cancel)
    : auth_manager(auth), on_save_cb(std::move(on_save)), on_cancel_cb(std::move(on_cancel))
{
    setObjectName(QStringLiteral("PermissionsFormWidgetInner"));
    const AccountFormCard frame = add_account_form_card(this, QStringLiteral("Edit Permissions"));
    card = frame.card;
    header_label = frame.header;
    // The grid scrolls inside a card that takes the page's height.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // An alignment flag would hold the card at its size hint whatever its size policy says;
    // clearing it lets the card fill the layout cell. The layout must already exist, so this
    // follows add_account_form_card.
    layout()->setAlignment(card, Qt::Alignment());

    auto* role_row = new QHBoxLayout;
    role_row->addWidget(new QLabel(QStringLiteral("Role:")));
    role_combo = _styled_combo();
    role_combo->addItems({ROLE_STAFF, ROLE_SUPER_ADMIN});
    role_row->addWidget(role_combo);
    role_row->addStretch();
    const QList<std::tuple<QString, QString, PermissionSet (*)()>> presets = {
        {QStringLiteral("Full Access"), QStringLiteral("full"), &get_full_permissions},
        {QStringLiteral("Read Only"), QStringLiteral("read_only"), &get_readonly_permissions},
        {QStringLiteral("Data Entry"), QStringLiteral("data_entry"), &get_data_entry_permissions},
        {QStringLiteral("No Access"), QStringLiteral("none"), &get_empty_permissions},
    };
    for (const auto& [text, rights, preset] : presets) {
        QPushButton* button = preset_button(text, rights);
        // The init-capture copies the function pointer: `presets` ends with the constructor, and
        // before C++20 a structured binding cannot be captured by its plain name.
        connect(button, &QPushButton::clicked, this, [this, preset = preset] { apply_preset(preset()); });
        role_row->addWidget(button);
    }
    frame.body->addLayout(role_row);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setProperty("look", QStringLiteral("account_scroll"));
    grid_container = new QWidget;
    grid_container->setProperty("look", QStringLiteral("account_clear"));
    grid_layout = new QVBoxLayout(grid_container);
    grid_layout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(grid_container);
    frame.body->addWidget(scroll);

    btn_cancel = form_cancel_button();
    btn_save = new PrimaryButton(QStringLiteral("Save"));
    btn_save->setFixedSize(140, 42);
    frame.body->addLayout(form_button_row(btn_cancel, btn_save));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_cb(); });
    connect(btn_save, &QPushButton::clicked, this, &PermissionsFormWidget::save);
}

// Adds one frame per module group to grid_layout and records each module's boxes. A filled
// `checkboxes` is the mark that the grid exists, so clearing that list would make the next call
// add a second set of groups.
void PermissionsFormWidget::_build_grid_once()
{
    // Built for the first account shown: the grid is most of the page's widgets, and the page
    // opens on its list.
    if (!checkboxes.isEmpty()) return;
    for (const auto& [group, modules] : MODULE_GROUPS) {
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("PermGrp_") + QString(group).replace(QLatin1Char(' '), QLatin1Char('_')));
        frame->setProperty("look", QStringLiteral("permission_group"));
        auto* frame_layout = new QVBoxLayout(frame);
        frame_layout->setContentsMargins(20, 16, 20, 16);
        frame_layout->setSpacing(0);
        auto* title = new QLabel(group);
        title->setProperty("look", QStringLiteral("permission_group_title"));
        frame_layout->addWidget(title);

        // Row 0 holds the headers, row 1 the line, and modules start at row 2; column 0 holds the
        // module name and actions start at column 1. With four actions, the box of module 0 and
        // action 2 sits in row 2, column 3, and the line spans 1 + 4 = 5 columns.
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(10);
        grid->setHorizontalSpacing(0);
        grid->addWidget(grid_header(QStringLiteral("MODULE"), Qt::AlignLeft | Qt::AlignVCenter), 0, 0);
        grid->setColumnStretch(0, 3);
        for (int a = 0; a < ACTIONS.size(); ++a) {
            const QString& action = ACTIONS.at(a);
            grid->addWidget(grid_header(ACTION_LABELS.value(action, action).toUpper(), Qt::AlignCenter), 0, a + 1);
            grid->setColumnStretch(a + 1, 1);
            grid->setColumnMinimumWidth(a + 1, 60);
        }
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setProperty("look", QStringLiteral("permission_line"));
        grid->addWidget(line, 1, 0, 1, 1 + static_cast<int>(ACTIONS.size()));

        for (int m = 0; m < modules.size(); ++m) {
            const QString& module = modules.at(m);
            auto* label = new QLabel(MODULE_LABELS.value(module, module));
            label->setProperty("look", QStringLiteral("permission_module"));
            grid->addWidget(label, m + 2, 0);
            ActionBoxes boxes;
            for (int a = 0; a < ACTIONS.size(); ++a) {
                auto* holder = new QWidget;
                holder->setProperty("look", QStringLiteral("permission_box_cell"));
                auto* holder_layout = new QHBoxLayout(holder);
                holder_layout->setContentsMargins(0, 0, 0, 0);
                holder_layout->setAlignment(Qt::AlignCenter);
                auto* box = new QCheckBox;
                box->setFixedSize(20, 20);
                box->setCursor(Qt::PointingHandCursor);
                box->setProperty("look", QStringLiteral("permission_box"));
                holder_layout->addWidget(box);
                grid->addWidget(holder, m + 2, a + 1);
                // The key is stored, not the label shown, since lookups, presets and the saved set
                // all work with keys.
                boxes.append({ACTIONS.at(a), box});
            }
            // The list takes a copy of `boxes`, so it is appended once the module's row is
            // complete.
            checkboxes.append({module, boxes});
        }
        frame_layout->addLayout(grid);
        grid_layout->addWidget(frame);
        grid_layout->addSpacing(16);
    }
    grid_layout->addStretch();
}

QCheckBox* PermissionsFormWidget::checkbox(const QString& module, const QString& action) const
{
    for (const auto& [key, boxes] : checkboxes) {
        if (key != module) continue;
        for (const auto& [name, box] : boxes) {
            if (name == action) return box;
        }
    }
    return nullptr;
}

void PermissionsFormWidget::load_user(const UserAccount& account)
{
    _build_grid_once();
    // A copy, so the id that save needs does not depend on the caller's object. Until this is set,
    // save does nothing.
    user = account;
    header_label->setText(QStringLiteral("Permissions \u2014 ") + account.username);
    role_combo->setCurrentText(account.super_admin ? ROLE_SUPER_ADMIN : ROLE_STAFF);
    // Same routine as the presets, so ticks left from another account or an unsaved change are
    // overwritten.
    apply_preset(account.permissions);
}

// Sets every box, on or off, so nothing of the earlier ticks survives. With {"m": ["view"]} the
// box m/view is ticked and all others are cleared; an empty object clears the whole grid.
void PermissionsFormWidget::apply_preset(const PermissionSet& perms)
{
    _build_grid_once();
    for (const auto& [module, boxes] : checkboxes) {
        const std::string key = module.toStdString();
        // A set that is no object, a module it lacks, a value that is no array and an entry that
        // is no string all count as no right. The pointer refers into `perms`, which outlives the
        // loop.
        const Json* allowed = perms.is_object() && perms.contains(key) ? &perms.at(key) : nullptr;
        for (const auto& [action, box] : boxes) {
            bool ticked = false;
            if (allowed && allowed->is_array()) {
                for (const Json& entry : *allowed)
                    ticked = ticked || (entry.is_string() && entry == action.toStdString());
            }
            box->setChecked(ticked);
        }
    }
}

PermissionSet PermissionsFormWidget::checked_permissions() const
{
    // Starts as an object so that a grid without ticks gives {} and not null.
    PermissionSet perms = Json::object();
    for (const auto& [module, boxes] : checkboxes) {
        Json actions = Json::array();
        for (const auto& [action, box] : boxes) {
            if (box->isChecked()) actions.push_back(action.toStdString());
        }
        if (!actions.empty()) perms[module.toStdString()] = actions;
    }
    return perms;
}

void PermissionsFormWidget::save()
{
    if (!user) return;
    std::optional<QString> refusal;
    try {
        refusal = auth_manager.update_user_access(user->id, role_combo->currentText(), checked_permissions());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save permissions:\n") + error_text(error));
        return;
    }
    // A returned text is a refusal and is shown as it stands; an empty optional means the change
    // went through.
    if (refusal) {
        show_error(this, QStringLiteral("Error"), *refusal);
        return;
    }
    show_toast(QStringLiteral("Permissions updated."), QStringLiteral("success"));
    // Runs the callback from the event loop after the click handler has returned, since it
    // switches away from this form. With `this` as context the call is dropped if the form is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { on_save_cb(); });
}
