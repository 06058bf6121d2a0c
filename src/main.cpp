#include "app/application.h"
#include "core/console.h"
#include "core/environment.h"
#include "core/logging.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    try {
        set_packaged(true);
        _setup_logging();
        qputenv(kOutputEncodingVariable, "utf-8");
        enable_console_virtual_terminal();
        if (is_dev_mode()) qputenv("QT_LOGGING_RULES", "*.debug=false");
        auto corvun = create_app(argc, argv);
        // A failed start-up ends the loop with 1 once its reason has been shown.
        return corvun->app->exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
