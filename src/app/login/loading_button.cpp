#include "app/login/loading_button.h"

void LoadingButton::start_loading(const QString& new_text)
{
    _is_loading = true;
    setEnabled(false);
    _original_text = text();
    _original_icon = icon();
    setText(new_text);
    setIcon(QIcon());
}

void LoadingButton::stop_loading(const std::optional<QString>& new_text)
{
    _is_loading = false;
    setEnabled(true);
    setText(new_text.value_or(_original_text));
    setIcon(_original_icon);
    update();
}
