#pragma once

class HttpSession;

// The HTTP session every backend call of the running program goes through, made on first use
// with the program's certificate authorities and shut down with the application object.
HttpSession& program_http_session();
