#pragma once
// Failures are caught where they happen. Every handler a screen connects goes through
// ui::on (or Screen::on): a db::DbError or any other failure that the handler does not deal
// with itself is caught inside the handler, shown once as "Database error" with its
// description, logged, and the screen stays usable. No exception reaches Qt's signal code.
//
//     ui::on(cmdSearch, &QPushButton::clicked, this, m_messages, [this] { search(); });
#include "db/DbError.h"
#include <QObject>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

class Messages;

// Shows and logs one failure; the one place where an unhandled failure is reported.
void reportFailure(QWidget *where, Messages *messages, const QString &description, long number = 0);

// Runs work; a failure escaping it is reported. True when the work ran to its end.
template <typename Work>
bool guarded(QWidget *where, Messages *messages, Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const db::DbError &e) {
        reportFailure(where, messages, e.description(), e.number());
    } catch (const std::exception &e) {
        reportFailure(where, messages, QString::fromUtf8(e.what()));
    } catch (...) {
        reportFailure(where, messages, QObject::tr("An unexpected failure stopped the last action."));
    }
    return false;
}

namespace detail {
template <typename T>
struct MemberOf;
template <typename R, typename C>
struct MemberOf<R (C::*)()> {
    using type = C;
};
template <typename Handler, typename Tuple, std::size_t... I>
constexpr bool invocableWith(std::index_sequence<I...>)
{
    return std::is_invocable_v<Handler &, std::tuple_element_t<I, Tuple>...>;
}

// Calls a handler with as many of the signal's first arguments as it takes (as Qt does).
template <std::size_t N, typename Handler, typename Tuple>
void invokePrefix(Handler &handler, Tuple &args)
{
    if constexpr (invocableWith<Handler, Tuple>(std::make_index_sequence<N>{})) {
        // The formatter (version 14) misreads a lambda with a template parameter list.
        // clang-format off
        [&]<std::size_t... I>(std::index_sequence<I...>) { std::invoke(handler, std::get<I>(args)...); }(std::make_index_sequence<N>{});
        // clang-format on
    } else {
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
        if constexpr (N > 0) invokePrefix<N - 1>(handler, args);
    }
}

template <typename Handler, typename... Args>
void invoke(Handler &handler, Args &...args)
{
    auto all = std::forward_as_tuple(args...);
    invokePrefix<sizeof...(Args)>(handler, all);
}
} // namespace detail

// Connects a handler so that its failures are caught inside it and reported against `screen`.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection on(Sender *sender, Signal signal, QWidget *screen, Messages *messages, Handler handler)
{
    return QObject::connect(sender, signal, screen, [screen, messages, handler](auto &&...args) mutable {
        guarded(screen, messages, [&] { detail::invoke(handler, args...); });
    });
}

// The wait cursor while a long step runs; the normal pointer comes back on every exit.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    // The pointer comes back now (before a message box), not at the end of the scope.
    void release();

private:
    bool m_active = true;
};

} // namespace ui
