/*
 * Builds the program's session, request client and sign-in service as function-local statics, so
 * each is made on first use, and the client and the service share the one session.
 */
#include "services/backend/program_backend.h"

#include "services/backend/api_client.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"

#include <QCoreApplication>

namespace {

// A plain function because qAddPostRoutine takes a pointer to a function without arguments.
void shut_down_program_session() { program_http_session().shut_down(); }

}  // namespace

HttpSession& program_http_session()
{
    static HttpSession session = [] {
        // Its thread must end while the application object still exists.
        qAddPostRoutine(shut_down_program_session);
        return HttpSession(program_tls_configuration());
    }();
    return session;
}

APIClient& APIClient::instance()
{
    // The sign-in service is looked up when the function is called, not while the client is being
    // constructed.
    static APIClient client(program_http_session(), []() -> TokenRenewal& { return GoogleSignInService::instance(); });
    return client;
}

GoogleSignInService& GoogleSignInService::instance()
{
    static GoogleSignInService service([] {
        Options options;
        options.session = &program_http_session();
        options.credentials = _get_google_credentials(source_tree_root());
        return options;
    }());
    return service;
}
