#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs one save of a settings card: refused without the settings update right (the "Access
// Denied" warning), otherwise `save`, which makes its writes in one transaction of its own; an
// error it throws (its transaction rolled back) shows in the "Error" box after `error_prefix`.
// True when the save went through.
bool run_settings_save(QWidget* card, const QString& error_prefix, const std::function<void()>& save);
