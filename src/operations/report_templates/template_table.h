#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "operations/report_templates/template_kind.h"

#include <QString>

#include <optional>

class Db;

// The repository calls of one kind's templates table, so that a library write is written once
// for both kinds.
struct TemplateTable {
    Records (*list)(Db& conn);
    std::optional<Record> (*get)(Db& conn, qint64 template_id);
    qint64 (*create)(Db& conn, const Json& data);
    bool (*update)(Db& conn, qint64 template_id, const Json& data);
    void (*set_default)(Db& conn, qint64 template_id);
    bool (*remove)(Db& conn, qint64 template_id);
    bool (*set_feature_image)(Db& conn, qint64 template_id, const QString& path);
};

const TemplateTable& template_table(TemplateKind kind);
