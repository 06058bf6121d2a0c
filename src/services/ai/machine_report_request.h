#pragma once

#include "services/ai/ai_providers.h"

#include <QByteArray>
#include <QString>

// The request that asks a provider to read a machine's printed report.

inline constexpr qint64 kMaxMachineReportBytes = 20LL * 1024 * 1024;

// "image/jpeg" for .jpg/.jpeg, "application/pdf" for .pdf, "image/png" otherwise (any case).
QString machine_report_mime_type(const QString& file_path);

QString extraction_prompt();
QString extraction_path(AiProvider provider, const QString& model);
QByteArray extraction_body(AiProvider provider, const QString& model, const QString& mime_type,
                           const QByteArray& file_base64);
