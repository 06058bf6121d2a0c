/*
 * Builds the settings card that chooses between no AI, the built-in one and a custom provider with
 * its key, model and endpoint. load() brings the stored choice into the inputs and saving reads
 * them back, and after either the inputs are marked as the saved state. The mode decides which
 * sub-card shows, and the provider which models are offered. The availability check and the
 * connection test are jobs launched through one host; they answer by signals, which update the
 * banner or the test line.
 */
#include "pages/settings/ai_settings_card.h"

#include "operations/settings/settings_service.h"
#include "pages/settings/settings_card_frame.h"
#include "pages/settings/settings_save.h"
#include "services/ai/ai_connection_test.h"
#include "services/ai/ai_job_host.h"
#include "services/ai/ai_status_check.h"
#include "services/backend/backend_config.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The test shows at most this much of a provider's message.
constexpr int kTestMessageChars = 150;

// Entries may carry a note in brackets for the reader, which model_id_of cuts off; default_model
// is the bare id.
struct ModelList {
    QStringList entries;
    QString default_model;
};

ModelList models_for(const QString& provider)
{
    if (provider == QLatin1String("gemini")) {
        return {{QStringLiteral("gemini-2.5-flash (Fast & Free)"), QStringLiteral("gemini-2.5-pro (High Quality)"),
                 QStringLiteral("gemini-3-flash-preview (Beta)"), QStringLiteral("gemini-3-pro-preview (Beta)"),
                 QStringLiteral("gemini-2.0-flash (Legacy)")},
                QStringLiteral("gemini-2.5-flash")};
    }
    if (provider == QLatin1String("openrouter")) {
        return {{QStringLiteral("openai/gpt-4o-mini (Cheap)"), QStringLiteral("openai/gpt-4o"),
                 QStringLiteral("anthropic/claude-3-haiku"), QStringLiteral("anthropic/claude-3.5-sonnet"),
                 QStringLiteral("google/gemini-2.0-flash-exp:free (Free)")},
                QStringLiteral("openai/gpt-4o-mini")};
    }
    if (provider == QLatin1String("openai")) {
        return {{QStringLiteral("gpt-4o-mini (Cheap)"), QStringLiteral("gpt-4o"), QStringLiteral("o1-mini")},
                QStringLiteral("gpt-4o-mini")};
    }
    // Serves "anthropic" and also any value not matched above, an empty one included, so the list
    // is never empty.
    return {{QStringLiteral("claude-3-haiku-20240307"), QStringLiteral("claude-3-5-sonnet-latest")},
            QStringLiteral("claude-3-haiku-20240307")};
}

// Scoped to the frame itself by the application sheet: its labels and buttons keep their own look.
void look_as_sub_card(QFrame* frame, const QString& name)
{
    frame->setObjectName(name);
    frame->setProperty("look", QStringLiteral("settings_ai_part"));
}

QLabel* sub_card_title(const QString& text)
{
    auto* title = new QLabel(text);
    title->setProperty("look", QStringLiteral("settings_ai_part_title"));
    return title;
}

// Reads the value behind the selected entry, for the mode as well as the provider. With nothing
// selected the data is invalid and its string empty, so the fallback is used.
QString provider_of(const IconComboBox* combo, const QString& fallback)
{
    const QString value = combo->currentData().toString();
    return value.isEmpty() ? fallback : value;
}

}  // namespace

// Turns the text of the model field into the id to store or send. "gemini-2.5-flash (Fast & Free)"
// is cut at position 16 and gives "gemini-2.5-flash"; "openai/gpt-4o" has no note and passes
// whole.
QString model_id_of(const QString& shown)
{
    // The space belongs to the mark: a bracket directly after the name, as in "model(x)", stays
    // part of the id.
    const qsizetype cut = shown.indexOf(QStringLiteral(" ("));
    const QString id = cut < 0 ? shown : shown.left(cut);
    QString compact;
    for (const QChar c : id) {
        // Drops spaces inside the id as well as around it, so a typed "gpt- 4o" gives "gpt-4o".
        if (!c.isSpace()) compact.append(c);
    }
    return compact;
}

// The order of the add calls is the order on screen, except that the custom card is built without
// joining the layout. They must all have run before the lines that hide the sub-cards and mark the
// inputs, which use the widgets they create.
AiSettingsCard::AiSettingsCard(SettingsService& settings_service)
    : settings(settings_service), jobs_(new AiJobHost(this))
{
    QVBoxLayout* layout = settings_card_layout(this);
    layout->addWidget(create_section_header(QStringLiteral("AI Configuration"), QStringLiteral("cpu")));
    layout->addWidget(create_divider());
    add_status_banner();
    add_mode_form();
    add_builtin_info();
    add_custom_card();
    layout->addSpacing(8);
    layout->addLayout(
        save_section_footer(QStringLiteral("Save AI Settings"), save_ai_, [this] { _save_ai_settings(); }));
    // Both hidden fits the mode combo, which starts on its first entry, "none".
    ai_builtin_info_card->hide();
    ai_custom_card->hide();
    saved_inputs_.mark_saved(inputs());
    // With the card as its context, the timer does nothing if the card is destroyed before the
    // delay ends.
    QTimer::singleShot(kStatusCheckDelayMs, this, &AiSettingsCard::_check_builtin_ai_status);
}

AiSettingsCard::~AiSettingsCard() = default;

void AiSettingsCard::add_status_banner()
{
    ai_builtin_banner = new QFrame();
    ai_builtin_banner->setObjectName(QStringLiteral("AiStatusBanner"));
    auto* row = new QHBoxLayout(ai_builtin_banner);
    row->setContentsMargins(12, 8, 12, 8);
    ai_builtin_status_icon = new QLabel(QStringLiteral("⬤"));
    ai_builtin_status_icon->setObjectName(QStringLiteral("AiStatusDot"));
    ai_builtin_status_label = new QLabel(QStringLiteral("Checking Built-in AI availability..."));
    ai_builtin_status_label->setWordWrap(true);
    ai_builtin_status_label->setObjectName(QStringLiteral("AiStatusLine"));
    auto* check = new SecondaryButton(QStringLiteral("Check Status"));
    check->setCursor(Qt::PointingHandCursor);
    // At least 110 px: the button's own padding leaves its text no room at exactly that width.
    check->setMinimumWidth(110);
    connect(check, &QPushButton::clicked, this, &AiSettingsCard::_check_builtin_ai_status);
    row->addWidget(ai_builtin_status_icon);
    row->addWidget(ai_builtin_status_label, 1);
    row->addWidget(check);
    // Relies on the vertical layout the constructor set up first; without it the cast gives null.
    qobject_cast<QVBoxLayout*>(layout())->addWidget(ai_builtin_banner);
}

void AiSettingsCard::add_mode_form()
{
    QFormLayout* form = settings_form(16);
    ai_mode_combo = new IconComboBox();
    ai_mode_combo->setFixedHeight(40);
    ai_mode_combo->setMinimumWidth(220);
    ai_mode_combo->setProperty("look", QStringLiteral("settings_ai_mode_combo"));
    ai_mode_combo->addItem(QStringLiteral("None (AI Disabled)"), QStringLiteral("none"));
    ai_mode_combo->addItem(QStringLiteral("Built-in AI (Platform)"), QStringLiteral("builtin"));
    ai_mode_combo->addItem(QStringLiteral("Custom AI (My API Key)"), QStringLiteral("custom"));
    // Connected after the entries are in: the first addItem moves the index from -1 to 0, and the
    // handler would then touch sub-cards that do not exist yet.
    connect(ai_mode_combo, &QComboBox::currentIndexChanged, this, &AiSettingsCard::_on_ai_mode_changed);
    auto* hint = new QLabel(QStringLiteral(
        "Built-in AI uses the platform's server-side API (your key stays private). Custom AI lets you use your own "
        "OpenRouter, ChatGPT, or compatible API key."));
    hint->setWordWrap(true);
    hint->setProperty("look", QStringLiteral("settings_hint"));
    form->addRow(settings_form_label(QStringLiteral("AI Mode")), ai_mode_combo);
    form->addRow(settings_form_label(QString()), hint);
    // The local variable hides the method of the same name, hence this->.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addLayout(form);
    layout->addSpacing(12);
}

void AiSettingsCard::add_builtin_info()
{
    ai_builtin_info_card = new QFrame();
    look_as_sub_card(ai_builtin_info_card, QStringLiteral("ai_builtin_info_card"));
    auto* column = new QVBoxLayout(ai_builtin_info_card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    column->addWidget(sub_card_title(QStringLiteral("Built-in AI (Cloud)")));
    // Stands until show_status gets a detail text; of the check's three outcomes only `available`
    // brings one.
    ai_builtin_detail_label =
        new QLabel(QStringLiteral("Provider and model details will be shown here once availability is confirmed."));
    ai_builtin_detail_label->setWordWrap(true);
    ai_builtin_detail_label->setProperty("look", QStringLiteral("settings_ai_detail"));
    column->addWidget(ai_builtin_detail_label);
    qobject_cast<QVBoxLayout*>(layout())->addWidget(ai_builtin_info_card);
}

// Creates the provider, key, model and endpoint fields and the test row. The finished frame goes
// to unplaced_custom_card_, which owns it until place_custom_card hands it to the layout.
void AiSettingsCard::add_custom_card()
{
    ai_custom_card = new QFrame();
    look_as_sub_card(ai_custom_card, QStringLiteral("ai_custom_card"));
    auto* column = new QVBoxLayout(ai_custom_card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    column->addWidget(sub_card_title(QStringLiteral("Custom AI API Configuration")));
    QFormLayout* form = settings_form(12);

    ai_provider_combo = new IconComboBox();
    ai_provider_combo->setFixedHeight(38);
    ai_provider_combo->setMinimumWidth(220);
    ai_provider_combo->setProperty("look", QStringLiteral("settings_ai_provider_combo"));
    ai_provider_combo->addItem(QStringLiteral("OpenRouter"), QStringLiteral("openrouter"));
    ai_provider_combo->addItem(QStringLiteral("OpenAI (ChatGPT)"), QStringLiteral("openai"));
    ai_provider_combo->addItem(QStringLiteral("Anthropic (Claude)"), QStringLiteral("anthropic"));
    ai_provider_combo->addItem(QStringLiteral("Google Gemini"), QStringLiteral("gemini"));
    // Has the same value as the ChatGPT entry, so the model list, the save and the test treat both
    // as one provider; the endpoint field is where a different server is entered.
    ai_provider_combo->addItem(QStringLiteral("Other (OpenAI-compatible)"), QStringLiteral("openai"));

    ai_api_key_input = new ModernInput(QStringLiteral("sk-...  or  sk-or-..."));
    ai_api_key_input->setEchoMode(QLineEdit::Password);
    btn_toggle_key_vis = new QPushButton();
    btn_toggle_key_vis->setFixedSize(36, 36);
    btn_toggle_key_vis->setCursor(Qt::PointingHandCursor);
    btn_toggle_key_vis->setProperty("look", QStringLiteral("settings_ai_eye"));
    btn_toggle_key_vis->setIcon(load_svg_icon(QStringLiteral("eye"), current_theme.text_secondary, 18));
    btn_toggle_key_vis->setIconSize(QSize(18, 18));
    // Checkable, so that toggled() tells _toggle_eye whether the key is to be shown.
    btn_toggle_key_vis->setCheckable(true);
    connect(btn_toggle_key_vis, &QPushButton::toggled, this, &AiSettingsCard::_toggle_eye);
    auto* key_row = new QHBoxLayout();
    key_row->addWidget(ai_api_key_input);
    key_row->addWidget(btn_toggle_key_vis);

    ai_model_input = new IconComboBox();
    ai_model_input->setEditable(true);
    ai_model_input->setFixedHeight(38);
    ai_model_input->lineEdit()->setPlaceholderText(QStringLiteral("Select or type model..."));
    ai_model_input->setToolTip(QStringLiteral("Select a model from the list or type a custom model ID"));
    ai_model_input->setProperty("look", QStringLiteral("settings_ai_model_combo"));
    // The handler writes to the model field, so it is connected once that exists. The provider
    // entries were added earlier without it, which is why the first fill is called by hand below.
    connect(ai_provider_combo, &QComboBox::currentIndexChanged, this, &AiSettingsCard::_update_model_dropdown);
    _update_model_dropdown();

    ai_endpoint_input = new ModernInput(QStringLiteral("Leave blank for provider default (optional override)"));

    form->addRow(settings_form_label(QStringLiteral("Provider"), FormLabelWidth::narrow), ai_provider_combo);
    form->addRow(settings_form_label(QStringLiteral("API Key"), FormLabelWidth::narrow), key_row);
    form->addRow(settings_form_label(QStringLiteral("Model"), FormLabelWidth::narrow), ai_model_input);
    form->addRow(settings_form_label(QStringLiteral("Custom Endpoint"), FormLabelWidth::narrow), ai_endpoint_input);
    column->addLayout(form);

    auto* test_row = new QHBoxLayout();
    auto* test = new SecondaryButton(QStringLiteral("Test Connection"));
    test->setCursor(Qt::PointingHandCursor);
    connect(test, &QPushButton::clicked, this, &AiSettingsCard::_test_custom_ai_connection);
    ai_test_result_label = new QLabel();
    ai_test_result_label->setWordWrap(true);
    // The line also shows messages from a provider; as plain text, any markup in them appears as
    // written.
    ai_test_result_label->setTextFormat(Qt::PlainText);
    ai_test_result_label->setObjectName(QStringLiteral("AiTestResult"));
    test_row->addWidget(test);
    test_row->addWidget(ai_test_result_label, 1);
    test_row->addStretch();
    column->addLayout(test_row);
    // Joins the card when first shown: hidden in the card, its fields would be styled with every opening.
    unplaced_custom_card_.reset(ai_custom_card);
}

// Moves the custom card into the layout directly below the built-in info card. The holder is empty
// afterwards, so later calls return at once. release() gives up ownership as the layout makes the
// settings card the parent; with both as owners the frame would be deleted twice.
void AiSettingsCard::place_custom_card()
{
    if (!unplaced_custom_card_) return;
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(ai_builtin_info_card) + 1, unplaced_custom_card_.release());
}

QList<QPushButton*> AiSettingsCard::save_buttons() const { return {save_ai_}; }

// The fields whose state is compared with the saved one. Those of the custom card belong to it
// even before that card is placed, so a new field has to be added here too.
QList<QWidget*> AiSettingsCard::inputs() const
{
    return {ai_mode_combo, ai_provider_combo, ai_api_key_input, ai_model_input, ai_endpoint_input};
}

void AiSettingsCard::load()
{
    const AiChoice stored = settings.ai_choice();
    // findData gives -1 for a stored mode the combo does not know; the card then falls back to
    // entry 0, "none".
    const int mode = ai_mode_combo->findData(stored.mode);
    {
        // Holds back the change signal for this block. setCurrentIndex emits only when the index
        // really changes, so the handler is called by hand below and runs exactly once in either
        // case.
        const QSignalBlocker quiet(ai_mode_combo);
        ai_mode_combo->setCurrentIndex(mode >= 0 ? mode : 0);
    }
    _on_ai_mode_changed(ai_mode_combo->currentIndex());
    const int provider = ai_provider_combo->findData(stored.provider);
    // An unknown provider leaves the selection as it is. A change refills the model list through
    // its signal.
    if (provider >= 0) ai_provider_combo->setCurrentIndex(provider);
    ai_api_key_input->setText(stored.api_key);
    // A problem with the stored key appears on the test line, next to the fields it concerns.
    if (!stored.key_problem.isEmpty()) show_test_result(QStringLiteral("bad"), stored.key_problem);
    // Has to follow the provider: the refill may have put that provider's default into the field,
    // and the stored model replaces it, even when it is empty.
    ai_model_input->setCurrentText(stored.model);
    ai_endpoint_input->setText(stored.endpoint);
    // Comes last, so that the values just loaded are the saved state and not a change.
    saved_inputs_.mark_saved(inputs());
}

// Returns the fields to their first entries or to empty without storing anything. The saved state
// is not marked here, so it remains the one of the last load or save.
void AiSettingsCard::reset()
{
    ai_mode_combo->setCurrentIndex(0);
    ai_provider_combo->setCurrentIndex(0);
    ai_api_key_input->clear();
    ai_model_input->clear();
    ai_endpoint_input->clear();
    // Called by hand because the combo emits nothing if it was at entry 0 already. A second run is
    // harmless: for "none" it just hides both sub-cards.
    _on_ai_mode_changed(0);
}

// Ignores the index it is given and reads the combo, which must therefore be set before a direct
// call.
void AiSettingsCard::_on_ai_mode_changed(int)
{
    const QString mode = ai_mode_combo->currentData().toString();
    ai_builtin_info_card->setVisible(mode == QLatin1String("builtin"));
    // Placed before it is made visible: a frame without a parent would open as a window of its
    // own.
    if (mode == QLatin1String("custom")) place_custom_card();
    ai_custom_card->setVisible(mode == QLatin1String("custom"));
    // Each switch to the built-in mode checks anew, as the server may have come or gone since the
    // last answer.
    if (mode == QLatin1String("builtin")) _check_builtin_ai_status();
}

// Offers the models of the selected provider but keeps a text already in the field, whether typed
// or an earlier default. The provider's default goes in only when the field is empty, as on the
// first call.
void AiSettingsCard::_update_model_dropdown()
{
    const QString provider = ai_provider_combo->currentData().toString();
    // Read before clear(), which empties the edit field along with the list.
    const QString typed = ai_model_input->currentText();
    ai_model_input->clear();
    const ModelList models = models_for(provider);
    ai_model_input->addItems(models.entries);
    // Needed in both cases: adding entries to an empty combo selects the first one and would leave
    // its text, note included, in the field.
    ai_model_input->setCurrentText(typed.isEmpty() ? models.default_model : typed);
}

void AiSettingsCard::_toggle_eye(bool shown)
{
    ai_api_key_input->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    // The icon shows what the next press does: the crossed eye while the key is readable, the open
    // eye while it is hidden.
    btn_toggle_key_vis->setIcon(shown ? load_svg_icon(QStringLiteral("eye-off"), current_theme.primary, 18)
                                      : load_svg_icon(QStringLiteral("eye"), current_theme.text_secondary, 18));
}

// Stores the fields in every mode, so a key and model entered for the custom provider are kept
// when the mode is "none" or "builtin". Key and endpoint are trimmed, as pasted text often brings
// spaces along.
void AiSettingsCard::_save_ai_settings()
{
    const AiChoice choice{provider_of(ai_mode_combo, QStringLiteral("none")),
                          provider_of(ai_provider_combo, QStringLiteral("openai")),
                          ai_api_key_input->text().trimmed(),
                          model_id_of(ai_model_input->currentText()),
                          ai_endpoint_input->text().trimmed(),
                          {}};
    const bool saved = run_settings_save(this, QStringLiteral("Failed to save AI settings: "),
                                         [&] { settings.store_ai_choice(choice); });
    // After a failure the inputs are not marked, so they still differ from the saved state and can
    // be saved again.
    if (!saved) return;
    saved_inputs_.mark_saved(inputs());
    show_toast(QStringLiteral("AI settings saved!"), QStringLiteral("success"));
}

void AiSettingsCard::show_status(const QString& tone, const QString& status, const QString& detail)
{
    show_status_tone(ai_builtin_status_icon, tone);
    ai_builtin_status_label->setText(status);
    // Without a detail the info card keeps its previous text.
    if (!detail.isEmpty()) ai_builtin_detail_label->setText(detail);
}

void AiSettingsCard::show_test_result(const QString& tone, const QString& text)
{
    show_status_tone(ai_test_result_label, tone);
    ai_test_result_label->setText(text);
}

// Runs from the delayed start, the button and each switch to the built-in mode. It shows
// "Checking..." at once, and the job's answer replaces that later.
void AiSettingsCard::_check_builtin_ai_status()
{
    ai_builtin_status_label->setText(QStringLiteral("Checking..."));
    show_status_tone(ai_builtin_status_icon, QStringLiteral("pending"));
    auto* job = new AiStatusCheckJob();
    // Becomes null when the card is destroyed, so an answer that arrives late finds nothing to
    // update.
    const QPointer<AiSettingsCard> card(this);
    connect(job, &AiStatusCheckJob::available, this, [card] {
        if (!card) return;
        card->show_status(QStringLiteral("good"), QStringLiteral("Built-in AI is available."),
                          QStringLiteral("No API key is needed: the Corvun server runs the AI service for you."));
    });
    connect(job, &AiStatusCheckJob::unreachable, this, [card](const QString& reason) {
        if (!card) return;
        // Without a configured server there is nothing to reach; say so rather than blame the network.
        card->show_status(QStringLiteral("idle"),
                          reason == kBackendNotConfigured
                              ? QStringLiteral("Built-in AI is not configured on this computer.")
                              : QStringLiteral("Could not reach server to check AI status. Check your "
                                               "connection."));
    });
    connect(job, &AiStatusCheckJob::check_failed, this, [card](const QString& error) {
        if (card) card->show_status(QStringLiteral("idle"), QStringLiteral("Status check failed: ") + error);
    });
    // Launched after the three connections, so that no answer can come before someone listens.
    jobs_->launch(job);
}

// Tests what stands in the fields, not what is stored, so a key can be tried before saving. Values
// are prepared just as for the save, with the same fallback, trimming and model id, so the test
// uses what a save would store.
void AiSettingsCard::_test_custom_ai_connection()
{
    const QString provider_value = provider_of(ai_provider_combo, QStringLiteral("openai"));
    const QString key = ai_api_key_input->text().trimmed();
    const QString model = model_id_of(ai_model_input->currentText());
    const QString endpoint = ai_endpoint_input->text().trimmed();
    // Missing input is answered here, before a job is created; the key is checked first, so with
    // both missing only the key is named.
    if (key.isEmpty()) {
        show_test_result(QStringLiteral("bad"), QStringLiteral("API key is required."));
        return;
    }
    if (model.isEmpty()) {
        show_test_result(QStringLiteral("pending"), QStringLiteral("Please enter a model name."));
        return;
    }
    // Gives no value for a provider the direct test does not know; the test then ends with a
    // message instead of a request.
    const std::optional<AiProvider> provider = provider_from_value(provider_value);
    if (!provider) {
        show_test_result(QStringLiteral("pending"), QStringLiteral("Unsupported provider for direct test."));
        return;
    }
    show_test_result(QStringLiteral("muted"), QStringLiteral("Testing..."));
    auto* job = new AiConnectionTestJob(*provider, key, model, endpoint);
    const QPointer<AiSettingsCard> card(this);
    connect(job, &AiConnectionTestJob::passed, this, [card] {
        if (card) card->show_test_result(QStringLiteral("good"), QStringLiteral("✅  Connection successful!"));
    });
    // The cut counts the provider's message alone: one of 200 characters shows its first 150 after
    // the mark.
    connect(job, &AiConnectionTestJob::failed, this, [card](const QString& message) {
        if (card)
            card->show_test_result(QStringLiteral("bad"), QStringLiteral("❌  ") + message.left(kTestMessageChars));
    });
    jobs_->launch(job);
}
