#include "data/connection_gate.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <condition_variable>
#include <mutex>

namespace {

struct Gates {
    std::mutex mutex;
    std::condition_variable changed;
    QHash<QString, int> open;
    QHash<QString, int> waiting;
    QHash<QString, std::thread::id> shut_by;
};

Gates& gates()
{
    static Gates instance;
    return instance;
}

// One text per file, however the path was written: the file itself may not exist yet, its folder does.
QString key_of(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool shut_for_others(const Gates& g, const QString& key)
{
    const auto it = g.shut_by.constFind(key);
    return it != g.shut_by.constEnd() && *it != std::this_thread::get_id();
}

}  // namespace

QString enter_connection_gate(const QString& path)
{
    const QString key = key_of(path);
    Gates& g = gates();
    std::unique_lock lock(g.mutex);
    if (shut_for_others(g, key)) {
        ++g.waiting[key];
        g.changed.wait(lock, [&] { return !shut_for_others(g, key); });
        if (--g.waiting[key] == 0) g.waiting.remove(key);
    }
    ++g.open[key];
    return key;
}

std::optional<QString> enter_open_connection_gate(const QString& path)
{
    const QString key = key_of(path);
    Gates& g = gates();
    const std::lock_guard lock(g.mutex);
    if (shut_for_others(g, key)) return std::nullopt;
    ++g.open[key];
    return key;
}

void leave_connection_gate(const QString& key)
{
    Gates& g = gates();
    {
        const std::lock_guard lock(g.mutex);
        if (--g.open[key] <= 0) g.open.remove(key);
    }
    g.changed.notify_all();
}

ShutConnectionGate::ShutConnectionGate(const QString& path) : key_(key_of(path))
{
    Gates& g = gates();
    std::unique_lock lock(g.mutex);
    g.changed.wait(lock, [&] { return !g.shut_by.contains(key_); });
    g.shut_by.insert(key_, std::this_thread::get_id());
}

ShutConnectionGate::~ShutConnectionGate()
{
    Gates& g = gates();
    {
        const std::lock_guard lock(g.mutex);
        g.shut_by.remove(key_);
    }
    g.changed.notify_all();
}

bool ShutConnectionGate::wait_until_closed(std::chrono::milliseconds limit) const
{
    Gates& g = gates();
    std::unique_lock lock(g.mutex);
    return g.changed.wait_for(lock, limit, [&] { return !g.open.contains(key_); });
}

int opens_waiting_at_gate(const QString& path)
{
    Gates& g = gates();
    const std::lock_guard lock(g.mutex);
    return g.waiting.value(key_of(path));
}
