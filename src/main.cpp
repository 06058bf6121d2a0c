#include "app/application.h"
#include "core/console.h"
#include "core/data_folder_lock.h"
#include "core/environment.h"
#include "core/logging.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    try {
        set_packaged(true);
        // The lock records the program's name beside its process id, so that a crashed program's
        // id taken over by another program does not keep the folder locked.
        QCoreApplication::setApplicationName(QFileInfo(executable_path()).completeBaseName());
        // Taken before the log opens: a refused start writes nothing into the folder.
        DataFolderLock folder_lock;
        std::unique_ptr<QApplication> asked;
        if (folder_lock.held_elsewhere() || !folder_lock.other_computer().isEmpty()) {
            asked = make_qt_application(argc, argv);
            if (!claim_data_folder(folder_lock)) return 1;
        }
        _setup_logging();
        qputenv(kOutputEncodingVariable, "utf-8");
        enable_console_virtual_terminal();
        if (is_dev_mode()) qputenv("QT_LOGGING_RULES", "*.debug=false");
        auto corvun = create_app(argc, argv, default_probe_targets(), default_page_table(), std::move(asked));
        // A failed start-up ends the loop with 1 once its reason has been shown.
        return corvun->app->exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
