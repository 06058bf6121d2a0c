/*
 * Encrypts and decrypts whole backup files in chunks, so memory use does not grow with their size.
 * An encrypted file is the magic, then the IV, then AES-256-CBC data, and the readers rely on that
 * order because they take the parts with successive reads. A key can be tried on the first block
 * alone before a full decryption. Output goes through QSaveFile, so an exception before the commit
 * leaves an existing target as it was.
 */
#include "services/backup/backup_cipher.h"

#include "core/disk_full.h"
#include "core/errors.h"
#include "services/backup/backup_key_label.h"
#include "services/device_key.h"

#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// 1,048,576 bytes, which also keeps each chunk within the int lengths that OpenSSL takes.
constexpr qint64 kChunk = 1 << 20;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext new_context()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw DataError(QStringLiteral("the cipher could not be set up"));
    return context;
}

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

void open_for_reading(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("cannot read \"%1\": %2").arg(file.fileName(), file.errorString()));
}

// The owner's alone: a backup holds the laboratory's records, and its key is no secret from
// another account of the computer.
void open_for_writing(QSaveFile& file)
{
    // The permissions are set before any content is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DataError(QStringLiteral("cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
}

// Reads the file's current error, so call it straight after the operation that failed. A full disk
// gets its own exception type, which lets a caller tell it from other failures.
[[noreturn]] void write_failed(const QSaveFile& file)
{
    const QString reason = QStringLiteral("cannot write \"%1\": %2").arg(file.fileName(), file.errorString());
    // Qt's word for a write the disk had no room for.
    if (file.error() == QFileDevice::ResourceError) throw DiskFull(reason);
    throw DataError(reason);
}

void write_all(QSaveFile& file, const unsigned char* data, int size)
{
    // A write cut short tells no reason; the next one says what stopped it (a full disk).
    for (qint64 done = 0; done < size;) {
        // If 60 of 100 bytes were taken, the next round offers the remaining 40 from offset 60.
        const qint64 wrote = file.write(reinterpret_cast<const char*>(data) + done, size - done);
        // Zero counts as a failure too, since the loop would otherwise make no progress and not
        // end.
        if (wrote <= 0) write_failed(file);
        done += wrote;
    }
}

void commit(QSaveFile& file)
{
    // Flushed first: a failed commit keeps no reason.
    if (!file.flush() || !file.commit()) write_failed(file);
}

// Runs the whole of `in` through the cipher into `out`.
void pass_through(EVP_CIPHER_CTX* context, QFile& in, QSaveFile& out, const char* what)
{
    // An update can return up to a block more than it was given, because the cipher holds back
    // bytes from the chunk before.
    QByteArray output(kChunk + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* target = reinterpret_cast<unsigned char*>(output.data());
    int produced = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // read() returns an empty array both at the end and on failure; only the error state tells
        // them apart.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw DataError(QStringLiteral("cannot read \"%1\": %2").arg(in.fileName(), in.errorString()));
        if (EVP_CipherUpdate(context, target, &produced, bytes(chunk), static_cast<int>(chunk.size())) != 1)
            throw DataError(QString::fromLatin1(what));
        write_all(out, target, produced);
    }
    // Encrypting, this yields the last, padded block. Decrypting, it checks the padding, so a
    // wrong key may show only here, after most of the output is written; the caller must not
    // commit before this function has returned.
    if (EVP_CipherFinal_ex(context, target, &produced) != 1) throw DataError(QString::fromLatin1(what));
    write_all(out, target, produced);
}

}  // namespace

// 13 characters and a closing zero byte, 14 bytes in all. Changing them makes existing backups
// unrecognisable.
QByteArray backup_magic() { return QByteArray("CORVUN_ENC_V1", 13) + '\0'; }

QByteArray backup_key(const QString& device_id) { return derive_device_key(backup_key_label() + device_id.toUtf8()); }

// Also false when the file cannot be opened or is shorter than the magic.
bool has_backup_magic(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(kBackupMagicBytes) == backup_magic();
}

// `key` must hold 32 bytes: AES-256 reads that many through the pointer, and no length is passed
// along.
void encrypt_file(const QString& plain_path, const QString& encrypted_path, const QByteArray& key)
{
    QByteArray iv(kBackupIvBytes, '\0');
    // A new IV per file, so encrypting the same backup twice gives different data.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kBackupIvBytes) != 1)
        throw DataError(QStringLiteral("the system's random source failed"));
    QFile in(plain_path);
    open_for_reading(in);
    QSaveFile out(encrypted_path);
    open_for_writing(out);
    // Written around the cipher, not through it, because decryption needs the IV before it can
    // start.
    const QByteArray header = backup_magic() + iv;
    write_all(out, bytes(header), static_cast<int>(header.size()));
    const CipherContext context = new_context();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1)
        throw DataError(QStringLiteral("the cipher could not be set up"));
    pass_through(context.get(), in, out, "the encryption failed");
    // Closed before the commit, which may put the output in the input's place.
    in.close();
    commit(out);
}

// Needs only the header and one block, since in CBC the first block depends on nothing but the key
// and the IV. Unusable means the file itself is at fault, whatever the key; Other means the block
// decrypted to something that does not start like a ZIP archive.
BackupKeyFit backup_key_fit(const QString& encrypted_path, const QByteArray& key)
{
    QFile in(encrypted_path);
    if (!in.open(QIODevice::ReadOnly) || in.read(kBackupMagicBytes) != backup_magic()) return BackupKeyFit::Unusable;
    // Has to be a whole number of 16-byte blocks: 40 bytes would leave 8 over and make the file
    // unusable.
    const qint64 cipher_bytes = in.size() - kBackupMagicBytes - kBackupIvBytes;
    const QByteArray iv = in.read(kBackupIvBytes);
    const QByteArray first = in.read(kBackupIvBytes);
    if (iv.size() != kBackupIvBytes || first.size() != kBackupIvBytes || cipher_bytes % kBackupIvBytes != 0)
        return BackupKeyFit::Unusable;
    const CipherContext context = new_context();
    QByteArray plain(kBackupIvBytes + EVP_MAX_BLOCK_LENGTH, '\0');
    int produced = 0;
    // Padding is switched off because OpenSSL otherwise holds back the last full block until the
    // final step, and `produced` would be 0 for this single block.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1
        || EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &produced, bytes(first),
                             kBackupIvBytes)
               != 1
        || produced != kBackupIvBytes)
        throw DataError(QStringLiteral("the cipher could not be set up"));
    // A local file header, an empty archive's end record, or a spanned archive's marker.
    for (const char* signature : {"PK\x03\x04", "PK\x05\x06", "PK\x07\x08"}) {
        // A wrong key gives bytes that look random, so matching one of these three four-byte
        // signatures by chance is about 3 in 4 billion.
        if (plain.startsWith(QByteArray(signature, 4))) return BackupKeyFit::Fits;
    }
    return BackupKeyFit::Other;
}

void decrypt_file(const QString& encrypted_path, const QString& plain_path, const QByteArray& key)
{
    QFile in(encrypted_path);
    open_for_reading(in);
    if (in.read(kBackupMagicBytes) != backup_magic()) throw DataError(QStringLiteral("not an encrypted backup file"));
    const QByteArray iv = in.read(kBackupIvBytes);
    // Even an empty plain file encrypts to one block of padding, so a file that ends after its IV
    // has lost data.
    if (iv.size() != kBackupIvBytes || in.atEnd()) throw DataError(QStringLiteral("the file is cut short"));
    // Checked before the output is opened, so a file of the wrong length is refused without
    // writing anything.
    if ((in.size() - kBackupMagicBytes - kBackupIvBytes) % kBackupIvBytes != 0)
        throw DataError(QStringLiteral("the encrypted data is not a whole number of blocks"));
    QSaveFile out(plain_path);
    open_for_writing(out);
    const CipherContext context = new_context();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1)
        throw DataError(QStringLiteral("the cipher could not be set up"));
    pass_through(context.get(), in, out, "bad decrypt (wrong key or damaged file)");
    // Closed first: the output may take the input's own name.
    in.close();
    commit(out);
}
