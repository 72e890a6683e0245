#!/usr/bin/env bash
# The administrator's console: opens only an existing store (--create makes an empty one), runs -Q, -i and standard input,
# writes CSV, and reports a failing batch with the server's number on standard error, exit 1.
set -u
SQL="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
db="$dir/console.zdb"
fail() { echo "FAIL: $*"; exit 1; }

"$SQL" -d "$db" -Q "SELECT 1" > /dev/null 2>&1 && fail "a missing store was opened"
[ -e "$db" ] && fail "opening a missing store created it"
: > "$dir/empty.zdb"
err=$("$SQL" -d "$dir/empty.zdb" -Q "SELECT 1" 2>&1) && fail "an empty file was opened as a store"
echo "$err" | grep -q "is not a Zebonne database" || fail "empty file refused with: $err"
[ -s "$dir/empty.zdb" ] && fail "the empty file was written into"
"$SQL" -d "$db" --create -Q "CREATE TABLE ZEB..tbZEBFundSource (Code varchar(5) PRIMARY KEY, FundSource varchar(50), Amount money)" || fail "create"
printf "INSERT ZEB..tbZEBFundSource VALUES ('PCSO', 'Charity, Sweepstakes', 1500.5)\nGO\nINSERT ZEB..tbZEBFundSource VALUES ('DSWD', 'Social \"Welfare\"', NULL)\nGO\n" > "$dir/in.sql"
"$SQL" -d "$db" -i "$dir/in.sql" || fail "-i"
out=$("$SQL" -d "$db" -s , -h -1 -Q "SELECT Code, FundSource, Amount FROM ZEB..tbZEBFundSource ORDER BY Code")
expected=$'DSWD,"Social ""Welfare""",NULL\nPCSO,"Charity, Sweepstakes",1500.5000'
[ "$out" = "$expected" ] || fail "CSV output was: $out"
out=$(echo "SELECT COUNT(*) AS n FROM ZEB..tbZEBFundSource" | "$SQL" -d "$db")
echo "$out" | grep -q "^n" || fail "header missing: $out"
echo "$out" | grep -q "(1 row affected)" || fail "row count missing: $out"
err=$("$SQL" -d "$db" -Q "SELECT * FROM ZEB..tbNothing" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "exit status $rc for a failing batch"
[ "$err" = "Msg 208, Level 16: Invalid object name 'ZEB..tbNothing'." ] || fail "error text: $err"
# -S: the same console on a server through ODBC (SQLite's driver stands in for the hospital's).
driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
[ -e "$driver" ] || fail "the SQLite ODBC driver is not installed"
srv="Driver=$driver;Database=$dir/server.db"
"$SQL" -S "$srv" -Q "CREATE TABLE t (code VARCHAR(5), amount DOUBLE)" || fail "-S create"
"$SQL" -S "$srv" -Q "INSERT INTO t VALUES ('O''B', 2.5)" || fail "-S insert"
out=$("$SQL" -S "$srv" -s , -h -1 -Q "SELECT code, amount FROM t")
[ "$out" = "O'B,2.5" ] || fail "-S output was: $out"
err=$("$SQL" -S "DSN=ZebonneNoSuchDataSource" -Q "SELECT 1" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "exit status $rc for a server that cannot be reached"
echo "$err" | grep -q "The hospital's server cannot be reached" || fail "unreachable server said: $err"
echo "1 passed, 0 failed"
