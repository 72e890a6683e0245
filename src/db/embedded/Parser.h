#pragma once
#include "db/embedded/Ast.h"
#include "db/embedded/Lexer.h"

namespace db::embedded {

// Parses a whole command text. A batch that starts with a bare name is a procedure call, as the
// server takes "ZEB..sp_X 'a', 'b'" without EXEC. Throws DbError (102 and friends) on bad syntax;
// nothing of a batch runs unless all of it parses.
Batch parseBatch(const QString &text);

// Parses a data type name such as "varchar(20)"; Unknown when it is none.
SqlType parseTypeName(const QString &text);

} // namespace db::embedded
