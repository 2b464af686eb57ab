#!/usr/bin/env bash
# A private Firebird 3 server for the tests and benchmarks of several users saving at once: its own
# folder, its own security database and SYSDBA password, its own lock files, listening on 127.0.0.1 only
# on a free port. Independent of the system's Firebird service, which may or may not be running.
#
#   firebird-test-server.sh start <folder> [<pid to outlive>]   prints the port; the SYSDBA password is
#                                                               read from standard input (one line)
#   firebird-test-server.sh stop <folder>
#
# With a pid given, a watchdog stops the server when that process ends, so that a test that crashes
# leaves no server behind.
set -euo pipefail

command="${1:-}"
folder="${2:-}"
[ -n "$command" ] && [ -n "$folder" ] || { echo "usage: $0 start|stop <folder> [<pid>]" >&2; exit 2; }

# The folder of the installed server: its engine and authentication plug-ins and messages.
firebird_root() {
  local candidate
  for candidate in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
    if [ -e "$candidate/plugins/libEngine12.so" ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

server_binary() {
  local candidate
  for candidate in /usr/sbin/firebird "$1/bin/firebird"; do
    if [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

stop_server() {
  local pid
  for name in watchdog.pid server.pid; do
    [ -f "$folder/$name" ] || continue
    pid="$(cat "$folder/$name")"
    rm -f "$folder/$name"
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$pid" 2>/dev/null || true
  done
}

case "$command" in
  stop)
    stop_server
    exit 0
    ;;
  start) ;;
  *)
    echo "usage: $0 start|stop <folder> [<pid>]" >&2
    exit 2
    ;;
esac

owner="${3:-}"
IFS= read -r password || true
[ -n "$password" ] || { echo "firebird-test-server.sh: no SYSDBA password on standard input" >&2; exit 2; }
root="$(firebird_root)" || { echo "firebird-test-server.sh: Firebird 3 server not installed (firebird3.0-server)" >&2; exit 1; }
binary="$(server_binary "$root")" || { echo "firebird-test-server.sh: the server program is missing (firebird3.0-server)" >&2; exit 1; }

folder="$(mkdir -p "$folder" && cd "$folder" && pwd)"
mkdir -p "$folder/root" "$folder/lock"
for item in plugins intl firebird.msg plugins.conf lib UDF; do
  [ -e "$root/$item" ] && ln -sfn "$root/$item" "$folder/root/$item"
done
: > "$folder/root/databases.conf"

# The security database with the SYSDBA password, made with the embedded engine as the package does.
export FIREBIRD="$folder/root" FIREBIRD_LOCK="$folder/lock"
security="$folder/security3.fdb"
security_sql=""
for candidate in /usr/share/firebird/3.0/security.sql "$root/misc/security.sql"; do
  [ -e "$candidate" ] && security_sql="$candidate" && break
done
[ -n "$security_sql" ] || { echo "firebird-test-server.sh: security.sql not found" >&2; exit 1; }

write_config() {
  cat > "$folder/root/firebird.conf" <<CONF
# Written by firebird-test-server.sh: a private test server on 127.0.0.1 only.
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $security
ServerMode = Super
UdfAccess = None
IpcName = VELTA_TEST_$1
CONF
}

write_config 0
rm -f "$security"
{
  echo "create database '$security';" | isql-fb -q
  isql-fb -q -user SYSDBA -i "$security_sql" "$security"
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "${password//\'/\'\'}" |
    isql-fb -q -user SYSDBA "$security"
} > "$folder/setup.log" 2>&1 || { cat "$folder/setup.log" >&2; exit 1; }

# A free port: a few tries, in case another program takes the one chosen before the server binds it.
for _ in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 30000))
  port_in_use "$port" && continue
  write_config "$port"
  "$binary" > "$folder/server.log" 2>&1 < /dev/null &
  server=$!
  echo "$server" > "$folder/server.pid"
  # Until it listens, however long a loaded machine makes that, or ends (another program took the port).
  while kill -0 "$server" 2>/dev/null; do
    if port_in_use "$port"; then
      if [ -n "$owner" ]; then
        (
          while kill -0 "$owner" 2>/dev/null && kill -0 "$server" 2>/dev/null; do sleep 1; done
          kill "$server" 2>/dev/null || true
        ) > /dev/null 2>&1 < /dev/null &
        echo $! > "$folder/watchdog.pid"
      fi
      echo "$port"
      exit 0
    fi
    sleep 0.1
  done
  stop_server
done
echo "firebird-test-server.sh: the server did not start" >&2
cat "$folder/server.log" >&2 || true
exit 1
