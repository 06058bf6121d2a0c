/*
 * Fetches the account's templates from the backend and merges them into the local report and
 * invoice tables. sync_all checks the reply, sorts the templates by type and opens a connection;
 * merge then goes over them twice, first downloading the pictures it will need, then writing rows
 * inside one Transaction. The passes share two records: `planned`, the templates chosen for
 * writing, and `fetched`, the download results. A failed reply or merge comes back as text in the
 * result's errors. The working state sits in a Core behind a shared_ptr, which a background run
 * holds for itself.
 */
#include "services/templates/template_sync_service.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/json_text.h"
#include "data/per_call_connection.h"
#include "data/repositories/cloud_templates.h"
#include "data/transaction.h"
#include "services/backend/api_client.h"
#include "services/backend/program_backend.h"
#include "services/templates/thumbnail_downloader.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <mutex>
#include <thread>

namespace {

Logger sync_log() { return get_logger(QStringLiteral("src.services.template_sync_service")); }

// Two runs never merge into the same tables at once, whichever object started them.
std::mutex& merge_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// The styling keys in which merged_styling lets a local value win over the server's. A key not
// listed here follows the server on a rewrite, apart from what the two image columns fill in.
const QStringList kBrandingKeys{QStringLiteral("company_name"),
                                QStringLiteral("company_tagline"),
                                QStringLiteral("company_address"),
                                QStringLiteral("show_company"),
                                QStringLiteral("logo_path"),
                                QStringLiteral("show_logo"),
                                QStringLiteral("logo_alignment"),
                                QStringLiteral("header_mode"),
                                QStringLiteral("header_img_path"),
                                QStringLiteral("show_header_img"),
                                QStringLiteral("header_img_width"),
                                QStringLiteral("header_img_height"),
                                QStringLiteral("header_img_alignment"),
                                QStringLiteral("header_img_fit"),
                                QStringLiteral("footer_img_path"),
                                QStringLiteral("show_footer_img"),
                                QStringLiteral("footer_img_width"),
                                QStringLiteral("footer_img_height"),
                                QStringLiteral("sig_path"),
                                QStringLiteral("show_signature"),
                                QStringLiteral("sig_width"),
                                QStringLiteral("sig_height"),
                                QStringLiteral("sig_opacity")};

QString text_of(const Json& value)
{
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return json_dumps(value, false);
}

// A map, or the map a JSON text spells; {} for anything else, unreadable text included.
Json styling_map(const Json& value)
{
    if (value.is_object()) return value;
    if (!value.is_string()) return Json::object();
    const std::string text = value.get<std::string>();
    // With exceptions turned off, unreadable text gives a discarded value, which is no object and
    // so ends as {}.
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

// The fields of one listed template the merge needs; a template it cannot place fails the run.
struct Listed {
    QString cloud_id;
    qint64 version = 1;
    QString name;
    bool is_default = false;
    Json settings;
    QString thumbnail;
};

// Ids are compared as text, so the integer 42 becomes "42". A missing version counts as 1, but one
// that is present and no integer, null included, throws; a missing or mistyped name merely falls
// back to a fixed one. Since merge calls this in its first pass, a malformed template ends the run
// before the write scope opens.
Listed listed_of(const Json& item)
{
    if (!item.is_object() || !item.contains("id")) throw DataError(QStringLiteral("A cloud template has no id."));
    Listed listed;
    const Json& id = item["id"];
    if (id.is_string()) {
        listed.cloud_id = QString::fromStdString(id.get<std::string>());
    } else if (id.is_number_integer()) {
        listed.cloud_id = QString::number(id.get<qint64>());
    } else {
        throw DataError(QStringLiteral("A cloud template's id is neither a number nor a text."));
    }
    const auto version = item.find("version");
    if (version != item.end()) {
        if (!version->is_number_integer())
            throw DataError(QStringLiteral("Cloud template %1 has a version that is no integer.").arg(listed.cloud_id));
        listed.version = version->get<qint64>();
    }
    const auto name = item.find("name");
    listed.name = name != item.end() && name->is_string() ? QString::fromStdString(name->get<std::string>())
                                                          : QStringLiteral("Cloud Template");
    listed.is_default = item.contains("is_default") && json_truthy(item["is_default"]);
    listed.settings = item.contains("settings_json") ? item["settings_json"] : Json::object();
    const auto thumbnail = item.find("thumbnail");
    if (thumbnail != item.end() && thumbnail->is_string())
        listed.thumbnail = QString::fromStdString(thumbnail->get<std::string>());
    return listed;
}

// Throws instead of skipping, so one untyped template fails the whole run. A type other than
// "report" or "invoice" passes here but is selected for neither table.
QString type_of(const Json& item)
{
    if (!item.is_object() || !item.contains("template_type") || !item["template_type"].is_string())
        throw DataError(QStringLiteral("A cloud template has no template_type."));
    return QString::fromStdString(item["template_type"].get<std::string>());
}

bool has_thumbnail(const CloudTemplateRow& row)
{
    return !row.feature_img_path.isEmpty() && QFileInfo(row.feature_img_path).isFile();
}

// Whether a listed template will be written: new, newer, or its thumbnail file gone.
bool needs_write(const CloudTemplateRow* row, qint64 version)
{
    // A stored version of 3 against a listed 3 needs no write while the picture exists; a listed 4
    // does. A stored version that is no number reads as 0 and so counts as older than version 1.
    // The null test must come first, as the other two read the row.
    return !row || row->cloud_version.toLongLong() < version || !has_thumbnail(*row);
}

QHash<QString, CloudTemplateRow> index_by_cloud_id(const QList<CloudTemplateRow>& rows)
{
    QHash<QString, CloudTemplateRow> index;
    for (const CloudTemplateRow& row : rows) index.insert(row.cloud_id, row);
    return index;
}

// The styling of a rewrite: the server's, with the laboratory's truthy branding values and its
// header and footer image columns laid over it.
Json merged_styling(const Json& server, const CloudTemplateRow& row)
{
    const Json local = row.styling.isNull() ? Json::object() : styling_map(Json(row.styling.toString().toStdString()));
    Json merged = server;
    for (const QString& key : kBrandingKeys) {
        const std::string name = key.toStdString();
        // A local show_logo of false does not count as a choice here: the server's value stays. A
        // local company_name with text in it replaces the server's.
        if (local.contains(name) && json_truthy(local[name])) merged[name] = local[name];
    }
    // Runs after the branding loop, so a column fills its key only where neither the server nor
    // the local styling gave a truthy value.
    const auto keep_column = [&merged](const char* key, const QString& column) {
        if (!column.isEmpty() && !(merged.contains(key) && json_truthy(merged[key])))
            merged[key] = column.toStdString();
    };
    keep_column("header_img_path", row.header_img_path);
    keep_column("footer_img_path", row.footer_img_path);
    return merged;
}

QString member_text(const Json& styling, const char* key)
{
    if (!styling.contains(key) || styling[key].is_null()) return {};
    return text_of(styling[key]);
}

// A new row has no local branding to keep, so the settings are stored as sent. Text goes in
// unchanged, without the check for an object that a rewrite makes through styling_map.
QString inserted_styling(const Json& settings)
{
    if (settings.is_object()) return json_dumps(settings, false);
    return text_of(settings);
}

}  // namespace

// What a run needs, kept apart from the service object so that a detached thread can own a share
// of it.
struct TemplateSyncService::Core {
    QString db_path;
    std::function<APIClient&()> api;
    std::shared_ptr<ThumbnailSource> thumbnails;
    Finished on_background_finished;

    TemplateSyncResult sync_all(const QString& template_type);
    void merge(Db& conn, const QList<QPair<TemplateTable, QList<Json>>>& selections, TemplateSyncResult& result);
    QString thumbnail(const Listed& listed, QHash<QString, QString>& fetched);
};

QString TemplateSyncService::Core::thumbnail(const Listed& listed, QHash<QString, QString>& fetched)
{
    // The key joins id and address, so a template listed with another address is fetched
    // separately. Failed downloads are remembered as empty text too; otherwise the second pass
    // would try them again while it holds the write lock.
    const QString key = listed.cloud_id + QLatin1Char('\n') + listed.thumbnail;
    const auto known = fetched.constFind(key);
    if (known != fetched.constEnd()) return *known;
    const QString path =
        listed.thumbnail.isEmpty() ? QString() : thumbnails->download_thumbnail(listed.thumbnail, listed.cloud_id);
    fetched.insert(key, path);
    return path;
}

void TemplateSyncService::Core::merge(Db& conn, const QList<QPair<TemplateTable, QList<Json>>>& selections,
                                      TemplateSyncResult& result)
{
    // The downloads come first, before the write lock is taken, so that the program's own writes
    // never wait on a slow picture server.
    QHash<QString, QString> fetched;
    // What the first pass chose to write: its download makes the picture present again.
    QSet<QString> planned;
    // The table is part of the key because a report and an invoice template may carry the same
    // cloud id.
    const auto plan_key = [](TemplateTable table, const QString& cloud_id) {
        return QString::number(static_cast<int>(table)) + QLatin1Char('\n') + cloud_id;
    };
    for (const auto& [table, templates] : selections) {
        QHash<QString, CloudTemplateRow> rows;
        try {
            rows = index_by_cloud_id(list_cloud_template_rows(conn, table));
        } catch (const DatabaseError&) {
            continue;  // reported below, inside the write scope
        }
        for (const Json& item : templates) {
            const Listed listed = listed_of(item);
            const auto row = rows.constFind(listed.cloud_id);
            if (needs_write(row == rows.constEnd() ? nullptr : &*row, listed.version)) {
                planned.insert(plan_key(table, listed.cloud_id));
                thumbnail(listed, fetched);
            }
        }
    }

    Transaction scope(conn);
    TemplateSyncResult counts;
    for (const auto& [table, templates] : selections) {
        QHash<QString, CloudTemplateRow> rows;
        try {
            // Read again inside the write scope, because rows may have changed while the pictures
            // were downloading.
            rows = index_by_cloud_id(list_cloud_template_rows(conn, table));
        } catch (const DatabaseError& error) {
            sync_log().warning(QStringLiteral("Error reading local cloud templates: ") + error.message());
            continue;
        }
        QSet<QString> listed_ids;
        for (const Json& item : templates) {
            const Listed listed = listed_of(item);
            // Must come before the skip below: a template that needs no write is still listed, and
            // without its id here the removal loop would deactivate its row.
            listed_ids.insert(listed.cloud_id);
            const auto found = rows.constFind(listed.cloud_id);
            const CloudTemplateRow* row = found == rows.constEnd() ? nullptr : &*found;
            // Take a row at version 3 whose picture was deleted, listed again at version 3. The
            // first pass may restore the file at the same path, after which needs_write says no;
            // `planned` still gets the row written. needs_write is asked as well, to catch rows
            // that changed between the passes.
            if (!planned.contains(plan_key(table, listed.cloud_id)) && !needs_write(row, listed.version)) continue;
            CloudTemplateValues values;
            values.cloud_id = listed.cloud_id;
            values.version = listed.version;
            values.name = listed.name;
            values.feature_img_path = thumbnail(listed, fetched);
            values.thumbnail_url = listed.thumbnail.isEmpty() ? QVariant() : QVariant(listed.thumbnail);
            qint64 row_id = 0;
            if (!row) {
                values.styling = inserted_styling(listed.settings);
                row_id = insert_cloud_template(scope, table, values);
                ++counts.new_count;
            } else {
                const Json styling = merged_styling(styling_map(listed.settings), *row);
                values.styling = json_dumps(styling, false);
                // The image columns are taken from the merged styling, so that they agree with the
                // JSON stored beside them.
                values.header_img_path = member_text(styling, "header_img_path");
                values.footer_img_path = member_text(styling, "footer_img_path");
                row_id = row->id;
                rewrite_cloud_template(scope, table, row_id, values);
                ++counts.updated;
            }
            if (listed.is_default) mark_default_if_none(scope, table, row_id);
        }
        // An up-to-date copy is passed over, and one missing from the list is deactivated, not
        // deleted. An empty list therefore deactivates each row in the index.
        for (const CloudTemplateRow& row : std::as_const(rows)) {
            if (listed_ids.contains(row.cloud_id)) continue;
            deactivate_template(scope, table, row.id);
            ++counts.removed;
        }
    }
    scope.complete();
    // Copied only after complete(), so a run that is rolled back reports zero counts beside its
    // error.
    result.new_count = counts.new_count;
    result.updated = counts.updated;
    result.removed = counts.removed;
}

TemplateSyncResult TemplateSyncService::Core::sync_all(const QString& template_type)
{
    TemplateSyncResult result;
    const BackendResult reply = api().sync_templates(template_type);
    if (!reply.ok) {
        const QString reason = reply.data.is_object() && reply.data.contains("error") && reply.data["error"].is_string()
                                   ? reply.error_text()
                                   : QStringLiteral("Unknown error");
        result.errors << QStringLiteral("API error: ") + reason;
        sync_log().debug(QStringLiteral("Template sync failed: ") + reason);
        return result;
    }
    if (!reply.data.is_object()) {
        const QString reason = QStringLiteral("the reply is not a JSON object");
        result.errors << QStringLiteral("Network error: ") + reason;
        sync_log().debug(QStringLiteral("Template sync failed: ") + reason);
        return result;
    }
    const Json templates = reply.data.contains("templates") ? reply.data["templates"] : Json::array();
    // Taken after the reply has arrived, so a slow backend does not hold up another run's merge.
    // The picture downloads do happen under it.
    const std::lock_guard lock(merge_mutex());
    try {
        if (!templates.is_array()) throw DataError(QStringLiteral("The reply's templates are not a list."));
        QList<QPair<TemplateTable, QList<Json>>> selections;
        for (const auto& [type, table] :
             {QPair<QString, TemplateTable>{QStringLiteral("report"), TemplateTable::Report},
              QPair<QString, TemplateTable>{QStringLiteral("invoice"), TemplateTable::Invoice}}) {
            // A table that was not asked for is left out altogether. Adding it with an empty list
            // would make merge deactivate its rows. With "report", the invoice table is thus never
            // touched.
            if (!template_type.isEmpty() && template_type != type) continue;
            QList<Json> selected;
            for (const Json& item : templates) {
                if (type_of(item) == type) selected.append(item);
            }
            selections.append({table, selected});
        }
        const std::unique_ptr<Db> conn = open_connection_to(db_path);
        merge(*conn, selections, result);
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        result.errors << QStringLiteral("Sync failed: ") + reason;
        sync_log().error(QStringLiteral("Template sync failed, nothing was changed: ") + reason);
        return result;
    }
    sync_log().info(QStringLiteral("Template sync complete: %1 new, %2 updated, %3 removed")
                        .arg(result.new_count)
                        .arg(result.updated)
                        .arg(result.removed));
    return result;
}

TemplateSyncService::TemplateSyncService(QString db_path, std::function<APIClient&()> api,
                                         std::shared_ptr<ThumbnailSource> thumbnails, Finished on_background_finished)
    : core_(std::make_shared<Core>(
        Core{std::move(db_path), std::move(api), std::move(thumbnails), std::move(on_background_finished)}))
{}

void TemplateSyncService::sync_in_background()
{
    // The lambda copies core_ and not `this`, which may be destroyed before the detached thread
    // ends. The catch is needed because an exception leaving a thread terminates the program, and
    // sync_all makes its backend request outside its own try block.
    std::thread([core = core_] {
        try {
            const TemplateSyncResult result = core->sync_all({});
            if (core->on_background_finished) core->on_background_finished(result);
        } catch (const std::exception& error) {
            sync_log().error(QStringLiteral("Template sync failed: ") + QString::fromUtf8(error.what()));
        }
    }).detach();
}

TemplateSyncResult TemplateSyncService::sync_all(const QString& template_type)
{
    return core_->sync_all(template_type);
}

std::unique_ptr<TemplateSync> program_template_sync(const QString& db_path)
{
    auto thumbnails = std::make_shared<ThumbnailDownloader>(program_http_session(), thumbnail_folder_beside(db_path));
    // The client is looked up through the lambda when a run starts, not while this object is being
    // built.
    return std::make_unique<TemplateSyncService>(
        db_path, []() -> APIClient& { return APIClient::instance(); }, std::move(thumbnails));
}
