#pragma once

#include "pages/settings/saved_inputs.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AiJobHost;
class IconComboBox;
class ModernInput;
class QFrame;
class QLabel;
class QPushButton;
class SettingsService;

// The model id as stored and sent: the text before " (" with every white-space character
// removed ("gemini-2.5-flash (Fast & Free)" is "gemini-2.5-flash").
QString model_id_of(const QString& shown);

// The second card of the settings page: no AI, the built-in AI of the vendor's backend, or the
// laboratory's own provider with its key, model and endpoint, the built-in AI's status and a
// live test of the own provider. The key is kept sealed and shown only while the eye is on.
class AiSettingsCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStatusCheckDelayMs = 2000;

    explicit AiSettingsCard(SettingsService& settings);
    ~AiSettingsCard() override;

    // Fills the card from the database; errors pass to the caller.
    void load();
    // Blanks the card; nothing is stored.
    void reset();
    QList<QPushButton*> save_buttons() const;
    // What the user types in or chooses, for the page's rights.
    QList<QWidget*> inputs() const;
    // Whether an input shows what the card did not load or store.
    bool holds_unsaved_input() const { return saved_inputs_.any_changed(); }

    void _on_ai_mode_changed(int idx);
    void _update_model_dropdown();
    void _toggle_eye(bool shown);
    void _save_ai_settings();
    void _check_builtin_ai_status();
    void _test_custom_ai_connection();

    SettingsService& settings;
    QFrame* ai_builtin_banner;
    QLabel* ai_builtin_status_icon;
    QLabel* ai_builtin_status_label;
    IconComboBox* ai_mode_combo;
    QFrame* ai_builtin_info_card;
    QLabel* ai_builtin_detail_label;
    QFrame* ai_custom_card;
    IconComboBox* ai_provider_combo;
    ModernInput* ai_api_key_input;
    QPushButton* btn_toggle_key_vis;
    IconComboBox* ai_model_input;
    ModernInput* ai_endpoint_input;
    QLabel* ai_test_result_label;

private:
    void add_status_banner();
    void add_mode_form();
    void add_builtin_info();
    void add_custom_card();
    void place_custom_card();
    void show_status(const QString& tone, const QString& status, const QString& detail = {});
    void show_test_result(const QString& tone, const QString& text);

    AiJobHost* jobs_;
    QPushButton* save_ai_ = nullptr;
    std::unique_ptr<QFrame> unplaced_custom_card_;
    SavedInputs saved_inputs_;
};
