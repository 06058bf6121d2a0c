#pragma once

#include "data/json_text.h"

#include <QString>

// Where the vendor's backend and web application are and how the program talks to them. The
// values are loaded once, before the first backend call, from the defaults laid over by the
// optional api_config.json in the CorvunV2 data folder; the program never writes that file.
//
// Precedence of each address: the file's member, then CORVUN_API_URL / CORVUN_FRONTEND_URL (an
// empty value counts as unset), then the built-in address, which is empty: the production
// addresses are given by configuration only. An address that is not https:// (http:// only to
// this computer) is refused, so the backend stays "not configured" rather than being reached
// in clear.
struct BackendSettings {
    Json config = Json::object();  // the defaults with every member of the file laid over them
    QString base_url;
    QString frontend_url;
    QString api_prefix = QStringLiteral("/api");
    double timeout_seconds = 15;
    QString hmac_secret;  // the key that signs the device identifier in the sign-in polls
    QString token_label;  // the 18-character label the token file's key is derived with
    // The vendor's Ed25519 release key (base64 of its DER form) that every update must be signed
    // with; empty by default, and while it is empty no update installs.
    QString update_public_key;
};

class BackendConfig {
public:
    // The label the token files of every shipped build are keyed with.
    static const QString kShippedTokenLabel;

    // The settings in force; the first call loads them.
    static BackendSettings current();
    static QString BASE_URL() { return current().base_url; }
    static QString FRONTEND_URL() { return current().frontend_url; }
    static QString API_PREFIX() { return current().api_prefix; }
    static double TIMEOUT() { return current().timeout_seconds; }
    // TIMEOUT in whole milliseconds, at least 1.
    static int timeout_ms();
    static QString HMAC_SECRET() { return current().hmac_secret; }
    static QString TOKEN_LABEL() { return current().token_label; }
    // False while no usable backend address is set: backend calls then answer "not configured".
    static bool is_configured() { return !BASE_URL().isEmpty(); }

    // BASE_URL + API_PREFIX + "/" + `endpoint` without its leading slashes; nothing else is
    // normalised (a closing slash of the base stays, the endpoint's query passes through).
    static QString get_api_url(const QString& endpoint);

    // Loads the settings again from the environment and the file. Writes no log line.
    static void reload();

    // <application-data folder>/CorvunV2/api_config.json; creates the folder when it can.
    static QString _get_config_path();
    static QString _get_default_base_url();
    static QString _get_default_frontend_url();
    // The packaged executable, unless CORVUN_DEV_MODE is exactly "1".
    static bool _is_production();
    // The defaults with the file laid over them. A missing, unreadable or invalid file leaves
    // the defaults, without a log line.
    static Json _load_config();
};

// The error text of every backend operation while no backend address is configured.
inline const QString kBackendNotConfigured =
    QStringLiteral("The Corvun server is not configured: set \"base_url\" in api_config.json.");
