#!/usr/bin/env bash
# Checks that scripts/install-deps.sh installs everything the build used and the program needs to run,
# so that a fresh machine gets it too (a package installed here by earlier work hides a missing one).
#
#   scripts/check-deps.sh [BUILD_DIR]      (default: build/ of this checkout; run after configure)
#
# Build: every system file the configured build reads (the CMake files and libraries in build.ninja and
# CMakeCache.txt, the headers the compiler recorded once something has been compiled) must belong to a
# package that the listed packages pull in through Depends alone (Recommends are not installed).
# Run: the packages holding the Qt platform plugins, the Firebird driver of Qt SQL and Firebird's embedded
# engine must be listed themselves: nothing the program links pulls them in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "check-deps: $*" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] && [ -f "$build/build.ninja" ] || fail "$build is not a configured build folder"

# apt-cache answers from the package lists, which a fresh machine has only after one "apt-get update".
if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then apt-get update -qq
  elif sudo -n true 2>/dev/null; then sudo apt-get update -qq
  else fail "apt has no package lists yet: run 'sudo apt-get update' once, then run this again"
  fi
fi

"$root/scripts/install-deps.sh" --list | sort -u >"$work/listed"
# A virtual name is never "installed", so install-deps.sh would call apt-get on every run.
for p in $(cat "$work/listed"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    fail "$p, listed in scripts/install-deps.sh, is not an installed package (a virtual name? list the package that provides it)"
done
# Essential packages are on every Debian machine.
dpkg-query -W -f='${Essential} ${Package}\n' | awk '$1 == "yes" { print $2 }' >"$work/essential"
# The closure: every package and every alternative named, virtual names with their providers.
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
  --no-enhances $(cat "$work/listed" "$work/essential") 2>/dev/null |
  sed -E 's/^[ |]*(Pre)?Depends: //; s/^ +//; s/[<>]//g; s/:(any|amd64|i386|all)$//' | sort -u >"$work/closure"
grep -qx build-essential "$work/closure" || fail "apt-cache does not know the listed packages: run 'sudo apt-get update' and try again"

# The system files the build used: absolute paths outside this checkout and its build folder.
{
  grep -ohE "/(usr|lib|lib64|bin|sbin|etc|opt)/[^ :;'\"\$]+" "$build/build.ninja" "$build/CMakeCache.txt"
  if [ -f "$build/.ninja_deps" ]; then
    ninja -C "$build" -t deps 2>/dev/null | sed -nE 's#^ +(/.*)$#\1#p'
  fi
} | { grep -v -e "^$root/" -e "^$build/" || true; } | sort -u |
  while IFS= read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done >"$work/files"

# File -> owning packages, through dpkg -S; a path dpkg does not know is tried resolved
# (links such as /usr/bin/c++) and in the other half of the merged /usr.
owners() { # reads paths, prints "package<TAB>path" lines for those dpkg knows
  { xargs -r dpkg -S 2>/dev/null || true; } | { grep -v '^diversion ' || true; } |
    sed -nE 's/^(.+): (\/.*)$/\1\t\2/p' |
    awk -F'\t' '{ n = split($1, p, ", "); for (i = 1; i <= n; i++) { sub(/:.*/, "", p[i]); print p[i] "\t" $2 } }'
}
owners <"$work/files" >"$work/owned"
cut -f2 "$work/owned" | sort -u >"$work/known"
sort "$work/files" | comm -23 - "$work/known" >"$work/unknown"
while IFS= read -r f; do
  for g in "$(readlink -f "$f")" "${f#/usr}" "/usr$f"; do
    if [ "$g" != "$f" ]; then printf '%s\t%s\n' "$g" "$f"; fi
  done
done <"$work/unknown" >"$work/alias"
cut -f1 "$work/alias" | owners | awk -F'\t' 'NR == FNR { orig[$1] = $2; next } { print $1 "\t" orig[$2] }' \
  "$work/alias" - >>"$work/owned"

status=0
# A file is fine when any of its owners is in the closure.
awk -F'\t' 'NR == FNR { ok[$1] = 1; next } { if ($1 in ok) good[$2] = 1; else bad[$2] = bad[$2] ? bad[$2] ", " $1 : $1 }
            END { for (f in bad) if (!(f in good)) print bad[f] "\t" f }' "$work/closure" "$work/owned" |
  sort >"$work/missing"
if [ -s "$work/missing" ]; then
  status=1
  echo "The build used files of packages that scripts/install-deps.sh does not install (found here only because they were already installed):" >&2
  awk -F'\t' '{ if (!($1 in first) || $2 ~ /Config\.cmake$/ && first[$1] !~ /Config\.cmake$/) first[$1] = $2; n[$1]++ }
              END { for (p in first) printf "  %s (e.g. %s, %d file(s))\n", p, first[p], n[p] }' "$work/missing" | sort >&2
  echo "  -> add the package(s) to scripts/install-deps.sh" >&2
fi
cut -f2 "$work/owned" | sort -u | comm -23 "$work/files" - >"$work/orphans"
if [ -s "$work/orphans" ]; then
  status=1
  echo "The build used files that belong to no Debian package (a fresh machine does not have them):" >&2
  sed 's/^/  /' "$work/orphans" >&2
fi

# Run time: plugins loaded by name, so no link records them.
for plugin in "qt6/plugins/platforms/libqxcb.so|Qt platform plugin xcb (the desktop)" \
  "qt6/plugins/platforms/libqoffscreen.so|Qt platform plugin offscreen (the tests)" \
  "qt6/plugins/sqldrivers/libqsqlibase.so|Qt SQL driver for Firebird" \
  "firebird/*/plugins/libEngine*.so|Firebird embedded engine"; do
  pattern="${plugin%%|*}" what="${plugin#*|}"
  owner=$(dpkg -S "*/$pattern" 2>/dev/null | sed -nE 's/^([^:,]+).*/\1/p' | head -1)
  if [ -z "$owner" ]; then
    status=1
    echo "No installed package holds the $what (*/$pattern): add the package that provides it to scripts/install-deps.sh" >&2
  elif ! grep -qx "$owner" "$work/listed"; then
    status=1
    echo "The $what (*/$pattern) comes from $owner, which scripts/install-deps.sh does not list: add $owner to scripts/install-deps.sh" >&2
  fi
done

[ "$status" -eq 0 ] && echo "check-deps: $(wc -l <"$work/files") system files of the build and 4 run-time plugins come from packages that scripts/install-deps.sh installs"
exit "$status"
