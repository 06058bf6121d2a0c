#pragma once

#include "services/backend/api_client.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"

// One backend client of its own for a test: a session, a sign-in service that renews its
// tokens, and the APIClient over both. Header-only: the tests that use it link the services layer.
struct BackendClient {
    BackendClient()
        : service([this] {
              GoogleSignInService::Options options;
              options.session = &session;
              options.device_id = [] { return QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0"); };
              return options;
          }()),
          api(session, [this]() -> TokenRenewal& { return service; })
    {}

    HttpSession session{program_tls_configuration()};
    GoogleSignInService service;
    APIClient api;
};
