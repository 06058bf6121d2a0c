/*
 * Builds the provider-dependent parts of an extraction request: the file's type, the prompt, the
 * URL path and the JSON body. extraction_path() and extraction_body() switch on the same provider
 * and must be called with the same one, since each endpoint accepts only its own body layout.
 * Gemini takes the model's name in the path, the others in the body.
 */
#include "services/ai/machine_report_request.h"

#include "data/json_text.h"

#include <QFileInfo>

QString machine_report_mime_type(const QString& file_path)
{
    // Judged by the name alone, from what follows the last dot: "scan.v2.PDF" gives "pdf". The
    // content is not looked at.
    const QString suffix = QFileInfo(file_path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (suffix == QLatin1String("pdf")) return QStringLiteral("application/pdf");
    return QStringLiteral("image/png");
}

// read_extracted_tests() checks no key names, so a key renamed in this text arrives renamed in the
// map that finished_success carries. The built-in mode sends the same prompt, which keeps both
// routes asking for one shape.
QString extraction_prompt()
{
    return QStringLiteral(
        "You are an expert medical data extractor. Extract the diagnostic test details from the provided lab "
        "machine report or PDF. Return ONLY a raw JSON object; do not wrap it in Markdown or code fences. "
        "The object must have the key \"tests\": an array with one object for each distinct test on the report "
        "(for example CBC, Widal, LFT). Each test object must have: \"test_name\" (the overall name of the test); "
        "\"category\" (the department in upper case, for example HEMATOLOGY, BIOCHEMISTRY, SEROLOGY, PATHOLOGY); "
        "\"report_type\", exactly one of \"reference_range\" (numeric tests such as CBC, LFT, KFT), \"pos_neg\" "
        "(qualitative tests such as HIV, HBsAg, Dengue, urine pregnancy), \"titration\" (dilution tests such as "
        "Widal) or \"descriptive\" (histopathology, biopsy and X-ray reports); and \"parameters\", an array of "
        "parameter objects. Each parameter object must have: \"parameter_name\"; \"reference_low\" (the whole "
        "normal range as printed, such as \"10-20\" or \"<5\", or an empty text when the report shows none); "
        "\"unit\"; and \"parameter_group\" (the section or heading the parameter stands under, such as "
        "\"WBC Differential\", or an empty text when it is ungrouped).");
}

QString extraction_path(AiProvider provider, const QString& model)
{
    switch (provider) {
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter: return QStringLiteral("/chat/completions");
    case AiProvider::Anthropic: return QStringLiteral("/messages");
    case AiProvider::Gemini: return gemini_model_path(model, QStringLiteral("generateContent"));
    }
    return {};
}

QByteArray extraction_body(AiProvider provider, const QString& model, const QString& mime_type,
                           const QByteArray& file_base64)
{
    const std::string prompt = extraction_prompt().toStdString();
    const std::string mime = mime_type.toStdString();
    // Has to be Base64 already: raw bytes would make dump() below throw on invalid UTF-8. Base64
    // adds a third, so a file at the size limit of 20971520 bytes becomes 27962028 characters.
    const std::string data = file_base64.toStdString();
    Json body;
    switch (provider) {
    case AiProvider::Gemini:
        // Json::array is spelled out because a plain brace list of pairs that each start with a
        // string would become an object instead of an array.
        body["contents"] = Json::array(
            {{{"parts", Json::array({{{"text", prompt}}, {{"inline_data", {{"mime_type", mime}, {"data", data}}}}})}}});
        // Asks for JSON as the output format in addition to the prompt's wording; the low
        // temperature keeps the answers to one report more alike.
        body["generationConfig"] = {{"temperature", 0.1}, {"responseMimeType", "application/json"}};
        break;
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter:
        // The file travels inside a data URL, for example "data:image/png;base64,...". PDFs do not
        // come this way, since begin() turns them away for providers other than Gemini.
        body["model"] = model.toStdString();
        body["messages"] = Json::array(
            {{{"role", "user"},
              {"content",
               Json::array({{{"type", "text"}, {"text", prompt}},
                            {{"type", "image_url"}, {"image_url", {{"url", "data:" + mime + ";base64," + data}}}}})}}});
        body["temperature"] = 0.1;
        break;
    case AiProvider::Anthropic:
        body["model"] = model.toStdString();
        // The Messages API requires this limit. An answer that reaches it is cut off, and JSON cut
        // in the middle then fails in read_extracted_tests() as not valid.
        body["max_tokens"] = 4096;
        body["messages"] = Json::array(
            {{{"role", "user"},
              {"content",
               Json::array({{{"type", "image"}, {"source", {{"type", "base64"}, {"media_type", mime}, {"data", data}}}},
                            {{"type", "text"}, {"text", prompt}}})}}});
        break;
    }
    return QByteArray::fromStdString(body.dump());
}
