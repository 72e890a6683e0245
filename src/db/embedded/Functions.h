#pragma once
// The server's built-in functions and its case-insensitive text order, as functions of the store.
#include "db/embedded/Convert.h"
#include <QDateTime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The text functions' own work, for the store's functions and for values worked out without
// the store. Texts are UTF-8. `which`: 0 LTRIM, 1 RTRIM, 2 UPPER, 3 LOWER, 4 REVERSE, 5 TRIM.
std::string_view trimBlanks(std::string_view s, bool left, bool right);
std::string textFunction(int which, std::string_view s);
std::string replaceText(std::string_view s, std::string_view from, std::string_view to);

// The values of a "SELECT e1, e2, ..." of the store's that has no table and uses only
// parameters, constants and the text functions above (with ifnull): worked out here with the
// same functions, without a trip through the store. Any other statement is not read.
class ScalarValues {
public:
    // False when `sql` is anything else.
    bool read(std::string_view sql);
    // The values for the parameters' slots. False when a text function meets a value that is
    // not a text: the store then works it out, with its own conversions.
    bool run(const std::vector<Cell> &frame, std::vector<Cell> &out) const;

private:
    struct Op {
        enum Kind { Slot, Const, Call } kind = Const;
        int slot = -1;
        Cell value;
        int fn = 0; // Call: 0-5 as textFunction, 6 REPLACE, 7 ifnull
    };
    bool expr(std::string_view sql, std::size_t &i);
    std::vector<Op> m_ops; // in postfix order
    std::size_t m_count = 0; // values the statement gives
};

} // namespace db::embedded
