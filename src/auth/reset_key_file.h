#pragma once

#include <QString>

// The reset-key file offered at first registration: a JSON object (indent 4, ASCII only) with
// username, reset_key, machine_id and instructions, lines ending as the platform's text files do.
// The device identifier also keys the encryption of backups and tokens, so the file carries
// only a one-way fingerprint of it under machine_id.
QString reset_key_file_text(const QString& username, const QString& reset_key, const QString& machine_id);

// Lower-case hexadecimal SHA-256 of the device identifier under a fixed label.
QString machine_id_fingerprint(const QString& machine_id);

inline const QString kResetKeyFileInstructions = QStringLiteral(
    "Use this key in the 'Forgot Password' dialog to reset your password. You can also upload this file directly.");
