#pragma once

#include <QByteArray>
#include <QString>

// The data folder holds the laboratory's records and the sealed Drive tokens, whose key any local
// account can derive: its folders and files are the owner's alone.

// Creates `path` with its parents and takes every right of group and others off it. Throws
// DataError when it cannot be made.
void make_private_dir(const QString& path);

// Takes every right of group and others off an existing file or folder; nothing for a missing
// one. Never throws: a mode that cannot be changed leaves the file as it was.
void keep_private(const QString& path);

// Writes `bytes` to `path` in one step (a failed write leaves any earlier file whole), readable
// by its owner alone. Returns the reason it failed, or an empty text.
QString write_private_file(const QString& path, const QByteArray& bytes);
