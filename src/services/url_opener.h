#pragma once

#include <QUrl>

// Opens an address in the user's default browser. The services ask for it through this
// interface only; the user-interface layer supplies the program's opener, tests record what
// was asked.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no browser could be asked to open it.
    virtual bool open_url(const QUrl& url) = 0;
};

// The opener of the running program: none until the user-interface layer registers one.
UrlOpener* program_url_opener();
// `opener` must live until it is replaced or the program ends.
void set_program_url_opener(UrlOpener* opener);
