#include "app/window_steps.h"

namespace window_steps {

const Logger& app_log()
{
    static const Logger logger = get_logger(QStringLiteral("src.app"));
    return logger;
}

QString error_text(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logged_step(const QString& failure, const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        app_log().warning(failure + error_text(std::current_exception()));
    }
}

void quietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

}  // namespace window_steps
