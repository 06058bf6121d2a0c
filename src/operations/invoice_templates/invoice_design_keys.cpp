#include "operations/invoice_templates/invoice_design_keys.h"

#include "operations/report_templates/template_styling.h"

namespace {

QString text_of(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString text_at(const Json& styling, const char* key)
{
    const auto found = styling.find(key);
    if (found == styling.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

}  // namespace

const QStringList& invoice_design_keys()
{
    static const QStringList keys =
        QStringLiteral(
            "primary_color text_color bg_color header_bg header_text_color header_mode table_header_bg "
            "table_border_color font_family font_size title_size margin_top margin_bottom margin_left margin_right "
            "show_header_img show_logo show_company show_title show_patient_info show_items_table show_totals "
            "show_signature show_terms show_footer_img table_header_text_color table_header_font_size "
            "table_header_padding table_header_height table_header_border_width table_header_border_style "
            "table_header_border_color table_header_pad_h table_header_pad_v table_header_margin_bottom table_row_bg "
            "table_alt_row_bg table_row_text_color table_row_font_size table_row_padding table_row_border_color "
            "table_row_height table_row_border_width table_row_border_style table_row_pad_h table_row_pad_v "
            "table_row_spacing table_col_border table_col1_width_pct table_col2_width_pct table_col3_width_pct "
            "table_col4_width_pct table_col1_align table_col2_align table_col3_align table_col4_align "
            "table_col_separator_width table_col_separator_style table_col_separator_color table_margin_top "
            "table_margin_right table_margin_bottom table_margin_left title_color title_alignment patient_layout "
            "patient_label_color patient_value_color patient_label_font_size patient_label_bold patient_bg "
            "patient_border_color patient_border_width patient_border_radius header_img_path header_img_width "
            "header_img_height header_img_alignment header_img_fit footer_img_path footer_img_width footer_img_height "
            "logo_path sig_path sig_width sig_height sig_opacity totals_bg totals_text_color totals_highlight_bg "
            "totals_border_color logo_alignment tax_type discount_type auto_round_off highlight_negative "
            "currency_symbol table_zebra header_font table_font letter_spacing auto_stamp watermark_text "
            "watermark_opacity section_order terms_title terms_text")
            .split(QLatin1Char(' '));
    return keys;
}

Json stored_invoice_design_of(const QVariantMap& settings)
{
    Json design = Json::object();
    for (const QString& key : invoice_design_keys()) {
        const auto found = settings.constFind(key);
        if (found != settings.constEnd()) design[key.toStdString()] = variant_to_json(found.value());
    }
    return design;
}

QVariantMap invoice_design_for_editing(const TemplateDesign& stored)
{
    Json styling = stored_styling(stored.styling);
    if (!stored.header_img_path.isEmpty()) styling["header_img_path"] = stored.header_img_path.toStdString();
    if (!stored.footer_img_path.isEmpty()) styling["footer_img_path"] = stored.footer_img_path.toStdString();
    if (text_at(styling, "card_logo_path").isEmpty() && !stored.feature_img_path.isEmpty())
        styling["card_logo_path"] = stored.feature_img_path.toStdString();
    return json_to_variant(styling).toMap();
}

QString invoice_card_picture_path(const Record& row)
{
    const QString feature = text_of(row.value(QStringLiteral("feature_img_path")));
    if (!feature.isEmpty()) return feature;
    const Json styling = readable_styling(row.value(QStringLiteral("styling")));
    for (const char* key : {"card_logo_path", "header_img_path"}) {
        const QString path = text_at(styling, key);
        if (!path.isEmpty()) return path;
    }
    return {};
}
