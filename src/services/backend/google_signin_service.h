#pragma once

#include "data/json_text.h"
#include "services/account_sign_in.h"
#include "services/backend/backend_result.h"
#include "services/backend/google_credentials.h"
#include "services/backend/token_file.h"
#include "services/backend/token_renewal.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class HttpSession;
class UrlOpener;

// The web sign-in's polling rhythm.
struct PollTiming {
    int interval_ms = 3000;  // waited before each attempt
    int attempts = 60;
    int request_timeout_ms = 8000;  // for connecting and for reading
};

struct SignInResult {
    bool ok = false;
    QString message;  // "signed_in:" + e-mail on success, else the reason
};

// The process-wide keeper of the account's backend tokens: it restores them from the token file
// when it is made (refreshing an expired access token), keeps them fresh with its one refresh
// routine, hands them to the TokenStore every backend call reads, signs the account in through
// the vendor's web application and signs it out. Its token fields, the token store and the
// token file change together under one lock, so concurrent refreshes happen once and a rotated
// refresh token is never lost. No operation throws; none logs a token, the device identifier,
// the poll signature or the client secret. Every operation may block on the network, so none
// belongs on the user-interface thread.
class GoogleSignInService final : public AccountSignIn, public TokenRenewal {
public:
    // How long a newly received access token is taken to be valid, in seconds.
    static constexpr double kAccessLifetime = 3500;

    // Google's OAuth 2.0 endpoints and the scopes a desktop sign-in asks for.
    static inline const QString GOOGLE_AUTH_URL = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    static inline const QString GOOGLE_TOKEN_URL = QStringLiteral("https://oauth2.googleapis.com/token");
    static inline const QStringList SIGNIN_SCOPES{QStringLiteral("openid"), QStringLiteral("profile"),
                                                  QStringLiteral("email")};

    struct Options {
        HttpSession* session = nullptr;      // required
        std::function<QString()> device_id;  // the device identifier; current_machine_id() when empty
        UrlOpener* opener = nullptr;         // the browser; the program's registered opener when none
        PollTiming poll;
        QString google_token_url = GOOGLE_TOKEN_URL;
        GoogleCredentials credentials;
    };

    // The service of the running program, made on first use: the program's HTTP session, the
    // credentials read once per process.
    static GoogleSignInService& instance();

    // Restores the stored tokens (see the class comment); a token folder that cannot be made
    // leaves the service signed out, with a log line.
    explicit GoogleSignInService(Options options);

    // --- token lifecycle ---

    // False without an account; true while the access token is valid; else one refresh.
    bool is_authenticated() override;
    // Hands a valid pair to the token store, refreshing first when the access token expired.
    void inject_jwt_into_api_client() override;
    bool has_jwt_tokens() const;
    // Keeps a pair obtained elsewhere (in the fields and the file, not yet in the token store);
    // a non-empty `user_info` replaces the stored one.
    void set_jwt_tokens(const QString& access, const QString& refresh, const Json& user_info = Json());
    // The stored user information: an object, or null when none is known.
    Json get_user_info() const;
    QString get_email() const;
    // Clears the fields, deletes the token file and empties the token store; the backend is not told.
    void sign_out();
    // One call to the refresh endpoint (3 s to connect, 10 s to read); true when new tokens are kept.
    bool _refresh_jwt();

    // --- the one refresh routine of the request layer ---

    bool renew_rejected(const QString& rejected_access, HttpAbort* abort) override;
    void adopt_tokens(const QString& access, const QString& refresh) override;

    // --- web sign-in ---

    // Opens the web application's desktop sign-in page and polls the backend until the sign-in
    // there has finished, it is cancelled or the attempts run out. Blocks the calling thread;
    // `status_callback` hears "waiting_browser" and "tokens_received" on it.
    SignInResult sign_in(const std::function<void(const QString&)>& status_callback = {});
    // From any thread: the running sign-in returns "Sign-In cancelled." at its next check.
    void cancel_sign_in();

    // --- direct Google sign-in path (no screen calls it) ---

    // The Google authorisation code for Google's token reply; failure texts as the data's "error".
    BackendResult _exchange_code(const QString& code, const QString& redirect_uri);
    // A Google access token for the backend's reply of "/auth/google/"; nothing is stored.
    BackendResult _get_jwt_from_backend(const QString& google_access_token);

private:
    bool access_valid() const;
    bool refresh_locked(HttpAbort* abort);
    void _load_tokens();
    void _save_tokens();
    void after_loading();
    bool wait_for_next_poll();
    QString masked(QString text) const;

    Options options_;
    TokenKeySource key_source_;

    mutable std::mutex mutex_;  // guards the fields below, the token store's writes and the file
    QString jwt_access_;
    QString jwt_refresh_;
    double jwt_expires_at_ = 0;
    Json user_info_;  // null when none
    bool connected_ = false;

    std::atomic<bool> cancel_flag_{false};
    std::mutex wait_mutex_;
    std::condition_variable cancel_changed_;
    QString masked_device_id_;  // the identifier of the running sign-in, kept out of its log lines
    QString masked_signature_;
};
