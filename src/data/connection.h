#pragma once

#include "data/record.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

// One result row, readable by position and by column name (ASCII case-insensitive; a name
// selected twice answers with its first column).
class Row {
public:
    Row(std::shared_ptr<const QStringList> columns, QVariantList values);
    int size() const { return static_cast<int>(values_.size()); }
    QVariant value(int index) const;
    QVariant value(const QString& column) const;
    QVariant operator[](int index) const { return value(index); }
    QVariant operator[](const QString& column) const { return value(column); }
    bool has(const QString& column) const;
    const QStringList& columns() const { return *columns_; }
    Record to_record() const;

private:
    int index_of(const QString& column) const;
    std::shared_ptr<const QStringList> columns_;
    QVariantList values_;
};

// The row that Db::each_row is reading, valid only while it is being visited.
class RowCursor {
public:
    qint64 integer(int column) const;
    double real(int column) const;   // 0 for null
    QString text(int column) const;  // empty for null
    bool is_null(int column) const;
    // The column's UTF-8 bytes when it holds text, valid until the next row; nothing otherwise.
    std::optional<std::string_view> text_bytes(int column) const;

private:
    friend class Db;
    explicit RowCursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_;
};

// A SQLite connection with the behaviour every repository relies on: "?" parameters bound in
// order, an INSERT/UPDATE/DELETE/REPLACE opens a deferred transaction when none is open and it
// stays pending until commit() or rollback(), closing discards what is pending, and a statement
// that meets another connection's lock waits up to 5 seconds.
class Db {
public:
    enum class Threading {
        OwnerThreadOnly,  // per-call connections: refused on any other thread
        Serialized,       // the shared connection: any thread may call it
    };

    enum class Access {
        ReadWrite,  // created when missing
        ReadOnly,   // never created or changed: a missing file is an error
    };

    // Opens the database file, after waiting while a restore has its gate shut. Throws
    // DatabaseError.
    static std::unique_ptr<Db> open(const QString& path, Threading threading = Threading::OwnerThreadOnly,
                                    Access access = Access::ReadWrite);
    // As open() for this thread alone, but null at once while a restore has the gate shut: for a
    // read that has a connection open already and would hold up the restore by waiting.
    static std::unique_ptr<Db> open_unless_shut(const QString& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    QList<Row> rows(const QString& sql, const QVariantList& params = {});
    // Hands the rows to `visit` one at a time as they are read, for results too many to hold.
    void each_row(const QString& sql, const QVariantList& params, const std::function<void(const RowCursor&)>& visit);
    Records query(const QString& sql, const QVariantList& params = {});
    std::optional<Record> query_one(const QString& sql, const QVariantList& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs one statement (blanks, comments and ";" may follow it) and returns the number of rows
    // it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Commits what is pending, then runs several statements separated by ";" without
    // parameters; stops at the first error.
    void execute_script(const QString& sql);

    qint64 last_insert_id() const;
    bool in_transaction() const;
    void commit();
    void rollback();

    // Closes the connection (pending changes are discarded). Closing twice does nothing.
    void close();
    // Closes unless a transaction is pending; false, and still open, when one is.
    bool close_if_idle();
    // Opens the file again in this same object, so that every holder of a reference goes on
    // with it; an open connection is closed first. Throws DatabaseError.
    void reopen();
    bool is_open() const;
    const QString& path() const { return path_; }
    // The database file as SQLite resolved it (an absolute path); empty for an in-memory one.
    // While closed, the absolute path of the file it was opened on.
    QString file_path() const;
    sqlite3* handle() const { return handle_; }

private:
    Db(sqlite3* handle, QString path, QString gate_key, Threading threading);
    // Opens the file for one counted in at its gate under `gate_key`, which leaves it on failure.
    static std::unique_ptr<Db> opened_past_gate(const QString& path, const QString& gate_key, Threading threading,
                                                Access access);
    void check_usable() const;
    [[noreturn]] void raise_error(int code) const;
    void begin_if_needed(const QString& sql);
    // Runs one statement; `step`, when given, is called at each of its rows.
    void run(const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>* step,
             int* changed);

    sqlite3* handle_;
    QString path_;
    QString gate_key_;
    Threading threading_;
    Access access_ = Access::ReadWrite;
    std::thread::id owner_;
    // Held by every call, so that closing and reopening never pull the handle from under a
    // statement of another thread.
    mutable std::recursive_mutex mutex_;
};
