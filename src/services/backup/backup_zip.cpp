/*
 * Writes and reads ZIP archives through libzip, turning the library's error codes into exceptions.
 * Writing is put off: adding a file records its source, name and attributes, and the bytes are
 * read and compressed at closing, so the source files must stay in place until then. Reading first
 * lists the members with their metadata, then streams one member at a time by the index kept from
 * that list. Each class owns a single libzip handle and releases it once, whether the work
 * succeeds or fails.
 */
#include "services/backup/backup_zip.h"

#include "core/errors.h"

#include <QFileInfo>

#include <zip.h>

#include <cerrno>

namespace {

constexpr quint32 kDeflateLevel = 6;
// Unix file modes as ZIP archivers store them in the upper half of the external attributes.
constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kRegularFile = 0100000;
constexpr quint32 kSymbolicLink = 0120000;
constexpr qint64 kReadChunk = 1 << 16;

QString open_error(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini() releases it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archive_error(zip_t* archive) { return QString::fromUtf8(zip_strerror(archive)); }

quint32 unix_mode(const QFileInfo& info)
{
    // Execute bits, and write bits for group and others, are not carried over. Owner read and
    // write with group read gives 0100640, which add_file() shifts to 0x81A00000.
    quint32 mode = kRegularFile;
    const QFile::Permissions p = info.permissions();
    if (p & QFile::ReadOwner) mode |= 0400;
    if (p & QFile::WriteOwner) mode |= 0200;
    if (p & QFile::ReadGroup) mode |= 0040;
    if (p & QFile::ReadOther) mode |= 0004;
    return mode;
}

}  // namespace

ZipWriter::ZipWriter(const QString& path)
{
    int code = 0;
    archive_ = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) throw DataError(QStringLiteral("Cannot create \"%1\": %2").arg(path, open_error(code)));
}

ZipWriter::~ZipWriter()
{
    if (archive_) zip_discard(archive_);
}

void ZipWriter::add_file(const QString& member, const QString& file_path)
{
    const auto fail = [&] {
        throw DataError(QStringLiteral("Cannot add \"%1\": %2").arg(file_path, archive_error(archive_)));
    };
    zip_source_t* source = zip_source_file(archive_, file_path.toUtf8().constData(), 0, 0);
    if (!source) fail();
    const zip_int64_t index = zip_file_add(archive_, member.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add() takes over the source only when it succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        fail();
    }
    const QFileInfo info(file_path);
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive_, entry, ZIP_CM_DEFLATE, kDeflateLevel) != 0
        || zip_file_set_mtime(archive_, entry, info.lastModified().toSecsSinceEpoch(), 0) != 0
        || zip_file_set_external_attributes(archive_, entry, 0, ZIP_OPSYS_UNIX, unix_mode(info) << 16) != 0) {
        fail();
    }
}

void ZipWriter::close()
{
    if (zip_close(archive_) != 0) {
        // The reason and the error code are read before zip_discard() frees the archive they
        // belong to. A failed zip_close() leaves the handle open, so it is discarded here, and the
        // null keeps the destructor from doing it again.
        const QString reason = archive_error(archive_);
        zip_error_t* error = zip_get_error(archive_);
        const bool full = zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) == ENOSPC;
        zip_discard(archive_);
        archive_ = nullptr;
        if (full) throw DiskFull(QStringLiteral("Cannot write the archive: ") + reason);
        throw DataError(QStringLiteral("Cannot write the archive: ") + reason);
    }
    archive_ = nullptr;
}

ZipReader::ZipReader(const QString& path)
{
    int code = 0;
    archive_ = zip_open(path.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) throw DataError(QStringLiteral("Not a ZIP archive: ") + open_error(code));
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive_, index, 0, &stat) != 0) {
            const QString reason = archive_error(archive_);
            // The destructor does not run when a constructor throws, so the handle is released
            // here.
            zip_discard(archive_);
            throw DataError(QStringLiteral("Not a ZIP archive: ") + reason);
        }
        ZipMember member;
        member.index = index;
        member.name = QString::fromUtf8(stat.name);
        // Zero also stands for a size the archive does not give.
        member.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        if (stat.valid & ZIP_STAT_MTIME) member.modified = QDateTime::fromSecsSinceEpoch(stat.mtime);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            // For attributes 0xA1FF0000 the upper half is 0120777, and the mask leaves 0120000, a
            // link.
            member.is_link = ((attributes >> 16) & kTypeMask) == kSymbolicLink;
        }
        members_.append(member);
    }
}

ZipReader::~ZipReader() { zip_discard(archive_); }

void ZipReader::read(const ZipMember& member, const std::function<void(const char*, qint64)>& sink) const
{
    zip_file_t* file = zip_fopen_index(archive_, member.index, 0);
    if (!file) throw DataError(QStringLiteral("Cannot read \"%1\": %2").arg(member.name, archive_error(archive_)));
    const auto fail = [&] {
        const QString reason = QString::fromUtf8(zip_file_strerror(file));
        zip_fclose(file);
        throw DataError(QStringLiteral("Cannot read \"%1\": %2").arg(member.name, reason));
    };
    QByteArray buffer(kReadChunk, '\0');
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (got < 0) fail();
        if (got == 0) break;
        try {
            sink(buffer.constData(), got);
        } catch (...) {
            // An exception from the sink passes on unchanged once the member is closed.
            zip_fclose(file);
            throw;
        }
    }
    // Closing reports a damage found at the end of the member.
    const int closed = zip_fclose(file);
    if (closed != 0) {
        throw DataError(QStringLiteral("Cannot read \"%1\": %2").arg(member.name, open_error(closed)));
    }
}

bool is_zip_file(const QString& path)
{
    // Member contents are not unpacked here, so an archive with a damaged member can still give
    // true. A file that cannot be opened gives false.
    try {
        ZipReader reader(path);
        return true;
    } catch (const DataError&) {
        return false;
    }
}
