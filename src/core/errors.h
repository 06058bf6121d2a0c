#pragma once

#include <QString>
#include <stdexcept>

// A failure whose message is written for the person at the desk ("Sample ID 'X' already exists...").
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A failure reported by SQLite; the message is SQLite's own text.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int code = 1, int extended_code = 1)
        : std::runtime_error(message.toStdString()), code_(code), extended_code_(extended_code)
    {}
    QString message() const { return QString::fromStdString(what()); }
    // SQLite's primary result code (SQLITE_CONSTRAINT, SQLITE_BUSY, ...).
    int code() const { return code_; }
    int extended_code() const { return extended_code_; }

private:
    int code_;
    int extended_code_;
};
