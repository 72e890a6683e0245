#pragma once
// The base of the office's modal screens. It gives every screen the same keyboard and failure
// rules, so that a screen only builds its controls and writes its handlers:
//
// - handlers are connected with on(...): a failure is caught inside the handler and reported
//   once as "Database error" (see Guard.h);
// - no button becomes the default by accident: Enter in a text box never presses a button
//   unless the screen names one with setDefault(true);
// - Esc, the Close button (when connected to reject) and the window's close box ask before
//   changes the user typed are lost; a screen calls markClean() after loading and after saving.
//
// See HACKING.md for a whole screen written this way.
#include "ui/Guard.h"
#include <QDialog>
#include <type_traits>

namespace ui {

class Messages;

class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(Messages *messages, QWidget *parent = nullptr);

    // Whether the user changed anything since the last markClean().
    bool isDirty() const { return m_dirty; }
    void markClean() { m_dirty = false; }
    void markDirty() { m_dirty = true; }

    // Asks before unsaved changes are lost; a screen without changes closes at once.
    void reject() override;

    // The user chose to load the record afresh (a colleague saved it meanwhile): the screen
    // closes without asking, and its opener opens it again (reloadRequested()).
    void requestReload()
    {
        markClean();
        m_reload = true;
        done(QDialog::Rejected);
    }
    bool reloadRequested() const { return m_reload; }

protected:
    Messages *messages() const { return m_messages; }

    // Connects a handler (a member function of the screen or a callable) through the guard.
    template <typename Sender, typename Signal, typename Handler>
    QMetaObject::Connection on(Sender *sender, Signal signal, Handler handler)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            using Self = typename detail::MemberOf<Handler>::type;
            auto *self = static_cast<Self *>(this);
            return ui::on(sender, signal, this, m_messages, [self, handler] { (self->*handler)(); });
        } else {
            return ui::on(sender, signal, this, m_messages, std::move(handler));
        }
    }
    // Runs a step (the opening, say) through the guard; true when it ran to its end.
    template <typename Work>
    bool guard(Work &&work)
    {
        return guarded(this, m_messages, std::forward<Work>(work));
    }

    // Takes the preferred size, or less on a small display (the layouts shrink and scroll), and
    // moves the screen back onto the display when the new size would carry it past an edge.
    void resizeWithin(QSize preferred);

    // Watches the inputs under the screen for what the user changes by hand.
    void watchForChanges();

    void showEvent(QShowEvent *event) override;

private:
    Messages *m_messages;
    bool m_dirty = false;
    bool m_reload = false;
};

// Gives every push button under `root` no auto-default, keeping one the screen made default.
void noAccidentalDefaults(QWidget *root);

} // namespace ui
