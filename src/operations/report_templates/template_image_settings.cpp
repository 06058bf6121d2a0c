/*
 * Writes the image settings dialog's choices into a template's row. apply_image_settings() reads
 * the row, lets the merge function for the template's kind change the parsed styling, and writes
 * the row back on the caller's transaction. New pictures are copied through PendingCopies along
 * the way, before the row is updated, so a later failure can leave copies that no row names.
 * Header and footer paths are stored twice, in the styling and in their own columns, and the two
 * must agree.
 */
#include "operations/report_templates/template_image_settings.h"

#include "data/json_text.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/report_templates/template_styling.h"
#include "operations/report_templates/template_table.h"
#include "operations/uploads/pending_copies.h"
#include "operations/uploads/picked_picture.h"

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// The picture as it is to be stored: a new pick becomes a copy in the uploads folder, a path the
// template already names (in its column or its styling) stays as it is.
QString stored_picture(PendingCopies& copies, const QString& picked, const QStringList& known, const QString& prefix)
{
    // Keeps a repeated save from copying a copy: a path the template already names comes back
    // unchanged. An empty pick means no picture and is stored as empty.
    if (picked.isEmpty() || known.contains(picked)) return picked;
    return copies.copy_picture(picked, QStringLiteral("templates"), prefix, kPictureLimitBytes);
}

QString stored_text(const Json& styling, const char* key)
{
    const auto found = styling.find(key);
    // A value that is not text counts as no path; get<std::string>() would throw on it.
    if (found == styling.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

void merge_flags(Json& styling, const char* group, const QList<QPair<QString, bool>>& flags)
{
    // Leaves before operator[] below, which would add an empty group to the styling.
    if (flags.isEmpty()) return;
    Json& section = styling[group];
    // A group that was missing arrives here as null. One that is already an object keeps the keys
    // the flags do not name.
    if (!section.is_object()) section = Json::object();
    for (const auto& [key, shown] : flags) section[key.toStdString()] = shown;
}

// The two pictures stored by their column, as the template's row then holds them.
struct BandPictures {
    QString header;
    QString footer;
};

BandPictures merge_report_settings(Json& styling, const Record& stored, const ImageSettingsResult& settings,
                                   PendingCopies& copies)
{
    // The column and the styling may name different files, and either counts as known. This must
    // run before the new path is set below, as styling_image_path reads the old one.
    const QString header = stored_picture(
        copies, settings.header_img_path,
        {stored.value(QStringLiteral("header_img_path")).toString(), styling_image_path(styling, "header")},
        QStringLiteral("header"));
    const QString footer = stored_picture(
        copies, settings.footer_img_path,
        {stored.value(QStringLiteral("footer_img_path")).toString(), styling_image_path(styling, "footer")},
        QStringLiteral("footer"));
    set_styling_image_value(styling, "header", "path", utf8(header));
    set_styling_image_value(styling, "header", "height", settings.header_height);
    set_styling_image_value(styling, "header", "width", settings.header_width);
    set_styling_image_value(styling, "footer", "path", utf8(footer));
    set_styling_image_value(styling, "footer", "height", settings.footer_height);
    set_styling_image_value(styling, "footer", "width", settings.footer_width);
    merge_flags(styling, "patient", settings.patient_fields);
    merge_flags(styling, "pathologist", settings.pathologist_fields);
    return {header, footer};
}

// Follows the same steps as for a report, but an invoice's styling holds its picture keys flat at
// the top level instead of in nested groups.
BandPictures merge_invoice_settings(Json& styling, const Record& stored, const ImageSettingsResult& settings,
                                    PendingCopies& copies)
{
    const QString header = stored_picture(
        copies, settings.header_img_path,
        {stored.value(QStringLiteral("header_img_path")).toString(), stored_text(styling, "header_img_path")},
        QStringLiteral("invoice_header"));
    const QString footer = stored_picture(
        copies, settings.footer_img_path,
        {stored.value(QStringLiteral("footer_img_path")).toString(), stored_text(styling, "footer_img_path")},
        QStringLiteral("invoice_footer"));
    // The signature's path is looked up and stored in the styling alone, so it is absent from the
    // returned pair.
    const QString signature =
        stored_picture(copies, settings.sig_path, {stored_text(styling, "sig_path")}, QStringLiteral("invoice_sig"));
    styling["header_img_path"] = utf8(header);
    styling["header_img_height"] = settings.header_height;
    styling["header_img_width"] = settings.header_width;
    styling["footer_img_path"] = utf8(footer);
    styling["footer_img_height"] = settings.footer_height;
    styling["footer_img_width"] = settings.footer_width;
    styling["sig_path"] = utf8(signature);
    styling["sig_height"] = settings.sig_height;
    styling["sig_width"] = settings.sig_width;
    // Only a picture that is present switches the header to image mode; with none, the mode and
    // flag stay as stored, so a text header is left alone.
    if (!header.isEmpty()) {
        styling["header_mode"] = "image";
        styling["show_header_img"] = true;
    }
    if (!footer.isEmpty()) styling["show_footer_img"] = true;
    if (!signature.isEmpty()) styling["show_signature"] = true;
    return {header, footer};
}

}  // namespace

bool apply_image_settings(TemplateKind kind, const Transaction& write, qint64 template_id,
                          const ImageSettingsResult& settings, PendingCopies& copies)
{
    const TemplateTable& table = template_table(kind);
    const std::optional<Record> stored = table.get(write.connection(), template_id);
    if (!stored) return false;
    // Parsed before any picture is copied, so unreadable styling throws while there is still no
    // copy to discard.
    Json styling = stored_styling(stored->value(QStringLiteral("styling")));
    const BandPictures pictures = kind == TemplateKind::report
                                      ? merge_report_settings(styling, *stored, settings, copies)
                                      : merge_invoice_settings(styling, *stored, settings, copies);
    // The update is given the unchanged columns too, so name, card picture and default mark are
    // read back from the stored row. The styling is moved into this object and must not be used
    // afterwards.
    const Json row{
        {"name", utf8(stored->value(QStringLiteral("name")).toString())},
        {"header_img_path", utf8(pictures.header)},
        {"footer_img_path", utf8(pictures.footer)},
        {"feature_img_path", utf8(stored->value(QStringLiteral("feature_img_path")).toString())},
        {"styling", std::move(styling)},
        {"is_default", is_truthy(stored->value(QStringLiteral("is_default")))},
    };
    return table.update(write.connection(), template_id, row);
}
