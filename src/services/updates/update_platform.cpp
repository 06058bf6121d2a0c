#include "services/updates/update_platform.h"

#include "core/environment.h"
#include "services/updates/app_version.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

class ProgramPlatform final : public UpdatePlatform {
public:
    bool installs_updates() const override
    {
#ifdef Q_OS_WIN
        return true;
#else
        return false;
#endif
    }

    bool launch(const QString& program, const QStringList& arguments, bool hidden) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
#ifdef Q_OS_WIN
        if (hidden) {
            process.setCreateProcessArgumentsModifier(
                [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
        }
#else
        Q_UNUSED(hidden);
#endif
        return process.startDetached();
    }

    void exit_now(int code) override { std::_Exit(code); }

    QString program_folder() const override { return ::program_folder(); }

    QString executable_path() const override { return ::executable_path(); }

    QStringList restart_arguments() const override
    {
        if (is_packaged()) return {};
        QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty()) arguments.removeFirst();
        return arguments;
    }
};

}  // namespace

std::shared_ptr<UpdatePlatform> program_update_platform() { return std::make_shared<ProgramPlatform>(); }
