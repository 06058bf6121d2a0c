/*
 * Hands one connection to each service. The LocalDatabase form fetches it first and then
 * delegates, so a throw there comes before any service is built.
 */
#include "operations/common/services.h"

#include "data/local_db.h"

Services::Services(Db& db)
    : patients(db),
      samples(db),
      reports(db),
      receipts(db),
      advances(db),
      test_categories(db),
      doctors(db),
      clinics(db),
      pathologists(db),
      collection_centers(db),
      sample_collectors(db),
      diagnostic_tests(db),
      templates(db),
      settings(db),
      users(db),
      dashboard(db)
{}

Services::Services(LocalDatabase& database) : Services(database.get_connection()) {}
