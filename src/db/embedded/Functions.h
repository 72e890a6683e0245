#pragma once
// The server's built-in functions and its case-insensitive text order, as functions of the store.
#include "db/embedded/Convert.h"
#include <QDateTime>
#include <functional>

struct sqlite3;
struct sqlite3_value;

namespace db::embedded {

// What the functions need from the session that runs them.
struct SessionState {
    std::function<QDateTime()> clock; // the server's "now"
    std::int64_t rowcount = 0;
    std::int64_t identity = 0;
    int trancount = 0;
};

void registerFunctions(sqlite3 *db, SessionState *session);

// The store's text order: case folded beyond ASCII, trailing blanks ignored.
int compareText(const char *a, int na, const char *b, int nb);

// Errors raised inside a function travel through the store's message as "ZEB:<number>:<text>".
bool decodeFunctionError(const char *message, long &number, QString &text);

Cell cellFromValue(sqlite3_value *v);

} // namespace db::embedded
