#include "operations/sample_collectors/collector_store.h"

#include "core/errors.h"
#include "core/uploads.h"
#include "data/input_map.h"
#include "data/repositories/sample_collectors.h"
#include "data/transaction.h"
#include "operations/uploads/pending_copies.h"
#include "operations/uploads/picked_picture.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kUploadsKind = QStringLiteral("collectors");

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

// The form's text, nothing for an empty one.
std::optional<QString> text_of(const QVariantMap& data, const QString& key)
{
    const QString text = data.value(key).toString();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<qint64> number_of(const QVariantMap& data, const QString& key)
{
    const QVariant value = data.value(key);
    if (value.isNull()) return std::nullopt;
    return value.toLongLong();
}

DataError refused_image(const QString& what, const QString& file, const QString& reason)
{
    return DataError(QStringLiteral("Cannot save the %1 \"%2\". %3").arg(what, QDir::toNativeSeparators(file), reason));
}

// The path to store for a picked or stored image: a copy of a file outside the uploads folder,
// the path as it is for one inside, nothing for a path that names no file. A file inside is
// checked as a picked one is, so no caller stores there what the form would refuse.
std::optional<QString> image_to_store(const QString& path, const QString& prefix, const QString& what,
                                      PickedKind picked, PendingCopies& copies)
{
    if (path.isEmpty()) return std::nullopt;
    const QString source = resolve_stored_path(path);
    if (lies_in_uploads(path, kUploadsKind)) {
        if (const std::optional<QString> refusal = picture_refusal(source, kPictureLimitBytes, {}, picked))
            throw refused_image(what, source, *refusal);
        return path;
    }
    if (!QFileInfo(source).isFile()) return std::nullopt;
    try {
        return copies.copy_picture(source, kUploadsKind, prefix, kPictureLimitBytes, picked);
    } catch (const DataError& error) {
        throw refused_image(what, source, error.message());
    }
}

}  // namespace

std::optional<qint64> store_sample_collector(const Transaction& write, const QVariantMap& data,
                                             const QVariant& record_id, PendingCopies& copies)
{
    Db& conn = write.connection();
    const bool editing = is_record_id(record_id);
    if (editing && !get_sample_collector(conn, record_id.toLongLong())) return std::nullopt;

    const std::optional<QString> first_name = text_of(data, QStringLiteral("first_name"));
    const std::optional<QString> last_name = text_of(data, QStringLiteral("last_name"));
    const std::optional<qint64> age = number_of(data, QStringLiteral("age"));
    const std::optional<QString> gender = text_of(data, QStringLiteral("gender"));
    const std::optional<QString> address = text_of(data, QStringLiteral("address"));
    const std::optional<qint64> center_id = number_of(data, QStringLiteral("center_id"));
    const std::optional<QString> photo =
        image_to_store(data.value(QStringLiteral("photo_path")).toString(), QStringLiteral("photo"),
                       QStringLiteral("photo"), PickedKind::Picture, copies);
    // An ID card may be a scanned PDF.
    const std::optional<QString> id_card =
        image_to_store(data.value(QStringLiteral("id_card_path")).toString(), QStringLiteral("idcard"),
                       QStringLiteral("ID card"), PickedKind::PictureOrPdf, copies);

    qint64 id = 0;
    if (editing) {
        id = record_id.toLongLong();
        Record values{{QStringLiteral("first_name"), optional_param(first_name)},
                      {QStringLiteral("last_name"), optional_param(last_name)},
                      {QStringLiteral("age"), optional_param(age)},
                      {QStringLiteral("gender"), optional_param(gender)},
                      {QStringLiteral("address"), optional_param(address)},
                      {QStringLiteral("center_id"), optional_param(center_id)}};
        // Without an image from the form the stored one stays.
        if (photo) values.insert(QStringLiteral("photo_path"), *photo);
        if (id_card) values.insert(QStringLiteral("id_card_path"), *id_card);
        if (!update_sample_collector(write, id, values)) return std::nullopt;
    } else {
        id = create_sample_collector(write, first_name, last_name, age, gender, address, photo, id_card, center_id);
    }
    return id;
}
