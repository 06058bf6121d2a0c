/*
 * Keeps the program's opener in one atomic pointer it never owns.
 */
#include "services/url_opener.h"

#include <atomic>

namespace {
std::atomic<UrlOpener*> g_opener{nullptr};
}

UrlOpener* program_url_opener() { return g_opener.load(); }

void set_program_url_opener(UrlOpener* opener) { g_opener.store(opener); }
