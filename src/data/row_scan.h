#pragma once

#include <QString>
#include <QVariantList>

#include <string_view>

class Db;
struct sqlite3_stmt;
struct sqlite3_mutex;

// Steps through the rows of one read-only statement without turning them into records, for
// readers of whole tables that keep only sums (the dashboard figures).
// The connection stays locked while the scan lives. Errors throw DatabaseError with SQLite's text.
class RowScan {
public:
    // `params` are bound to the "?" in order, as Db binds them; a statement opened without them
    // gets them from rebind().
    RowScan(Db& conn, const QString& sql, const QVariantList& params = {});
    ~RowScan();
    RowScan(const RowScan&) = delete;
    RowScan& operator=(const RowScan&) = delete;

    // Starts the statement again with other parameters.
    void rebind(const QVariantList& params);
    // Moves to the next row; false after the last one.
    bool next();
    bool is_null(int column) const;
    bool is_text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // Valid until the next call of next().
    std::string_view text(int column) const;

private:
    void prepare(const QString& sql, const QVariantList& params);
    void release();
    [[noreturn]] void fail(int code) const;
    Db& conn_;
    sqlite3_mutex* mutex_;
    sqlite3_stmt* stmt_ = nullptr;
};
