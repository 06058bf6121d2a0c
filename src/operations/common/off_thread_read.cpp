#include "operations/common/off_thread_read.h"

#include "data/connection.h"

#include <memory>

QString database_file_of(Db& db)
{
    try {
        return db.file_path();
    } catch (...) {
        return {};
    }
}

std::function<QVariant()> off_thread_read(Db& db, ConnectionRead read)
{
    // The path is taken now, while the caller's connection is certainly open, also for a read
    // that has to wait for the one before it.
    const QString path = database_file_of(db);
    if (path.isEmpty() || !read) return {};
    return [path, read = std::move(read)] {
        const std::unique_ptr<Db> connection = Db::open(path);
        QVariant value = read(*connection);
        connection->close();
        return value;
    };
}
