#pragma once

#include "operations/users/user_account.h"
#include "permissions/permission_manager.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class AuthManager;
class FlatCard;
class IconComboBox;
class PrimaryButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One account's role and its module-by-action rights: a grid of check boxes in the module
// groups' order, four presets, Save. The grid is built once; loading another account only sets
// the role and the ticks. Role and rights are stored together or not at all.
class PermissionsFormWidget : public QWidget {
    Q_OBJECT

public:
    PermissionsFormWidget(AuthManager& auth_manager, std::function<void()> on_save, std::function<void()> on_cancel);

    using ActionBoxes = QList<std::pair<QString, QCheckBox*>>;

    // The header names the account; the role shown is "super_admin" for every role the access
    // checks count as one (the legacy "admin" included), else "staff".
    void load_user(const UserAccount& user);
    // Ticks exactly the actions `perms` lists per module; the role is left alone.
    void apply_preset(const PermissionSet& perms);
    // The ticked actions per module in grid order; a module without a tick is left out.
    PermissionSet checked_permissions() const;
    void save();

    // The box of `module` and `action`; null for one the grid does not show, and before the
    // first account or preset is shown, which builds the grid.
    QCheckBox* checkbox(const QString& module, const QString& action) const;

    AuthManager& auth_manager;
    std::optional<UserAccount> user;
    // Module key -> its boxes in ACTIONS order, in the order of MODULE_GROUPS; empty until the
    // grid is built.
    QList<std::pair<QString, ActionBoxes>> checkboxes;
    FlatCard* card;
    QLabel* header_label;
    IconComboBox* role_combo;
    QWidget* grid_container;
    QVBoxLayout* grid_layout;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

private:
    void _build_grid_once();

    std::function<void()> on_save_cb;
    std::function<void()> on_cancel_cb;
};
