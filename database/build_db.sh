#!/usr/bin/env bash
# Builds a VELTA database file from the SQL scripts beside this file, with the embedded engine.
# usage: build_db.sh <output.fdb>
# Schema scripts (schema/*.sql) run first in name order, then the reference rows (data/*.sql), then the
# upgrades (upgrade/*.sql, in name order) that the program also applies to a database of an earlier version.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$1"
tmp="${out}.building"
rm -f "$tmp"
mkdir -p "$(dirname "$out")"

script="$(mktemp)"
create="$(mktemp)"
trap 'rm -f "$script" "$create"' EXIT
fail() {
  cat "${tmp}.log" >&2
  rm -f "$tmp" "${tmp}.log"
  echo "build_db.sh: the database could not be built" >&2
  exit 1
}
{
  echo "SET SQL DIALECT 3;"
  echo "SET NAMES UTF8;"
  # The embedded engine checks no password; the file is created for the user the program logs in as.
  # 16 KB pages: a Save of a large result text commits half as many forced page writes as with 8 KB
  # pages (the atmospheric individual assessment's 16 MB text: about 1000 instead of 2000).
  echo "CREATE DATABASE '$tmp' USER 'SYSDBA' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;"
} > "$create"
isql-fb -q -bail -i "$create" > "${tmp}.log" 2>&1 || fail
# Filling the file with every write forced to disk takes a sync per statement; fill it with
# asynchronous writes and switch forced writes back on for the delivered file.
gfix -write async -user SYSDBA "$tmp" >> "${tmp}.log" 2>&1 || fail
{
  echo "SET SQL DIALECT 3;"
  echo "SET NAMES UTF8;"
  echo "CONNECT '$tmp' USER 'SYSDBA';"
  for f in "$here"/schema/*.sql "$here"/data/*.sql; do
    [ -e "$f" ] || continue
    echo "-- from $(basename "$f")"
    cat "$f"
    echo
    echo "COMMIT;"
  done
} > "$script"

if ! isql-fb -q -bail -i "$script" >> "${tmp}.log" 2>&1 || grep -q -E 'Statement failed|SQLSTATE' "${tmp}.log"; then
  fail
fi
# Each upgrade runs as one transaction on a connection of its own, as the program runs it when it opens
# a database of an earlier version.
for f in "$here"/upgrade/*.sql; do
  [ -e "$f" ] || continue
  {
    echo "SET SQL DIALECT 3;"
    echo "SET NAMES UTF8;"
    echo "CONNECT '$tmp' USER 'SYSDBA';"
    echo "SET AUTODDL OFF;"
    cat "$f"
    echo
    echo "COMMIT;"
  } > "$script"
  if ! isql-fb -q -bail -i "$script" >> "${tmp}.log" 2>&1 || grep -q -E 'Statement failed|SQLSTATE' "${tmp}.log"; then
    fail
  fi
done
gfix -write sync -user SYSDBA "$tmp" >> "${tmp}.log" 2>&1 || fail
rm -f "${tmp}.log"
chmod 0664 "$tmp"
mv -f "$tmp" "$out"
