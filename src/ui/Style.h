#pragma once
// The office's look, kept in one place: the heading bands across the top of a screen, the
// highlight of boxes that want the user's attention, and labels tied to their inputs.
#include <QColor>
#include <QString>

#include <QLabel>
#include <QPushButton>
class QLineEdit;
class QWidget;

namespace ui::style {

// The dark band with a screen's title; `size` 1 is the main heading, 0 a sub-heading.
QLabel *headingBand(const QString &text, QWidget *parent = nullptr, int size = 1);
// A bold heading without a band (a list's title inside the screen).
QLabel *heading(const QString &text, QWidget *parent = nullptr);
// A label for an input: its mnemonic focuses the input and screen readers read it as its name.
QLabel *labelFor(const QString &text, QWidget *input);
// A push button with the office's control name as its object name; never a default by accident.
QPushButton *namedButton(const QString &text, const char *objectName, QWidget *parent = nullptr);
// A text box with the office's control name as its object name, read-only when it only shows.
QLineEdit *namedBox(const QString &objectName, QWidget *parent, bool readOnly);

// The pale blue of a box the user fills next (the case number of a new patient, ...).
inline const QColor kAttention{0xDE, 0xE3, 0xF8};
QString attentionSheet();
// Links that work like the office's label links.
inline const QColor kLink{0x1a, 0x4d, 0x8f};
inline const QColor kLinkHover{0xd4, 0xa0, 0x00};
// The big classification code on the record.
QString bigCodeSheet();
// The red of an error line inside a dialog.
QString errorSheet();

} // namespace ui::style
