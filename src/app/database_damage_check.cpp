/*
 * Runs damage_found on a Qt Concurrent worker and brings its list of problems back through a
 * future watcher, whose finished handler logs them and shows the warning. An empty list ends
 * silently, and a check that throws also returns one, leaving just a log entry.
 */
#include "app/database_damage_check.h"

#include "core/logging.h"
#include "data/database_file_check.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <exception>

void check_database_in_background(const QString& db_path, QObject* context)
{
    // As a child of context, the watcher is deleted with it, and the handler's connection goes
    // too. The worker can still finish, since it holds its own copy of db_path.
    auto* watcher = new QFutureWatcher<QStringList>(context);
    // Connected before setFuture below, so that even a check that ends at once is reported.
    QObject::connect(watcher, &QFutureWatcher<QStringList>::finished, watcher, [watcher, db_path] {
        watcher->deleteLater();
        const QStringList problems = watcher->result();
        if (problems.isEmpty()) return;
        get_logger(QStringLiteral("src.app"))
            .error(QStringLiteral("Database %1 is damaged: %2").arg(db_path, problems.join(QStringLiteral("; "))));
        show_warning(QApplication::activeWindow(), QStringLiteral("Database Damaged"),
                     QStringLiteral("The database file is damaged:\n%1\n\nSome records may be unreadable or wrong. "
                                    "Close Corvun and restore your latest backup before you enter more data.")
                         .arg(QDir::toNativeSeparators(db_path)));
    });
    watcher->setFuture(QtConcurrent::run([db_path] {
        try {
            return damage_found(db_path);
        } catch (const std::exception& error) {
            // A check that cannot run (another program's lock) says nothing about damage.
            get_logger(QStringLiteral("src.app"))
                .warning(QStringLiteral("Database check not run: ") + QString::fromUtf8(error.what()));
            return QStringList();
        }
    }));
}
