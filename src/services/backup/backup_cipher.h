#pragma once

#include <QByteArray>
#include <QString>

// The encrypted backup file: the 13 characters "CORVUN_ENC_V1" and a zero byte, 16 random bytes
// of IV, then AES-256-CBC with PKCS#7 padding of the whole ZIP archive. Nothing else: no length,
// checksum or tag.

inline constexpr int kBackupMagicBytes = 14;
inline constexpr int kBackupIvBytes = 16;

QByteArray backup_magic();

// The key of the backups made where the device identifier is `device_id`: the key label and the
// identifier as seed of the shared device key. Throws DataError.
QByteArray backup_key(const QString& device_id);

// True when the file at `path` begins with the magic.
bool has_backup_magic(const QString& path);

// Writes the encrypted form of `plain_path` to `encrypted_path`, through a temporary file that
// replaces it only when complete. Throws DataError, DiskFull when the disk has no room for it.
void encrypt_file(const QString& plain_path, const QString& encrypted_path, const QByteArray& key);

// What a key makes of a backup file, told from its first block alone (the format has no tag): the
// archive inside begins with a ZIP signature, so a key that decrypts the first block to one is
// this file's key, and a later failure means the file was damaged or cut short.
enum class BackupKeyFit {
    Fits,      // the first block opens to the start of a ZIP archive
    Other,     // the key is not this file's
    Unusable,  // no whole ciphertext block, or a length no backup has: damaged whatever the key
};
BackupKeyFit backup_key_fit(const QString& encrypted_path, const QByteArray& key);

// Writes the content that `encrypted_path` encrypts to `plain_path`, the same way; the two may
// be one path. Throws DataError when the file is no backup, is cut short, or the key does not
// fit its padding; DiskFull when the disk has no room for the result.
void decrypt_file(const QString& encrypted_path, const QString& plain_path, const QByteArray& key);
