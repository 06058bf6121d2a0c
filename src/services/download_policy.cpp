/*
 * Judges a URL by its parsed parts; "HTTPS" in capitals passes too.
 */
#include "services/download_policy.h"

bool https_only(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty() && url.userInfo().isEmpty();
}
