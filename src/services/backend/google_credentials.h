#pragma once

#include <QMap>
#include <QString>

// The Google OAuth client credentials of the direct Google sign-in path.
struct GoogleCredentials {
    QString client_id;
    QString client_secret;  // never written to the log
};

// The settings of a development ".env" file: UTF-8 lines "key=value", split at the first "=",
// key and value trimmed, the value stripped of every quote character at its start and end;
// empty lines, lines starting with "#", lines without "=" and empty values are skipped; a later
// line replaces an earlier one. Empty when the file does not exist; a file that cannot be read
// logs a warning and yields what was read.
QMap<QString, QString> _load_env_file(const QString& env_path);

// GOOGLE_CLIENT_ID and GOOGLE_CLIENT_SECRET from the environment when both are set. Otherwise,
// outside the packaged executable only, from the first of webapp/backend/.env,
// webapp/backend/.env.local and .env under `project_root` that holds both; else both empty.
GoogleCredentials _get_google_credentials(const QString& project_root);

// The folder holding the source tree's "src" above the executable's folder, for a build run
// from its tree; empty when there is none.
QString source_tree_root();
