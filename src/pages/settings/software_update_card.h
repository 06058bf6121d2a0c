#pragma once

#include "pages/settings/update_source.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class SettingsService;

// The third card of the settings page: the running version, the update check, the download and
// installation with progress and cancel, and the wish for automatic checks (stored at once as
// auto_check_updates, "1" or "0"; no row means on).
class SoftwareUpdateCard : public QWidget {
    Q_OBJECT

public:
    // `now` gives the local time of a check's result.
    SoftwareUpdateCard(
        SettingsService& settings, UpdateSource& updates,
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); });

    void _save_auto_check_preference(int state);
    void _on_check_update();
    void _on_update_check_result(const UpdateCheck& result);
    // Shows a check that ran at `checked_at`, this card's or the program's own in the background.
    void show_check(const UpdateCheck& result, const QDateTime& checked_at);
    void _on_install_update();
    void _update_progress_ui(int pct, const QString& msg);
    void _on_update_install_complete(bool success, const QString& msg);
    void _on_cancel_update();
    // What writes or starts an installation; the page shows them only to an account that may
    // change the settings.
    QList<QPushButton*> guarded_buttons() const { return {btn_install_update}; }

    QLabel* update_current_version_label;
    QLabel* update_status_label;
    QPushButton* btn_check_update;
    QWidget* update_info_widget;
    QLabel* update_new_version_label;
    QLabel* update_mandatory_label;
    QLabel* update_changelog_label;
    QPushButton* btn_install_update;
    QProgressBar* update_progress;
    QLabel* update_progress_msg;
    QPushButton* btn_cancel_update;
    QCheckBox* auto_check_updates;

signals:
    void sig_update_check_result(const UpdateCheck& result);
    void sig_update_progress(int pct, const QString& msg);
    void sig_update_install_complete(bool success, const QString& msg);
    // The box was toggled and stored: true when automatic checks are wanted.
    void auto_check_changed(bool wanted);

private:
    void set_status(const QString& text, const QString& tone);
    void back_to_offer();

    SettingsService& settings_;
    UpdateSource& updates_;
    std::function<QDateTime()> now_;
};
