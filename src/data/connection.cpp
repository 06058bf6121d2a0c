/*
 * Wraps one SQLite connection: it opens the file, runs statements, turns columns into QVariant
 * values and handles transactions. rows, each_row and execute all pass through run, and query,
 * query_one and scalar build on rows. A data-changing statement opens a transaction by itself, and
 * its changes stay pending until commit or rollback. Every open handle holds one entry at the
 * connection gate, which must be left exactly once. Methods that hold mutex_ call others that lock
 * it again, so it has to be recursive.
 */
#include "data/connection.h"

#include "core/errors.h"
#include "data/connection_gate.h"
#include "data/sqlite_binding.h"

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <limits>

namespace {

// How long SQLite keeps retrying when another connection holds a lock, before it reports
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;

// Frees a prepared statement on every path out of a call.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

// Holds the connection's mutex so that the error text and the insert id read after a step
// belong to this thread's statement.
class ConnectionLock {
public:
    // A handle opened with SQLITE_OPEN_NOMUTEX has a null mutex, for which entering and leaving do
    // nothing. Otherwise the mutex is recursive, so the SQLite calls made while it is held can
    // enter it again.
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

// The position of the first character from `i` on that is neither blank nor part of a comment.
int skip_blanks_and_comments(const QString& sql, int i)
{
    const int n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    return i;
}

// True when what follows a statement holds no second one: only blanks, comments and ";".
bool holds_no_statement(const QString& rest)
{
    // For "; -- done" the loop steps over the semicolon and the comment, reaches the end and gives
    // true; "; SELECT 1" stops at the "S" and gives false.
    int i = skip_blanks_and_comments(rest, 0);
    while (i < rest.size() && rest[i] == QLatin1Char(';')) i = skip_blanks_and_comments(rest, i + 1);
    return i == rest.size();
}

// The first keyword of a statement, skipping blanks and comments.
QString leading_keyword(const QString& sql)
{
    const int n = sql.size();
    const int i = skip_blanks_and_comments(sql, 0);
    int j = i;
    while (j < n && sql[j].isLetter()) ++j;
    return sql.mid(i, j - i).toUpper();
}

bool is_data_changing(const QString& sql)
{
    const QString keyword = leading_keyword(sql);
    return keyword == QLatin1String("INSERT") || keyword == QLatin1String("UPDATE")
           || keyword == QLatin1String("DELETE") || keyword == QLatin1String("REPLACE");
}

QVariant column_value(sqlite3_stmt* stmt, int index)
{
    // SQLite types each value, not the column, so one column can give different variant types from
    // row to row. NULL falls to the default and becomes an invalid QVariant.
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        // The text is fetched before its length, so the length is that of the UTF-8 form. The
        // bytes are copied because SQLite's pointer does not outlive the next step.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, index)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, index));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, index)));
    }
    default: return {};
    }
}

sqlite3* open_handle(const QString& path, Db::Threading threading, Db::Access access)
{
    sqlite3* handle = nullptr;
    // A connection kept to its own thread needs none of SQLite's locking, which costs a long read
    // a sixth of its time.
    const int flags =
        (access == Db::Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
        | (threading == Db::Threading::OwnerThreadOnly ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. It carries the error text and
    // still has to be closed, in that order.
    if (rc != SQLITE_OK) {
        // SQLite's own text already says what failed ("unable to open database file").
        const QString message = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw DatabaseError(message, rc & 0xff, rc);
    }
    // From here on errors carry extended codes, which is why the primary code is cut out with 0xff
    // wherever one is thrown.
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    return handle;
}

}  // namespace

void bind_parameters(sqlite3_stmt* stmt, const QVariantList& params)
{
    int rc = SQLITE_OK;
    const int expected = sqlite3_bind_parameter_count(stmt);
    // SQLite would run with unbound parameters as NULL, so a wrong count is refused before
    // anything is bound.
    if (expected != params.size()) {
        throw DatabaseError(
            QStringLiteral(
                "Incorrect number of bindings supplied. The current statement uses %1, and there are %2 supplied.")
                .arg(expected)
                .arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params.at(i);
        // SQLite numbers parameters from 1, the list from 0.
        const int position = i + 1;
        switch (value.typeId()) {
        // The variant's type decides what becomes SQL NULL, not isNull().
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: rc = sqlite3_bind_null(stmt, position); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: rc = sqlite3_bind_int64(stmt, position, value.toLongLong()); break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // SQLite integers are signed with 64 bits; a value above 9223372036854775807 would
            // turn negative in the conversion.
            if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                throw DatabaseError(
                    QStringLiteral("Error binding parameter %1: integer too large to convert to SQLite INTEGER")
                        .arg(position));
            }
            rc = sqlite3_bind_int64(stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, position, value.toDouble()); break;
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy. The buffer is gone at the end of
            // this case, long before the statement is stepped.
            rc = sqlite3_bind_text64(stmt, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt, position, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray utf8 = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text64(stmt, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QDateTime: {
            // The date and time are written as they stand: no zone is converted and milliseconds
            // are dropped.
            const QByteArray utf8 = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text64(stmt, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default:
            throw DatabaseError(QStringLiteral("Error binding parameter %1: type '%2' is not supported")
                                    .arg(position)
                                    .arg(QString::fromLatin1(value.typeName())));
        }
        // Checked inside the loop, since the next value would overwrite rc.
        if (rc != SQLITE_OK) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))), rc & 0xff, rc);
        }
    }
}

// The rows of one result share a single list of column names, so a row costs only its values.
Row::Row(std::shared_ptr<const QStringList> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values))
{}

// Ignores case and takes the first match, so of two joined columns with the same name only the
// first can be reached by name.
int Row::index_of(const QString& column) const
{
    for (int i = 0; i < columns_->size(); ++i) {
        if (columns_->at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant Row::value(int index) const
{
    if (index < 0 || index >= values_.size()) throw DatabaseError(QStringLiteral("Row index out of range"));
    return values_.at(index);
}

QVariant Row::value(const QString& column) const
{
    const int index = index_of(column);
    if (index < 0) throw DatabaseError(QStringLiteral("No item with that key: ") + column);
    return values_.at(index);
}

bool Row::has(const QString& column) const { return index_of(column) >= 0; }

Record Row::to_record() const
{
    Record record;
    for (int i = 0; i < columns_->size(); ++i) {
        // The first of two equally named columns is kept; a plain insert would let the later one
        // replace it.
        if (!record.contains(columns_->at(i))) record.insert(columns_->at(i), values_.at(i));
    }
    return record;
}

// The constructing thread becomes the owner and stays so, also after reopen.
Db::Db(sqlite3* handle, QString path, QString gate_key, Threading threading)
    : handle_(handle), path_(std::move(path)), gate_key_(std::move(gate_key)), threading_(threading),
      owner_(std::this_thread::get_id())
{}

std::unique_ptr<Db> Db::open(const QString& path, Threading threading, Access access)
{
    // The gate is entered before the file is touched, and the entry passes to opened_past_gate,
    // which leaves it again if opening fails.
    return opened_past_gate(path, enter_connection_gate(path), threading, access);
}

std::unique_ptr<Db> Db::open_unless_shut(const QString& path)
{
    const std::optional<QString> gate_key = enter_open_connection_gate(path);
    // Without a key no entry is held, so there is nothing to leave and the caller gets a null
    // pointer.
    if (!gate_key) return nullptr;
    return opened_past_gate(path, *gate_key, Threading::OwnerThreadOnly, Access::ReadWrite);
}

std::unique_ptr<Db> Db::opened_past_gate(const QString& path, const QString& gate_key, Threading threading,
                                         Access access)
{
    sqlite3* handle = nullptr;
    try {
        handle = open_handle(path, threading, access);
    } catch (...) {
        // No Db exists yet whose destructor could leave the gate, so it must happen here.
        leave_connection_gate(gate_key);
        throw;
    }
    auto conn = std::unique_ptr<Db>(new Db(handle, path, gate_key, threading));
    conn->access_ = access;
    return conn;
}

Db::~Db()
{
    // A closed connection has left the gate already. check_usable is not called because it can
    // throw, which in a destructor would end the program. A transaction still open is rolled back
    // by SQLite, so pending changes are lost.
    if (!handle_) return;
    sqlite3_close_v2(handle_);
    leave_connection_gate(gate_key_);
}

void Db::close()
{
    const std::lock_guard lock(mutex_);
    if (!handle_) return;
    // Comes after the null test, so closing twice is no error, while closing an owner-only
    // connection from another thread is.
    check_usable();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    leave_connection_gate(gate_key_);
}

bool Db::is_open() const
{
    const std::lock_guard lock(mutex_);
    return handle_ != nullptr;
}

bool Db::close_if_idle()
{
    const std::lock_guard lock(mutex_);
    // The lock is held from this test through the close, so no other thread can begin a write in
    // between. A connection already closed counts as idle and gives true.
    if (handle_ && in_transaction()) return false;
    close();
    return true;
}

void Db::reopen()
{
    // The gate is passed before the lock is taken: a wait at a shut gate must not block the
    // restore that closes this connection.
    const QString gate_key = enter_connection_gate(path_);
    try {
        const std::lock_guard lock(mutex_);
        // Leaves the old gate entry, if one is still held. The new one is stored only after the
        // file is open, so when either step throws, the handler leaves the new entry and no entry
        // is left twice.
        close();
        handle_ = open_handle(path_, threading_, access_);
        gate_key_ = gate_key;
    } catch (...) {
        leave_connection_gate(gate_key);
        throw;
    }
}

void Db::check_usable() const
{
    // Tested before the thread, so a closed connection reports that it is closed whichever thread
    // asks.
    if (!handle_)
        throw DatabaseError(QStringLiteral("Cannot operate on a closed database."), SQLITE_MISUSE, SQLITE_MISUSE);
    if (threading_ == Threading::OwnerThreadOnly && std::this_thread::get_id() != owner_) {
        throw DatabaseError(QStringLiteral("SQLite objects created in a thread can only be used in that same thread."),
                            SQLITE_MISUSE, SQLITE_MISUSE);
    }
}

void Db::raise_error(int code) const
{
    // The text belongs to the latest call on the handle, so nothing else may run on it between the
    // failure and this line. The mask gives the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067,
    // becomes SQLITE_CONSTRAINT, 19.
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle_)), code & 0xff, code);
}

void Db::begin_if_needed(const QString& sql)
{
    // Autocommit is off while a transaction is open, so a second write joins the first and both
    // wait for the same commit.
    if (sqlite3_get_autocommit(handle_) && is_data_changing(sql)) {
        const int rc = sqlite3_exec(handle_, "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) raise_error(rc);
    }
}

void Db::run(const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>* step,
             int* changed)
{
    const std::lock_guard guard_handle(mutex_);
    check_usable();
    ConnectionLock lock(handle_);
    const QByteArray text = sql.toUtf8();
    // Declared after the lock, so the statement is finalized while the mutex is still held.
    StatementGuard guard;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(handle_, text.constData(), static_cast<int>(text.size()), &guard.stmt, &tail);
    if (rc != SQLITE_OK) raise_error(rc);
    if (!guard.stmt) return;  // only blanks or comments
    // prepare compiles only the first statement and points `tail` behind it; a second one would
    // otherwise be dropped without a word.
    if (tail && !holds_no_statement(QString::fromUtf8(tail))) {
        throw DatabaseError(QStringLiteral("You can only execute one statement at a time."));
    }

    bind_parameters(guard.stmt, params);

    // Placed after preparing and binding, so a statement that does not compile or has the wrong
    // values opens no transaction.
    begin_if_needed(sql);

    // Steps to the end even without a callback, because a statement takes full effect only once it
    // has run through.
    while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {
        if (step) (*step)(guard.stmt);
    }
    // A transaction begun above is not rolled back here; ending it is left to the caller.
    if (rc != SQLITE_DONE) raise_error(rc);
    // SQLite keeps this count from the latest INSERT, UPDATE or DELETE, so it means something only
    // after such a statement.
    if (changed) *changed = sqlite3_changes(handle_);
}

QList<Row> Db::rows(const QString& sql, const QVariantList& params)
{
    QList<Row> result;
    std::shared_ptr<QStringList> columns;
    const std::function<void(sqlite3_stmt*)> collect = [&](sqlite3_stmt* stmt) {
        const int column_count = sqlite3_column_count(stmt);
        // The names are read once, at the first row; a result without rows never builds them.
        if (!columns) {
            columns = std::make_shared<QStringList>();
            for (int c = 0; c < column_count; ++c) columns->append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
        }
        QVariantList values;
        values.reserve(column_count);
        for (int c = 0; c < column_count; ++c) values.append(column_value(stmt, c));
        result.append(Row(columns, std::move(values)));
    };
    run(sql, params, &collect, nullptr);
    return result;
}

void Db::each_row(const QString& sql, const QVariantList& params, const std::function<void(const RowCursor&)>& visit)
{
    // The visitor runs while the locks are held and the statement stands on its row, so the cursor
    // must not be kept after the call. No Row is built, which saves memory on long reads.
    const std::function<void(sqlite3_stmt*)> pass = [&](sqlite3_stmt* stmt) { visit(RowCursor(stmt)); };
    run(sql, params, &pass, nullptr);
}

// SQLite converts what it finds: NULL reads as 0, and so does text that does not begin with a
// number.
qint64 RowCursor::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double RowCursor::real(int column) const { return sqlite3_column_double(stmt_, column); }

QString RowCursor::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // NULL reads as empty text; is_null tells the two apart.
    return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt_, column));
}

// To be asked before another method reads the same column, as SQLite leaves the type undefined
// after a conversion.
bool RowCursor::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::optional<std::string_view> RowCursor::text_bytes(int column) const
{
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The view points into SQLite's own memory and ends with the visit of this row; a visitor that
    // keeps the text must copy it.
    return std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Records Db::query(const QString& sql, const QVariantList& params)
{
    Records records;
    const QList<Row> found = rows(sql, params);
    records.reserve(found.size());
    for (const Row& row : found) records.append(row.to_record());
    return records;
}

std::optional<Record> Db::query_one(const QString& sql, const QVariantList& params)
{
    // All matching rows are read before the first is taken, so a query that can match many should
    // limit itself.
    const QList<Row> found = rows(sql, params);
    if (found.isEmpty()) return std::nullopt;
    return found.first().to_record();
}

QVariant Db::scalar(const QString& sql, const QVariantList& params)
{
    const QList<Row> found = rows(sql, params);
    // No row and a NULL value both give an invalid QVariant.
    if (found.isEmpty() || found.first().size() == 0) return {};
    return found.first().value(0);
}

int Db::execute(const QString& sql, const QVariantList& params)
{
    int changed = 0;
    run(sql, params, nullptr, &changed);
    return changed;
}

void Db::execute_script(const QString& sql)
{
    const std::lock_guard guard_handle(mutex_);
    // A script manages its own transactions, so what the caller left pending is made durable first.
    commit();
    // The check for an open handle and the right thread has already been made by commit().
    ConnectionLock lock(handle_);
    const QByteArray text = sql.toUtf8();
    const char* cursor = text.constData();
    while (cursor && *cursor) {
        StatementGuard guard;
        const char* tail = nullptr;
        // Each pass compiles one statement from the cursor on, up to the closing zero, and `tail`
        // becomes the start of the next.
        int rc = sqlite3_prepare_v2(handle_, cursor, -1, &guard.stmt, &tail);
        if (rc != SQLITE_OK) raise_error(rc);
        cursor = tail;
        // A comment or a lone ";" compiles to nothing; the cursor has already moved on, so the
        // loop still ends.
        if (!guard.stmt) continue;
        while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {
        }
        // Statements that ran before the failing one stay in effect unless the script opened a
        // transaction itself.
        if (rc != SQLITE_DONE) raise_error(rc);
    }
}

qint64 Db::last_insert_id() const
{
    const std::lock_guard lock(mutex_);
    check_usable();
    // Belongs to the connection, not to a statement, so it is to be read before another insert
    // runs.
    return sqlite3_last_insert_rowid(handle_);
}

QString Db::file_path() const
{
    const std::lock_guard lock(mutex_);
    // Shut for a restore, it still names the file it reopens on, so a load asked for meanwhile
    // waits at the gate instead of being dropped.
    if (!handle_) return QFileInfo(path_).absoluteFilePath();
    check_usable();
    const char* file = sqlite3_db_filename(handle_, "main");
    // A database in memory has no file, so the result can be empty.
    return file ? QString::fromUtf8(file) : QString();
}

bool Db::in_transaction() const
{
    const std::lock_guard lock(mutex_);
    check_usable();
    return !sqlite3_get_autocommit(handle_);
}

void Db::commit()
{
    const std::lock_guard lock(mutex_);
    check_usable();
    // COMMIT outside a transaction is an error in SQLite, so with nothing pending this returns
    // quietly.
    if (sqlite3_get_autocommit(handle_)) return;
    const int rc = sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
    // After SQLITE_BUSY the transaction is still open, so the commit can be tried again.
    if (rc != SQLITE_OK) raise_error(rc);
}

void Db::rollback()
{
    const std::lock_guard lock(mutex_);
    check_usable();
    // SQLite rolls back by itself after some errors, such as a full disk; a ROLLBACK then would
    // fail in turn.
    if (sqlite3_get_autocommit(handle_)) return;
    const int rc = sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise_error(rc);
}
