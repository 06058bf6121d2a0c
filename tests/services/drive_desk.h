#pragma once

#include "fakes/fake_drive.h"
#include "fakes/fake_vendor_backend.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/drive/google_drive_service.h"
#include "support/backend_fixture.h"
#include "support/recording_opener.h"
#include "support/repo_database.h"

#include <memory>

// The Drive client of one test: the loopback backend and Drive, a configured backend, the
// program's database in a fresh data folder and a wall clock the test sets.
struct DriveDesk {
    static inline const QString kDevice = QStringLiteral("5e4d3c2b1a0f9e8d7c6b5a4938271605");

    DriveDesk() { make_service(); }

    // A new client over the same database, as a restart makes it.
    void make_service()
    {
        service.reset();
        GoogleDriveService::Options options;
        options.session = &session;
        options.device_id = [] { return kDevice; };
        options.opener = &browser;
        options.poll = {5, 60, 2000};
        options.endpoints = {drive.drive_api(), drive.upload_api(), drive.userinfo()};
        options.clock = [this] { return fixture.now.load(); };
        service = std::make_unique<GoogleDriveService>(options);
    }

    // Connects through two unready polls and a ready one with `ready`.
    ServiceResult connect(const QByteArray& ready = R"({"ready": true, "access_token": "drive-acc-1",)"
                                                    R"( "refresh_token": "drive-ref-1", "expires_in": 600,)"
                                                    R"( "email": "lab@corvun.test"})")
    {
        backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 2, ready);
        drive.accept_access("drive-acc-1");
        return service->connect();
    }

    FakeVendorBackend backend;
    FakeDrive drive;
    BackendFixture fixture{backend.base_url()};
    RepoDatabase db;
    HttpSession session{program_tls_configuration()};
    RecordingOpener browser;
    std::unique_ptr<GoogleDriveService> service;
};
