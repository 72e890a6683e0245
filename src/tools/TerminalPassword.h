#pragma once
// The tools' passwords: asked for on the terminal without echo, never taken from the command
// line, never printed or written anywhere.
#include <QString>

namespace tools {

// Reads one line from the terminal (/dev/tty, whatever standard input is) without echo, after
// writing `prompt` there. False when the program has no terminal.
bool readFromTerminal(const char *prompt, QString &line);

// A password being set (a new user's): from the terminal without echo when standard input is
// one, else a line of standard input (a script pipes it in).
QString readPassword(const char *prompt);

// The password to open `store` with: empty for a database file, and for a PostgreSQL server
// that needs none from us (it trusts the user, or libpq finds one in ~/.pgpass or PGPASSWORD);
// else asked for on the terminal. Throws DbError 18456 when the server wants a password and
// there is no terminal to ask on.
QString storePassword(const QString &store);

} // namespace tools
