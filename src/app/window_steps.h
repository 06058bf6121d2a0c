#pragma once

#include "core/logging.h"

#include <QString>

#include <exception>
#include <functional>

// How the main window runs a step that may throw, shared by the files of its concerns.
namespace window_steps {

const Logger& app_log();
QString error_text(const std::exception_ptr& error);
// Runs `step`; an error is logged as a warning, prefixed by `failure`.
void logged_step(const QString& failure, const std::function<void()>& step);
// Runs `step`, ignoring any error: stopping a service must not keep the window open.
void quietly(const std::function<void()>& step);

}  // namespace window_steps
