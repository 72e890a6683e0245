/*
 * Reads a secret from the controlling terminal with echo off, falling back to standard input when
 * there is no terminal. storePassword applies this to a PostgreSQL store address, asking only when
 * the address wants a password and failing with a DbError when no terminal can be opened.
 */
#include "TerminalPassword.h"
#include "db/DbError.h"
#include "db/pg/PgSession.h"
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tools {

namespace {
// Reads up to the end of the line from `fd`; the bytes read are wiped once copied.
QString readLine(int fd)
{
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    // Strips a trailing carriage return: "secret\r\n" gives "secret".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString text = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

void write(int fd, const char *text)
{
    // Repeats for partial writes; stops quietly on an error or a zero-byte write.
    for (std::size_t n = std::char_traits<char>::length(text); n > 0;) {
        const ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= std::size_t(w);
    }
}
} // namespace

bool readFromTerminal(const char *prompt, QString &line)
{
    // Opened directly, so a redirected standard input or output does not matter; O_NOCTTY keeps
    // the device from becoming the controlling terminal.
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return false;
    termios old{};
    // If the terminal settings cannot be read, echo is left on and a newline is written after
    // reading instead.
    const bool quiet = tcgetattr(tty, &old) == 0;
    if (quiet) {
        // Echo goes off before the prompt shows, so nothing typed after it is ever echoed.
        termios hidden = old;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        // ECHONL keeps the newline echoed, so the cursor moves on after Enter though the typed
        // characters are hidden.
        hidden.c_lflag |= tcflag_t(ECHONL);
        // TCSAFLUSH also discards input typed before the prompt.
        tcsetattr(tty, TCSAFLUSH, &hidden);
    }
    write(tty, prompt);
    line = readLine(tty);
    if (quiet) tcsetattr(tty, TCSANOW, &old);
    else write(tty, "\n");
    ::close(tty);
    // False is returned only when the terminal cannot be opened.
    return true;
}

QString readPassword(const char *prompt)
{
    QString line;
    // Without a terminal on standard input, e.g. a piped secret, one line is read from std::cin
    // instead.
    if (isatty(STDIN_FILENO) && readFromTerminal(prompt, line)) return line;
    std::string text;
    std::getline(std::cin, text);
    line = QString::fromStdString(text);
    std::fill(text.begin(), text.end(), '\0');
    return line;
}

QString storePassword(const QString &store)
{
    // Returns an empty string when the store is not an address or the address asks for no
    // password.
    if (!db::pg::PgSession::isAddress(store) || !db::pg::PgSession::wantsPassword(store)) return QString();
    const QString user = db::pg::PgSession::addressParts(store).value(QStringLiteral("user"));
    const QByteArray prompt = (user.isEmpty() ? QStringLiteral("Password for the PostgreSQL server: ")
                                              : QStringLiteral("Password of %1 on the PostgreSQL server: ").arg(user))
                                  .toUtf8();
    QString password;
    // Unlike readPassword there is no fallback to standard input here.
    if (!readFromTerminal(prompt.constData(), password))
        throw db::DbError(18456, QStringLiteral("Login failed: the PostgreSQL server asks for a password, and there is no terminal to ask for it on. "
                                                "Put it in the user's ~/.pgpass (or PGPASSWORD) instead."));
    return password;
}

} // namespace tools
