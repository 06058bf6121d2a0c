#pragma once

#include "fakes/fake_vendor_backend.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/sent_form.h"

// The vendor's backend on loopback for one test of a template upload: configured, signed in,
// and answering 200 on the route `expected` names (any other request is answered 404).
struct UploadBackend {
    explicit UploadBackend(const ExpectedUpload& expected) : fixture(server.base_url())
    {
        server.accept_access("acc-1");
        server.guarded_route(expected.method, expected.path, LoopbackHttpServer::json(200, R"({"id": "c-99"})"));
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
    }

    FakeVendorBackend server;
    BackendFixture fixture;
};

Q_DECLARE_METATYPE(ExpectedUpload)
