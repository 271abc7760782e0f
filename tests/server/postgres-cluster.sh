#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server's tests, on a free loopback port.
#   postgres-cluster.sh start STATE_DIR [durable]   creates and starts it; STATE_DIR/url names it
#   postgres-cluster.sh stop STATE_DIR              stops it and removes everything it made
# The tests' cluster skips flushing to disk (nothing in it has to survive the machine).
# "durable" is the load bench's: an acknowledged commit is on disk, with the settings
# server/README.md gives operators for many uploads (no checkpoint within a run, lz4 for
# the saves and the WAL's page images where the server was built with lz4, WAL timings
# counted). Its WAL files are made before it is used, as on a database that has run for a
# while: a new cluster would otherwise write and flush 16 MB of zeros every 1,500 uploads
# or so, with every commit waiting behind it.
# PostgreSQL refuses to run as root, so as root the cluster belongs to the postgres user.
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}
flavour=${3:-}
mkdir -p "$state"

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bindir/initdb" ] || { echo "postgres-cluster: no PostgreSQL server installed (scripts/install-deps)" >&2; exit 1; }

as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

stop() {
    [ -f "$state/cluster" ] || return 0
    local cluster
    cluster=$(cat "$state/cluster")
    "${as_owner[@]}" "$bindir/pg_ctl" stop -D "$cluster/data" -m immediate -s >/dev/null 2>&1 || true
    rm -rf "$cluster"
    rm -f "$state/cluster" "$state/url"
}

# 2 GB of WAL files (the minimum the cluster keeps), written once by switching to a
# new file 128 times; the checkpoint after it keeps them for reuse.
make_wal_files() {
    local psql=(psql "$1" -X -q -v ON_ERROR_STOP=1)
    "${psql[@]}" -c "CREATE TABLE wal_files_made (n integer)" >/dev/null
    for _ in $(seq 1 128); do
        echo "INSERT INTO wal_files_made VALUES (1); SELECT pg_switch_wal();"
    done | "${psql[@]}" >/dev/null
    "${psql[@]}" -c "DROP TABLE wal_files_made" -c "CHECKPOINT" -c "SELECT pg_stat_reset_shared('wal')" >/dev/null
}

case "$action" in
start)
    stop
    cluster=$(mktemp -d /tmp/quillow-postgres-XXXXXX)
    echo "$cluster" >"$state/cluster"
    chmod 755 "$cluster"
    [ ${#as_owner[@]} -eq 0 ] || chown postgres "$cluster"
    "${as_owner[@]}" "$bindir/initdb" -D "$cluster/data" -U postgres -A trust -E UTF8 --no-locale --no-sync \
        >"$cluster/initdb.log" 2>&1 || { cat "$cluster/initdb.log" >&2; exit 1; }
    settings="-c fsync=off -c full_page_writes=off"
    if [ "$flavour" = durable ]; then
        settings="-c shared_buffers=1GB -c min_wal_size=2GB -c max_wal_size=4GB -c checkpoint_timeout=15min"
        settings+=" -c track_wal_io_timing=on"
        if ldd "$bindir/postgres" | grep -q liblz4; then
            settings+=" -c default_toast_compression=lz4 -c wal_compression=lz4"
        fi
    fi
    for attempt in $(seq 1 20); do
        port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        if "${as_owner[@]}" "$bindir/pg_ctl" start -D "$cluster/data" -w -t 30 -s -l "$cluster/server.log" \
            -o "-p $port -k $cluster -c listen_addresses=127.0.0.1 -c max_connections=400 $settings" ; then
            url="postgresql://postgres@127.0.0.1:$port/postgres"
            [ "$flavour" = durable ] && make_wal_files "$url"
            echo "$url" >"$state/url"
            exit 0
        fi
    done
    cat "$cluster/server.log" >&2
    exit 1
    ;;
stop)
    stop
    ;;
*)
    echo "postgres-cluster: start or stop" >&2
    exit 2
    ;;
esac
