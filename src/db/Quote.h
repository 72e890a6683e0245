#pragma once
// Typed text enters a command only through these helpers, so that it can never change what the
// command does: every apostrophe is doubled inside the literal.
#include <QString>

namespace db {

// The text with each apostrophe doubled, for placing between the apostrophes of a literal
// ("'" + escaped(name) + "'").
QString escaped(const QString &text);
// The complete literal: quoted("O'Brien") == "'O''Brien'".
QString quoted(const QString &text);
// Where the office stores typed apostrophes as grave accents (character 96): the replacement
// happens first, so nothing is left to double.
QString graveAccented(const QString &text);

} // namespace db
