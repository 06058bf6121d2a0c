#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// What installing an update needs of the operating system. Only Windows installs updates; the
// program's platform elsewhere says so and starts nothing.
class UpdatePlatform {
public:
    virtual ~UpdatePlatform() = default;
    virtual bool installs_updates() const = 0;
    // Starts `program` without waiting for it, without a console window when `hidden`; false
    // when it could not be started.
    virtual bool launch(const QString& program, const QStringList& arguments, bool hidden) = 0;
    // Ends the process at once, without the main window's close sequence (a test's stand-in
    // notes it and returns).
    virtual void exit_now(int code) = 0;
    virtual QString program_folder() const = 0;
    virtual QString executable_path() const = 0;
    // The arguments a development run was started with after its executable; none when packaged.
    virtual QStringList restart_arguments() const = 0;
};

std::shared_ptr<UpdatePlatform> program_update_platform();
