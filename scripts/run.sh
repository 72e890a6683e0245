#!/usr/bin/env bash
# Quick start: installs what is missing, builds, creates the demo database on first use and
# starts Zebonne on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
DB="${ZEBONNE_DEMO_DB:-${XDG_DATA_HOME:-$HOME/.local/share}/zebonne/demo.zdb}"
if [ ! -f "$DB" ]; then
  mkdir -p "$(dirname "$DB")"
  echo "Creating the demo database at $DB"
  ./build/src/tools/zebonne-admin init "$DB" --demo
fi
exec ./build/src/app/zebonne "$DB"
