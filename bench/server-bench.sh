#!/usr/bin/env bash
# The server's load bench, everything on loopback: nginx serving a small static file beside
# quillow-server on SQLite, on one PostgreSQL, and two servers sharing that PostgreSQL, at
# the same connections with the same client (wrk), beside what that PostgreSQL takes with no
# server in front of it; the one and the two servers again, each held to cores of its own
# as on machines of their own; then slow clients and a header flood against a fresh server.
# Prints one table. Every run is bounded in time; nginx, the servers and the PostgreSQL
# cluster live in a temporary folder on free ports and are stopped at the end.
#   bench/server-bench.sh BUILD_DIR   (make bench-server)
# Environment: BENCH_SECONDS (each run, default 3), BENCH_CONNECTIONS (64), BENCH_WRK_THREADS (8),
# BENCH_SERVER_OPTIONS (more options for every server), BENCH_UPLOAD_ACCOUNTS (accounts the uploads go to, 64), BENCH_PARTS (which parts run, default all: "sqlite exact postgres cores attack"; nginx always
# runs, since the server's rates are compared with its rate in the same run; "info-only" beside
# them leaves out all but the getInfo rows, for quick comparisons).
set -euo pipefail

build=${1:?build folder}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
server_bin=$build/server/quillow-server
[ -x "$server_bin" ] || { echo "server-bench: no $server_bin (build first)" >&2; exit 1; }
seconds=${BENCH_SECONDS:-3}
connections=${BENCH_CONNECTIONS:-64}
wrk_threads=${BENCH_WRK_THREADS:-8}
upload_accounts=${BENCH_UPLOAD_ACCOUNTS:-64}
parts=" ${BENCH_PARTS:-sqlite exact postgres cores attack} "
part() { [[ $parts == *" $1 "* ]]; }

# wrk and nginx, when missing (quietly skipped when there).
missing=()
for p in wrk nginx; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "server-bench: installing ${missing[*]}"
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq </dev/null
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
fi

work=$(mktemp -d /tmp/quillow-server-bench-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
    "$root/tests/server/postgres-cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
probe() { python3 "$here/server_probe.py" "$@"; }

wait_for_port() {
    for _ in $(seq 1 100); do
        python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $1), 0.2)" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "server-bench: nothing answers on port $1" >&2
    exit 1
}

# A server on loopback; its port in $server_port, its process id in $server_pid.
start_server() {
    server_port=$(free_port)
    ${2:+taskset -c "$2"} "$server_bin" --listen "127.0.0.1:$server_port" --db "$1" --quiet --registrations-per-hour 0 \
        ${BENCH_SERVER_OPTIONS:-} >>"$work/server.log" 2>&1 &
    server_pid=$!
    pids+=("$server_pid")
    wait_for_port "$server_port"
}

stop_server() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

rows=()
upload_rate=0
upload_row=0
row() { rows+=("$(printf '| %-68s | %9s | %7s | %7s | %s' "$@")"); }

# wrk against PORTS (one wrk per port, the connections shared out, started together):
#   load NAME "PORT [PORT]" METHOD PATH BODIES EXPECT [NOTE]
# leaves the total accepted answers in $accepted and the rate in $rate.
load() {
    local name=$1 ports=$2 method=$3 path=$4 bodies=$5 expect=$6 note=${7:-}
    local count per runs=() i=0
    count=$(wc -w <<<"$ports")
    per=$((connections / count))
    for port in $ports; do
        i=$((i + 1))
        BENCH_METHOD=$method BENCH_PATH=$path BENCH_BODIES=$bodies BENCH_EXPECT=$expect \
            BENCH_RESULT=$work/result.$i BENCH_SPREAD="$(((i - 1) * (wrk_threads / count))) $wrk_threads" \
            timeout $((seconds + 20)) ${wrk_cores:+taskset -c "$wrk_cores"} \
            wrk -t "$((wrk_threads / count))" -c "$per" -d "${seconds}s" --timeout 5s \
            -s "$here/wrk-requests.lua" "http://127.0.0.1:$port$path" >"$work/wrk.$i.log" 2>&1 &
        runs+=($!)
    done
    for run in "${runs[@]}"; do wait "$run" || { cat "$work"/wrk.*.log >&2; exit 1; }; done
    # Summed over the wrk processes; the latencies are the slowest one's.
    read -r accepted refused total errors rate p50 p99 < <(
        cat "$work"/result.[0-9]* | awk '{ ok += $1; bad += $2; n += $3; e += $4; rate += $1 / $5;
            if ($6 > p50) p50 = $6; if ($7 > p99) p99 = $7 }
            END { printf "%d %d %d %d %.0f %.2f %.2f\n", ok, bad, n, e, rate, p50, p99 }')
    rm -f "$work"/result.[0-9]*
    local failures=""
    [ $((refused + errors)) -gt 0 ] && failures=" ($refused refused, $errors socket errors)"
    row "$name" "$rate" "$p50" "$p99" "$note$failures"
}

save_body() {  # a form body uploading a 20 KB save for LOGIN PASSWORD
    python3 - "$1" "$2" <<'EOF'
import random, sys, urllib.parse
random.seed(sys.argv[1])
items = ",".join('{"n":%d,"t":%d,"s":"item %d"}' % (random.randrange(1000), random.randrange(86400), random.randrange(97))
                 for _ in range(700))
save = ('{"money":%d,"name":"Bench & load = 1","items":[%s]}' % (random.randrange(100000), items))[:20480 - 2] + "]}"
q = lambda v: urllib.parse.quote(v, safe="")
print("log=%s&pass=%s&s1=%s&s2=%s" % (q(sys.argv[1]), q(sys.argv[2]), q(save), q("2025-01-01 12:00:00")))
EOF
}

# Accounts on the database behind PORT: empty-0 (no save), full-0 (a 20 KB save) and the
# upload accounts up-0..; their form bodies in $work/*.body, the upload bodies in uploads.bodies.
make_accounts() {
    local port=$1 jobs=()
    part info-only && upload_accounts=0
    for name in empty-0 full-0 $(seq -f 'up-%g' 0 $((upload_accounts - 1))); do
        (password=$(probe get "$port" /sync/reg.php "log=$name&pass=")
         printf 'log=%s&pass=%s\n' "$name" "$password" >"$work/$name.body"
         [ "${name%-*}" = empty ] || save_body "$name" "$password" >"$work/$name.upload") &
        jobs+=($!)
        # A few at a time: a busy machine hashes 66 passwords at once slower than a
        # registration may take.
        if [ $((${#jobs[@]} % 8)) -eq 0 ]; then wait "${jobs[@]: -8}"; fi
    done
    for job in "${jobs[@]}"; do wait "$job"; done
    probe get "$port" /sync/set.php "$(cat "$work/full-0.upload")" >/dev/null
    [ "$upload_accounts" -eq 0 ] || cat "$work"/up-*.upload >"$work/uploads.bodies"
}

# Each server verifies every password once before it is timed (as after any log-in).
warm_up() {
    for name in empty-0 full-0 $(seq -f 'up-%g' 0 $((upload_accounts - 1))); do
        probe get "$1" /sync/getNum.php "$(cat "$work/$name.body")" >/dev/null
    done
}

# The WAL flushes' time in ms so far on the bench's PostgreSQL (none: no PostgreSQL).
wal_flush_ms() {
    [ -n "${pg_url:-}" ] || return 0
    psql "$pg_url" -XqAtc "SELECT round(wal_sync_time) FROM pg_stat_wal"
}

upload_total() {  # the upload accounts' counters summed, read through PORT
    local sum=0
    for i in $(seq 0 $((upload_accounts - 1))); do
        sum=$((sum + $(probe get "$1" /sync/getNum.php "$(cat "$work/up-$i.body")")))
    done
    echo "$sum"
}

# The server rows for the servers on PORTS: getInfo, uploads with the counter check, city,
# weather; "short" as the fourth argument leaves out all but getInfo without a save and uploads.
server_rows() {
    local label=$1 ports=$2 short=${4:-} first before after note flushed_before flushed
    first=${ports%% *}
    load "$label: getInfo, no save" "$ports" POST /sync/getInfo.php "$work/empty-0.body" '^{' "$3"
    info_empty_rate=$rate
    info_row=$((${#rows[@]} - 1))
    [ -n "$short" ] || load "$label: getInfo, 20 KB save" "$ports" POST /sync/getInfo.php "$work/full-0.body" '^{'
    part info-only && return
    before=$(upload_total "$first")
    flushed_before=$(wal_flush_ms)
    load "$label: upload (set.php), 20 KB save" "$ports" POST /sync/set.php "$work/uploads.bodies" '^%d+$' "__UPLOAD__"
    upload_rate=$rate
    upload_row=$((${#rows[@]} - 1))
    flushed=$(wal_flush_busy "$flushed_before")
    after=$(upload_total "$first")
    # wrk stops with a request in flight on each connection: those may be stored unanswered.
    local moved=$((after - before))
    if [ "$moved" -ge "$accepted" ] && [ "$moved" -le $((accepted + connections)) ]; then
        note="counters +$moved: the $accepted answered and $((moved - accepted)) cut off in flight$flushed"
    else
        note="COUNTERS MOVED BY $moved FOR $accepted ANSWERED"
        bench_failed=1
    fi
    rows[-1]=${rows[-1]/__UPLOAD__/$note}
    [ -z "$short" ] || return 0
    load "$label: city.php" "$ports" GET /weather/city.php "" ""
    load "$label: weather.php?city=Moscow" "$ports" GET "/weather/weather.php?city=Moscow" "" ""
}

# "; WAL flushes busy N % of the run" since wal_flush_ms answered BEFORE (PostgreSQL only).
wal_flush_busy() {
    [ -n "${pg_url:-}" ] || return 0
    awk -v a="$1" -v b="$(wal_flush_ms)" -v s="$seconds" 'BEGIN { printf "; WAL flushes busy %.0f %% of the run", (b - a) / (s * 10) }'
}

# What the database at LOCATION takes with no server in front of it, from THREADS threads.
store_row() {
    local label=$1 location=$2 threads=$3 flushed_before out
    flushed_before=$(wal_flush_ms)
    out=$("$build/bench/quillow-store-load" --db "$location" --threads "$threads" --seconds "$seconds") || {
        echo "$out" >&2
        bench_failed=1
    }
    read -r _ _ _ _ _ _ store_rate _ < <(grep '^stored' <<<"$out")
    row "$label" "$store_rate" "" "" "$(grep -o 'counters exact: .*' <<<"$out")$(wal_flush_busy "$flushed_before")"
}

# Two servers on the bench's PostgreSQL, each held to the cores given, if any:
# $one_port and $one_pid, $two_port and $two_pid.
start_two_servers() {
    start_server "$pg_url" "${1:-}"
    one_port=$server_port
    one_pid=$server_pid
    start_server "$pg_url" "${2:-}"
    two_port=$server_port
    two_pid=$server_pid
}

# The first server's rows, then both servers' with their getInfo and upload rates as
# ratios to the first's: one_then_two LABEL_ONE LABEL_TWO [short]
one_then_two() {
    server_rows "$1" "$one_port" "" "${3:-}"
    local one_info=$info_empty_rate one_upload=$upload_rate
    server_rows "$2" "$one_port $two_port" "" "${3:-}"
    rows[info_row]+=$(awk -v a="$info_empty_rate" -v b="$one_info" 'BEGIN { printf "%.2fx one server", a / b }')
    part info-only || rows[upload_row]+="; $(awk -v a="$upload_rate" -v b="$one_upload" 'BEGIN { printf "%.2fx one server", a / b }')"
}

# Cores for the bench's processes when each server is held to cores of its own: two
# servers on 2 cores each (the size of a small machine), wrk on 3, PostgreSQL on the rest.
wrk_cores=""
server_cores=("0-1" "2-3")
pinned_wrk_cores="4-6"
pinned_pg_cores="7-$(($(nproc) - 1))"

bench_failed=0
echo "server-bench: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); ${seconds} s per run," \
    "$connections connections, wrk with $wrk_threads threads"

# nginx: a small static file (the size of an account's information without a save).
mkdir -p "$work/nginx/html"
printf '{"login":"empty-0","telegram_id":"","yandex_id":"","address":"","skip_points":0,"rebirths":0,"push_enabled":false,"s1":"","s2":"","s3":""}' \
    >"$work/nginx/html/info.json"
nginx_port=$(free_port)
user_line=""
[ "$(id -u)" -eq 0 ] && user_line="user root;"
cat >"$work/nginx/nginx.conf" <<EOF
$user_line
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    keepalive_requests 100000;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/nginx/html;
    }
}
EOF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx/start.log" || { cat "$work/nginx/start.log" >&2; exit 1; }
wait_for_port "$nginx_port"
load "nginx: static file, $(stat -c %s "$work/nginx/html/info.json") bytes" "$nginx_port" GET /info.json "" ""
nginx_rate=$rate
kill "$(cat "$work/nginx.pid")"

# One server on SQLite.
if part sqlite; then
start_server "$work/bench.db"
make_accounts "$server_port"
warm_up "$server_port"
server_rows "SQLite" "$server_port" ""
rows[info_row]="${rows[info_row]}$(awk -v a="$info_empty_rate" -v b="$nginx_rate" 'BEGIN { printf "%.2fx nginx", a / b }')"
stop_server "$server_pid"
fi

# The load tool waits for every answer, so its check of the counters is exact.
if part exact; then
start_server "$work/exact.db"
"$build/bench/quillow-server-load" --url "http://127.0.0.1:$server_port/" --mode upload --connections "$connections" \
    --accounts "$upload_accounts" --seconds "$seconds" >"$work/exact.log" 2>&1 || bench_failed=1
read -r _ exact_ok _ _ _ _ _ _ _ exact_rate _ _ _ exact_p50 _ _ exact_p99 _ < <(grep '^set.php' "$work/exact.log")
row "SQLite: upload, quillow-server-load's clients" "$exact_rate" "$exact_p50" "$exact_p99" \
    "$(grep -o 'counters moved by exactly that many: .*' "$work/exact.log")"
stop_server "$server_pid"
fi

# One server, then two, on one throwaway PostgreSQL cluster; first the cluster by itself.
if part postgres || part cores; then
"$root/tests/server/postgres-cluster.sh" start "$work/pg" durable
pg_url=$(cat "$work/pg/url")
start_two_servers
make_accounts "$one_port"
warm_up "$one_port"
warm_up "$two_port"
fi

# A server's pool holds 24 connections: so many threads are one server's share, twice as
# many two servers'.
if part postgres && ! part info-only; then
store_row "PostgreSQL alone, 24 connections (no server)" "$pg_url" 24
store_row "PostgreSQL alone, 48 connections (no server)" "$pg_url" 48
fi

# Both servers share every core with the PostgreSQL and with wrk.
if part postgres; then
one_then_two "PostgreSQL, one server" "PostgreSQL, two servers"
fi

# Each server, the PostgreSQL and wrk on cores of their own, as on machines of their own.
if part cores; then
if [ "$(nproc)" -lt 12 ]; then
    row "Servers on cores of their own" "" "" "" "left out: $(nproc) cores, 12 needed"
else
    # New backends are forked by the postmaster and keep its cores.
    postmaster=$(head -1 "$(cat "$work/pg/cluster")/data/postmaster.pid")
    for pid in "$postmaster" $(pgrep -P "$postmaster"); do
        taskset -a -p -c "$pinned_pg_cores" "$pid" >/dev/null
    done
    stop_server "$one_pid"
    stop_server "$two_pid"
    wrk_cores=$pinned_wrk_cores
    start_two_servers "${server_cores[0]}" "${server_cores[1]}"
    warm_up "$one_port"
    warm_up "$two_port"
    one_then_two "PostgreSQL, one server on 2 cores" "PostgreSQL, two servers on 2 cores each" short
    wrk_cores=""
fi
fi

if part postgres || part cores; then
stop_server "$two_pid"
stop_server "$one_pid"
"$root/tests/server/postgres-cluster.sh" stop "$work/pg"
pg_url=""
fi

# Slow clients and a header flood against a fresh server on SQLite.
if part attack; then
start_server "$work/attack.db"
slow=$(probe slow "$server_port" 500 5)
flood=$(probe flood "$server_port" "$server_pid" 64 5)
stop_server "$server_pid"
fi

echo
printf '| %-68s | %9s | %7s | %7s | %s\n' "" "answers/s" "p50 ms" "p99 ms" "notes"
printf '|%s|%s|%s|%s|%s\n' "----------------------------------------------------------------------" "-----------" "---------" "---------" "------"
printf '%s\n' "${rows[@]}"
if part attack; then
echo
echo "500 slow connections open (headers or bodies a byte a second), city.php on new connections:"
echo "    $slow"
echo "64 connections flooding headers for 5 s, the server's resident memory:"
echo "    $flood"
fi
exit "$bench_failed"
