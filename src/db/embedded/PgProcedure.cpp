/*
 * Translates a parsed procedure into the text of a PL/pgSQL function that gives back its results
 * as rows of (zrs, zvals). The Translator walks the statements in order and appends indented lines
 * to a body, counting the record, flag and block names it uses so that buildPgFunction can declare
 * them afterwards. Each result set is sent as a header row with zrs = -k (its shape number), then
 * its rows with zrs = k and their values as text. A last row with zrs = 0 carries the row count,
 * identity and parameter values. A called procedure is either written into the caller's body or
 * called and read back the same way. parsePgTextArray reads the zvals text back into values.
 */
#include "db/embedded/PgProcedure.h"
#include "db/DbError.h"
#include "db/pg/PgSchema.h"
#include <QCryptographicHash>
#include <algorithm>

namespace db::embedded {

namespace {

// Wraps a name in double quotes, doubling each quote inside it, e.g. a"b becomes "a""b".
std::string quotedName(const std::string &name)
{
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string textLiteral(const QString &text)
{
    return sqlLiteral(text.toStdString());
}

// A variable's type in the function: texts are PostgreSQL's text (their lengths are kept by the
// conversions that store into them), the rest as the tables keep them.
std::string variableType(const SqlType &t)
{
    // Both texts and types that are not known become text; every other type goes through pgType.
    if (t.isText() || !t.isKnown()) return "text";
    return db::pg::pgType(t).toStdString();
}

// Holds the state of one function's translation, or of one called procedure written into it; its
// counters are handed back to the caller so that names stay unique across the whole function.
struct Translator {
    // The catalog, variable scope and callee lookup are held by reference, so the Translator must
    // not outlive them.
    const Catalog &catalog;
    QString db, name;
    const VarScope &vars;
    const std::function<PgCallee(const ObjectName &, const QString &)> &callee;
    PgFunction out;
    // The procedure's parameter variables in order; finalRow writes their values after the session
    // values.
    std::vector<const VarInfo *> params;
    std::string body;
    // Indentation level in steps of four spaces; 1 is the level of statements directly inside the
    // function's BEGIN.
    int depth = 1;
    int records = 0;
    int flags = 0; // boolean variables zd1, zd2, ... that hold a call's decisions
    // A called procedure written into its caller: its variables are named with a prefix of their
    // own, and its RETURN leaves the block it is written in.
    std::string prefix;
    // Not empty only while a called procedure is written in; RETURN then becomes an EXIT of this
    // label.
    std::string exitLabel;
    int blocks = 0;                // labels of the blocks of called procedures, zb1, zb2, ...
    std::string moreDeclarations;  // the variables of the procedures written in

    // Thrown when a statement has no translation; buildPgFunction keeps its reason, and inlined
    // gives up on writing the callee in.
    struct Unsupported {
        QString why;
    };
    [[noreturn]] static void unsupported(const QString &why) { throw Unsupported{why}; }

    // A new Compiler for each use, given the prefix so that the variable names it writes match
    // var().
    Compiler compiler() const
    {
        Compiler c(catalog, vars, db);
        c.plpgsqlVariables(prefix);
        return c;
    }

    void line(const std::string &text) { body += std::string(std::size_t(depth) * 4, ' ') + text + "\n"; }

    // Each call gives a new record name (zr1, zr2, ...), and the count is what buildPgFunction
    // declares.
    std::string record()
    {
        return "zr" + std::to_string(++records);
    }

    const VarInfo &variable(const QString &n) const
    {
        const VarInfo *v = vars.find(n);
        if (!v) throw DbError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(n));
        return *v;
    }

    // Names a variable by its slot: slot 3 is v3 in the procedure itself and zb1_v3 in the first
    // procedure written into it.
    std::string var(const VarInfo &v) const { return prefix + "v" + std::to_string(v.slot); }

    // The last row: the session's values after the procedure, and its parameters.
    void finalRow()
    {
        // zvals[1] is the row count, zvals[2] the identity and zvals[3] onward the parameters in
        // order; call reads OUTPUT parameter j from zvals[j + 3].
        std::string vals = "ARRAY[zrowcount::text, zidentity::text";
        for (const VarInfo *p : params) vals += ", " + var(*p) + "::text";
        // zrs = 0 marks the final row, telling it apart from result rows.
        line("zrs := 0;");
        line("zvals := " + vals + "];");
        line("RETURN NEXT;");
    }

    // Gives the names c0, c1, ... for n columns, e.g. 3 gives "c0, c1, c2"; queries are renamed to
    // them so that record fields have known names.
    std::string columnList(std::size_t n) const
    {
        std::string cols;
        for (std::size_t k = 0; k < n; ++k) cols += (k ? ", c" : "c") + std::to_string(k);
        return cols;
    }

    void block(const std::vector<StmtP> &stmts)
    {
        for (const auto &s : stmts) stmt(*s);
    }

    // PL/pgSQL needs at least one statement inside IF and LOOP, so NULL; is written when the
    // nested statement wrote nothing (a PRINT, say, or no statement at all).
    void nested(const Stmt *s)
    {
        ++depth;
        const std::size_t before = body.size();
        if (s) stmt(*s);
        if (body.size() == before) line("NULL;");
        --depth;
    }

    void stmt(const Stmt &s)
    {
        switch (s.kind) {
        case SK::Noop:
        case SK::Print: return;
        case SK::Select: select(s); return;
        case SK::Insert: {
            // INSERT ... EXEC gives up translating the whole procedure.
            if (s.execSource) unsupported(QStringLiteral("INSERT ... EXEC"));
            Compiler c = compiler();
            SqlUnit u = c.insert(s);
            if (!u.returnsIdentity) {
                change(u.sql);
                return;
            }
            // The identity values it made: the last is @@IDENTITY.
            std::string idCol;
            // The last identity column of the table is the one read from the rows the statement
            // gives back.
            for (const auto &col : c.resolveTable(s.table).columns)
                if (col.identity) idCol = col.sqlName;
            const std::string r = record();
            // zn counts the rows, and that count becomes the row count; when no row comes back,
            // zidentity keeps its old value.
            line("zn := 0;");
            line("FOR " + r + " IN " + u.sql + " LOOP");
            line("    zn := zn + 1;");
            line("    zidentity := " + r + "." + idCol + ";");
            line("END LOOP;");
            line("zrowcount := zn;");
            return;
        }
        case SK::Update: change(compiler().update(s).sql); return;
        case SK::Delete: change(compiler().remove(s).sql); return;
        // TRUNCATE runs as a DELETE of the same table with nothing else, so that it also sets the
        // row count.
        case SK::Truncate: {
            Stmt d;
            d.kind = SK::Delete;
            d.table = s.table;
            change(compiler().remove(d).sql);
            return;
        }
        // Each variable is set to NULL every time the DECLARE runs, then given its initial value
        // converted to its type, with texts cut to length.
        case SK::Declare:
            for (const auto &d : s.decls) {
                const VarInfo &v = variable(d.name);
                line(var(v) + " := NULL;");
                if (d.init) line(var(v) + " := " + compiler().convertedSql(*d.init, v.type, TextFit::Truncate) + ";");
            }
            return;
        case SK::Set: {
            const VarInfo &v = variable(s.variable);
            line(var(v) + " := " + compiler().convertedSql(*s.expr, v.type, TextFit::Truncate) + ";");
            return;
        }
        case SK::If:
            line("IF " + compiler().conditionSql(*s.expr) + " THEN");
            nested(s.thenStmt.get());
            if (s.elseStmt) {
                line("ELSE");
                nested(s.elseStmt.get());
            }
            line("END IF;");
            return;
        case SK::While:
            line("WHILE " + compiler().conditionSql(*s.expr) + " LOOP");
            nested(s.thenStmt.get());
            line("END LOOP;");
            return;
        case SK::Block: block(s.body); return;
        // BREAK and CONTINUE act on the innermost PL/pgSQL loop.
        case SK::Break: line("EXIT;"); return;
        case SK::Continue: line("CONTINUE;"); return;
        // The RETURN value is not written here: a written-in callee leaves its block, and the
        // procedure itself sends its final row first.
        case SK::Return:
            if (!exitLabel.empty()) {
                line("EXIT " + exitLabel + ";");
                return;
            }
            finalRow();
            line("RETURN;");
            return;
        case SK::RaiseError: raise(s); return;
        case SK::Exec: call(s); return;
        case SK::BeginTran:
        case SK::Commit:
        // unsupported never returns, so no case falls through to the next one.
        case SK::Rollback: unsupported(QStringLiteral("it manages its own transaction"));
        case SK::Use: unsupported(QStringLiteral("USE"));
        default: unsupported(QStringLiteral("it defines tables or procedures"));
        }
    }

    // Copies the statement's ROW_COUNT into zrowcount, which stands for @@ROWCOUNT.
    void change(const std::string &sql)
    {
        line(sql + ";");
        line("GET DIAGNOSTICS zrowcount = ROW_COUNT;");
    }

    void select(const Stmt &s)
    {
        bool assigns = false;
        // The statement assigns when any of its items names a variable.
        for (const auto &it : s.select->cores.front().items) assigns = assigns || !it.assignVar.isEmpty();
        Compiler c = compiler();
        // assignsOnly writes the assignments itself and returns true only when it could handle the
        // statement.
        if (assigns && assignsOnly(*s.select)) return;
        if (assigns) {
            // The last row's values, as the server assigns them; none leaves the variables as they were.
            std::vector<const VarInfo *> targets;
            // select fills targets with the variable that each column assigns, in column order.
            SqlUnit u = c.select(*s.select, &targets);
            const std::string r = record();
            line("zn := 0;");
            // Each row overwrites the targets, so the last row's values stay, and zero rows leave
            // the variables unchanged.
            line("FOR " + r + " IN SELECT * FROM (" + u.sql + ") AS zq(" + columnList(u.colTypes.size()) + ") LOOP");
            line("    zn := zn + 1;");
            for (std::size_t k = 0; k < targets.size(); ++k)
                line("    " + var(*targets[k]) + " := "
                     + c.convertSql(r + ".c" + std::to_string(k), u.colTypes[k], targets[k]->type, TextFit::Truncate) + ";");
            line("END LOOP;");
            line("zrowcount := zn;");
            return;
        }
        // A result set: its shape is stored, a header row names it, and its rows follow.
        std::vector<std::string> decisions;
        if (s.select->recompile) c.collectDecisions(&decisions);
        SqlUnit u = c.select(*s.select);
        // k is the shape's 1-based number; the header row carries -k and the text db.name, and the
        // data rows carry k.
        out.shapes.push_back(PgShape{u.columns, u.colTypes});
        const std::string k = std::to_string(out.shapes.size());
        std::string vals;
        // For two columns this gives "zq.c0::text, zq.c1::text".
        for (std::size_t i = 0; i < u.colTypes.size(); ++i) vals += (i ? ", zq.c" : "zq.c") + std::to_string(i) + "::text";
        line("zrs := -" + k + ";");
        line("zvals := ARRAY[" + textLiteral(db + QLatin1Char('.') + name) + "];");
        line("RETURN NEXT;");
        auto query = [&](const std::string &sql) {
            line("RETURN QUERY SELECT " + k + ", ARRAY[" + vals + "] FROM (" + sql + ") AS zq(" + columnList(u.colTypes.size()) + ");");
        };
        // OPTION (RECOMPILE): the query in a form for each way its conditions of variables alone
        // come out (each form planned once, with its filters' indexes), chosen per call; any
        // other case (a condition that is NULL) takes the query as written.
        constexpr std::size_t kMostDecisions = 4;
        // With d decisions there are 2^d forms, so at most 16; with none or more than four the
        // query is written once.
        if (decisions.empty() || decisions.size() > kMostDecisions) {
            query(u.sql);
        } else {
            std::vector<std::pair<std::string, std::string>> forms; // condition, query
            // Bit d of mask is the truth of decision d: for two decisions A and B, mask 2 gives "A
            // IS FALSE AND B IS TRUE".
            for (unsigned mask = 0; mask < (1u << decisions.size()); ++mask) {
                std::vector<std::pair<std::string, bool>> given;
                std::string when;
                for (std::size_t d = 0; d < decisions.size(); ++d) {
                    const bool truth = (mask >> d) & 1u;
                    given.emplace_back(decisions[d], truth);
                    when += (d ? " AND " : "") + decisions[d] + (truth ? " IS TRUE" : " IS FALSE");
                }
                // Each form is compiled with its truths assumed, so its filters can drop what they
                // make constant.
                Compiler ck = compiler();
                ck.assumeDecisions(&given);
                forms.emplace_back(when, ck.select(*s.select).sql);
            }
            // Each decision worked out once per call.
            std::vector<std::string> flagNames;
            // Flag names are numbered across the whole function, callees written in included,
            // because flags is handed back from them.
            for (const std::string &d : decisions) {
                flagNames.push_back("zd" + std::to_string(++flags));
                line(flagNames.back() + " := " + d + ";");
            }
            for (auto &f : forms)
                for (std::size_t d = 0; d < decisions.size(); ++d) {
                    // The condition text names each decision by its flag.
                    const std::string was = decisions[d] + " IS ";
                    // Only the decision text is replaced and " IS TRUE/FALSE" stays, so "A IS
                    // TRUE" becomes "zd1 IS TRUE".
                    for (std::size_t at = f.first.find(was); at != std::string::npos; at = f.first.find(was, at))
                        f.first.replace(at, decisions[d].size(), flagNames[d]);
                }
            for (std::size_t f = 0; f < forms.size(); ++f) {
                // When any flag is NULL, IS TRUE and IS FALSE are both false for it, so no branch
                // matches and ELSE runs the query as written.
                line((f ? "ELSIF " : "IF ") + forms[f].first + " THEN");
                ++depth;
                query(forms[f].second);
                --depth;
            }
            line("ELSE");
            ++depth;
            query(u.sql);
            --depth;
            line("END IF;");
        }
        // Takes the row count of the RETURN QUERY that ran.
        line("GET DIAGNOSTICS zrowcount = ROW_COUNT;");
    }

    static bool mentions(const Expr &e, const std::vector<QString> &names)
    {
        if (e.kind == EK::Variable)
            for (const QString &n : names)
                if (n.compare(e.text, Qt::CaseInsensitive) == 0) return true;
        // Any subquery counts as mentioning, so such a statement is not handled by plain
        // assignments.
        if (e.sub) return true; // a subquery: not looked into
        for (const auto &a : e.args)
            if (a && mentions(*a, names)) return true;
        return false;
    }

    // SELECT @a = x, @b = y without FROM: one row, so plain assignments, unless a value reads a
    // variable the same statement assigns (the server reads them all first).
    bool assignsOnly(const Select &sel)
    {
        // Only one core with no FROM, WHERE, GROUP BY, HAVING, TOP or DISTINCT, in which every
        // item assigns a variable.
        if (sel.cores.size() != 1) return false;
        const SelectCore &core = sel.cores[0];
        if (!core.from.empty() || core.where || !core.groupBy.empty() || core.having || core.top || core.distinct) return false;
        std::vector<QString> targets;
        for (const auto &it : core.items) {
            if (it.assignVar.isEmpty() || !it.expr) return false;
            targets.push_back(it.assignVar);
        }
        // Every check comes before any line is written, so returning false leaves the body
        // unchanged.
        for (const auto &it : core.items)
            if (mentions(*it.expr, targets)) return false;
        Compiler c = compiler();
        for (const auto &it : core.items) {
            const VarInfo &v = variable(it.assignVar);
            line(var(v) + " := " + c.convertedSql(*it.expr, v.type, TextFit::Truncate) + ";");
        }
        // Such a statement makes exactly one row.
        line("zrowcount := 1;");
        return true;
    }

    void raise(const Stmt &s)
    {
        Compiler c = compiler();
        // The number is 50000 unless an expression for it is given, cast to integer.
        std::string number = "50000";
        if (s.expr) number = "(" + c.valueSql(*s.expr, nullptr) + ")::integer";
        if (s.exprs.empty()) unsupported(QStringLiteral("RAISERROR without a message"));
        const Expr &msg = *s.exprs[0];
        std::string text;
        if (msg.kind == EK::String) {
            // RAISERROR('... %s ... %d', 16, 1, a, b): the arguments after severity and state.
            std::size_t argi = 3;
            scanErrorMessage(
                msg.text,
                [&](const QString &piece) {
                    if (!piece.isEmpty()) text += (text.empty() ? "" : " || ") + textLiteral(piece);
                },
                [&] {
                    // With an error number given, or with no argument left, a placeholder is not
                    // filled; a NULL argument shows as '(null)'.
                    if (s.expr || argi >= s.exprs.size()) return false;
                    text += (text.empty() ? "" : " || ") + std::string("coalesce((") + c.valueSql(*s.exprs[argi++], nullptr) + ")::text, '(null)')";
                    return true;
                });
            // A message made of placeholders with no arguments still passes an empty text.
            if (text.empty()) text = "''";
        } else {
            // A message that is an expression, followed by arguments, gives up translation.
            if (s.exprs.size() > 3) unsupported(QStringLiteral("RAISERROR with a message that is not written out"));
            text = "(" + c.valueSql(msg, nullptr) + ")::text";
        }
        line("PERFORM zeb.tsql_raise(" + number + ", " + text + ");");
    }

    // A called procedure that gives no result set and calls no other is written into the
    // caller, in a block of its own: no query to call it, no rows to read back. Its arguments
    // are its variables' first values, its OUTPUT values are read from them after the block.
    bool inlined(const PgCallee &target, const std::vector<std::string> &given, const std::vector<const VarInfo *> &outputs, const Stmt &s)
    {
        // Only a callee with its own variable scope, no result shapes and no callees of its own is
        // written in.
        if (!target.vars || !target.function->shapes.empty() || !target.function->callees.empty()) return false;
        std::vector<const VarInfo *> calleeParams;
        for (const ProcParam &p : target.def->params) {
            // Every callee parameter must be found as a variable of its scope, or it is called
            // instead.
            calleeParams.push_back(target.vars->find(p.name));
            if (!calleeParams.back()) return false;
        }
        const std::string label = "zb" + std::to_string(++blocks);
        // The child starts from this Translator's counters and indents one level deeper; its
        // prefix chains, so that a block inside zb1 names its variables zb1_zb2_v0.
        Translator t{catalog, target.db, target.name, *target.vars, callee, {}, calleeParams, {}, depth + 1, records, flags, prefix + label + "_", label, blocks, {}};
        // A failure inside the callee only throws away the child, so the caller's body and
        // counters stay as they were, and call makes an ordinary call instead.
        try {
            const std::vector<ProcParam> &tp = target.def->params;
            for (std::size_t j = 0; j < tp.size(); ++j) {
                std::string value = given[j];
                // A missing argument takes the parameter's default, converted, or else NULL.
                if (value.empty() && tp[j].defaultValue) value = t.compiler().convertedSql(*tp[j].defaultValue, tp[j].type, TextFit::Truncate);
                t.line(t.var(*calleeParams[j]) + " := " + (value.empty() ? std::string("NULL") : value) + ";");
            }
            t.block(target.def->body);
        } catch (const Unsupported &) {
            return false;
        } catch (const DbError &) {
            return false;
        }
        // The child's counters are kept only once the callee has been written in.
        records = t.records;
        flags = t.flags;
        blocks = t.blocks;
        // The callee's variables, with their prefixed names, are declared at the top of the whole
        // function.
        for (const VarInfo &v : target.vars->all()) moreDeclarations += "    " + t.var(v) + " " + variableType(v.type) + ";\n";
        moreDeclarations += t.moreDeclarations;
        line("<<" + label + ">>");
        line("BEGIN");
        body += t.body;
        line("END " + label + ";");
        Compiler c = compiler();
        const std::vector<ProcParam> &tp = target.def->params;
        // OUTPUT arguments get their values from the callee's parameter variables once the block
        // ends.
        for (std::size_t j = 0; j < tp.size(); ++j)
            if (outputs[j]) line(var(*outputs[j]) + " := " + c.convertSql(t.var(*calleeParams[j]), tp[j].type, outputs[j]->type, TextFit::Truncate) + ";");
        // The return status of a written-in call is always 0.
        if (!s.returnVar.isEmpty()) line(var(variable(s.returnVar)) + " := 0;");
        return true;
    }

    void call(const Stmt &s)
    {
        Compiler c = compiler();
        // sp_getapplock takes a transaction-level advisory lock on a hash of its @Resource
        // argument (named, or the first one by position); the lock lasts until the transaction
        // ends.
        if (s.proc.name.compare(QLatin1String("sp_getapplock"), Qt::CaseInsensitive) == 0) {
            std::string resource;
            for (std::size_t k = 0; k < s.args.size(); ++k) {
                const ExecArg &a = s.args[k];
                if (a.value && ((a.param.isEmpty() && k == 0) || a.param.compare(QLatin1String("@Resource"), Qt::CaseInsensitive) == 0))
                    resource = c.convertedSql(*a.value, SqlType::of(Base::NVarChar, 255), TextFit::Truncate);
            }
            if (resource.empty()) unsupported(QStringLiteral("sp_getapplock without @Resource"));
            line("PERFORM pg_advisory_xact_lock(hashtextextended(zeb.tsql_key(" + resource + "), 0));");
            if (!s.returnVar.isEmpty()) line(var(variable(s.returnVar)) + " := 0;");
            return;
        }
        const PgCallee target = callee(s.proc, db);
        if (!target.def) unsupported(QStringLiteral("it calls %1, which does not exist").arg(s.proc.display()));
        // A callee without a usable function gives up translating this procedure too.
        if (!target.function || !target.function->usable) unsupported(QStringLiteral("it calls %1, which stays with the client").arg(s.proc.display()));
        const std::vector<ProcParam> &tp = target.def->params;
        // Too many arguments is raised while translating, which makes the whole procedure stay
        // with the client.
        if (s.args.size() > tp.size())
            throw DbError(8144, QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(target.name));
        std::vector<std::string> given(tp.size());
        std::vector<const VarInfo *> outputs(tp.size(), nullptr);
        for (std::size_t k = 0; k < s.args.size(); ++k) {
            const ExecArg &a = s.args[k];
            const int pi = parameterOf(tp, a, k, target.name);
            if (!a.value) continue;
            // Arguments are converted with TextFit::Error, not cut to length as assignments are.
            given[std::size_t(pi)] = c.convertedSql(*a.value, tp[std::size_t(pi)].type, TextFit::Error);
            if (a.output && a.value->kind == EK::Variable) outputs[std::size_t(pi)] = &variable(a.value->text);
        }
        std::string args;
        for (std::size_t j = 0; j < tp.size(); ++j) {
            // A parameter with no argument, no default and no OUTPUT raises error 201 when the
            // call is reached, and nothing more of the call is written.
            if (given[j].empty()) {
                if (!tp[j].defaultValue && !tp[j].output) {
                    line("PERFORM zeb.tsql_raise(201, "
                         + textLiteral(QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.").arg(target.name, tp[j].name))
                         + ");");
                    return;
                }
                continue;
            }
            // Named notation (p0 => ...) lets omitted parameters take the function's DEFAULTs.
            args += "p" + std::to_string(j) + " => " + given[j] + ", ";
        }
        if (inlined(target, given, outputs, s)) return;
        const QString full = target.db + QLatin1Char('.') + target.name;
        // Each callee appears once in the list.
        if (std::find(out.callees.begin(), out.callees.end(), full) == out.callees.end()) out.callees.push_back(full);
        // The callee starts from the caller's session values.
        args += "ztrancount0 => ztrancount, zrowcount0 => zrowcount, zidentity0 => zidentity";
        const std::string r = record();
        // The callee's final row (zrs = 0) updates the session values and OUTPUT variables; every
        // other row is passed on to this function's caller.
        line("FOR " + r + " IN SELECT * FROM " + target.function->name + "(" + args + ") LOOP");
        line("    IF " + r + ".zrs = 0 THEN");
        line("        zrowcount := " + r + ".zvals[1]::bigint;");
        line("        zidentity := " + r + ".zvals[2]::numeric;");
        for (std::size_t j = 0; j < tp.size(); ++j) {
            if (!outputs[j]) continue;
            // OUTPUT parameter j sits at zvals[j + 3] and is cast back from text to the callee's
            // variable type.
            const std::string value = "(" + r + ".zvals[" + std::to_string(j + 3) + "])::" + variableType(tp[j].type);
            line("        " + var(*outputs[j]) + " := " + c.convertSql(value, tp[j].type, outputs[j]->type, TextFit::Truncate) + ";");
        }
        line("    ELSE");
        line("        zrs := " + r + ".zrs;");
        line("        zvals := " + r + ".zvals;");
        line("        RETURN NEXT;");
        line("    END IF;");
        line("END LOOP;");
        if (!s.returnVar.isEmpty()) line(var(variable(s.returnVar)) + " := 0;");
    }
};

} // namespace

namespace {
// Upper-cases the database and lower-cases the name, e.g. "zeb" and "Sp_X" give "ZEB.sp_x".
std::string bareFunctionName(const QString &db, const QString &name)
{
    return (db.toUpper() + QLatin1Char('.') + name.toLower()).toStdString();
}
} // namespace

// The function is quoted within the zebproc schema, e.g. zebproc."ZEB.sp_x".
std::string pgFunctionName(const QString &db, const QString &name)
{
    return "zebproc." + quotedName(bareFunctionName(db, name));
}

PgFunction buildPgFunction(const Catalog &catalog, const QString &db, const QString &name, const Stmt &def, const VarScope &vars,
                           const std::vector<const VarInfo *> &params, const std::function<PgCallee(const ObjectName &, const QString &db)> &callee)
{
    Translator t{catalog, db, name, vars, callee, {}, params, {}, 1, 0, 0, {}, {}, 0, {}};
    t.out.name = pgFunctionName(db, name);
    t.out.bareName = bareFunctionName(db, name);
    std::string head;
    try {
        // Parameters: each with its default (NULL when it has none), so that a call may name only some.
        for (std::size_t i = 0; i < params.size(); ++i) {
            const ProcParam &p = def.params[i];
            std::string dflt = "NULL";
            if (p.defaultValue) dflt = t.compiler().convertedSql(*p.defaultValue, p.type, TextFit::Truncate);
            head += "p" + std::to_string(i) + " " + variableType(p.type) + " DEFAULT " + dflt + ", ";
        }
        // The session values come last with defaults, so that a call from the client may leave
        // them out.
        head += "ztrancount0 integer DEFAULT 0, zrowcount0 bigint DEFAULT 0, zidentity0 numeric DEFAULT NULL";
        // The function's inputs are copied into the procedure's own variables before the body
        // runs.
        for (std::size_t i = 0; i < params.size(); ++i) t.line(t.var(*params[i]) + " := p" + std::to_string(i) + ";");
        t.block(def.body);
        t.finalRow();
    } catch (const Translator::Unsupported &u) {
        t.out.why = u.why;
        return std::move(t.out);
    } catch (const DbError &e) {
        // A statement that does not compile fails when it is reached, as on the server: the
        // procedure stays with the client, which says so then.
        t.out.why = e.description();
        return std::move(t.out);
    }
    // zrowcount, zidentity and ztrancount begin from the values the caller passed.
    std::string declare = "    zrowcount bigint := zrowcount0;\n    zidentity numeric := zidentity0;\n    ztrancount integer := ztrancount0;\n"
                          "    zn bigint;\n";
    for (const VarInfo &v : vars.all()) declare += "    v" + std::to_string(v.slot) + " " + variableType(v.type) + ";\n";
    for (int r = 1; r <= t.records; ++r) declare += "    zr" + std::to_string(r) + " record;\n";
    for (int d = 1; d <= t.flags; ++d) declare += "    zd" + std::to_string(d) + " boolean;\n";
    declare += t.moreDeclarations;
    // The dollar-quote tag grows until the body does not contain it: "$zeb$", then "$zebx$", then
    // "$zebxx$".
    std::string tag = "$zeb$";
    while (t.body.find(tag) != std::string::npos) tag.insert(tag.size() - 1, "x");
    // #variable_conflict use_column makes an ambiguous name mean the column; zrs and zvals are the
    // output columns that RETURN NEXT sends.
    t.out.definition = "CREATE FUNCTION " + t.out.name + "(" + head + ") RETURNS TABLE (zrs integer, zvals text[]) LANGUAGE plpgsql VOLATILE AS " + tag
                       + "\n#variable_conflict use_column\nDECLARE\n" + declare + "BEGIN\n" + t.body + "END " + tag;
    // The version is the SHA-1 of the definition in hex, so any change to the text gives a new
    // version.
    t.out.version = QCryptographicHash::hash(QByteArray::fromStdString(t.out.definition), QCryptographicHash::Sha1).toHex().toStdString();
    t.out.usable = true;
    return std::move(t.out);
}

// Reads a one-dimensional text array such as {a,"b c",NULL} into "a", "b c" and no value; "{}"
// gives none, and malformed text returns false.
bool parsePgTextArray(const char *text, std::vector<std::optional<std::string>> &out)
{
    out.clear();
    const char *p = text;
    if (*p != '{') return false;
    ++p;
    if (*p == '}') return true;
    while (*p) {
        if (*p == '"') {
            std::string v;
            ++p;
            while (*p && *p != '"') {
                // A backslash makes the next character part of the value.
                if (*p == '\\' && p[1]) ++p;
                v += *p++;
            }
            if (*p != '"') return false;
            ++p;
            out.emplace_back(std::move(v));
        } else {
            const char *start = p;
            while (*p && *p != ',' && *p != '}') ++p;
            const std::string v(start, std::size_t(p - start));
            // Only the unquoted words NULL and null mean no value; a quoted "NULL" stays text.
            if (v.size() == 4 && (v == "NULL" || v == "null")) out.emplace_back(std::nullopt);
            else out.emplace_back(v);
        }
        if (*p == ',') {
            ++p;
            continue;
        }
        if (*p == '}') return true;
        // After an element only a comma or the closing brace may follow.
        return false;
    }
    // The text ended before its closing brace.
    return false;
}

} // namespace db::embedded
