# A throw-away PostgreSQL cluster on 127.0.0.1 for the server's tests and
# benchmarks; sourced by scripts/test and scripts/bench. initdb and the
# server refuse to run as root, so root runs them as the postgres user of the
# Debian package.
#
#   pg_cluster_start [SERVER OPTION ...]   starts one and exports its address
#                                          in VELLAMY_TEST_POSTGRES; says so
#                                          and returns 1 when it cannot
#   pg_cluster_stop                        stops it and removes its files

pg_cluster_dir=""
pg_cluster_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)

pg_cluster_as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

# A port of 127.0.0.1 the kernel chose as free just now. Another program can
# take it before the cluster listens there: the cluster is then started
# again on another.
pg_cluster_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

pg_cluster_start() {
  if [ -z "$pg_cluster_bin" ] || { [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; }; then
    echo "$(basename "$0"): PostgreSQL is not installed; its figures and tests are skipped"
    return 1
  fi
  pg_cluster_dir=$(mktemp -d /tmp/vellamy-pg-XXXXXX)
  [ "$(id -u)" -eq 0 ] && chown postgres "$pg_cluster_dir"
  local port try
  if pg_cluster_as_pg "$pg_cluster_bin/initdb" -N -A trust -U postgres -D "$pg_cluster_dir/data" \
       >"$pg_cluster_dir/initdb.log" 2>&1; then
    for try in 1 2 3 4 5; do
      port=$(pg_cluster_free_port)
      rm -f "$pg_cluster_dir/server.log"
      if pg_cluster_as_pg "$pg_cluster_bin/pg_ctl" -D "$pg_cluster_dir/data" -l "$pg_cluster_dir/server.log" -w \
           -o "-p $port -k $pg_cluster_dir -c listen_addresses=127.0.0.1 $*" start >/dev/null 2>&1; then
        export VELLAMY_TEST_POSTGRES="postgresql://postgres@127.0.0.1:$port/postgres"
        return 0
      fi
      grep -q 'Address already in use' "$pg_cluster_dir/server.log" 2>/dev/null || break
      echo "$(basename "$0"): port $port was taken before PostgreSQL listened on it; trying another"
    done
  fi
  # The folder goes when the run ends: what went wrong is shown here.
  echo "$(basename "$0"): PostgreSQL did not start; the last lines of its logs:"
  tail -n 20 "$pg_cluster_dir"/initdb.log "$pg_cluster_dir"/server.log 2>/dev/null || true
  return 1
}

pg_cluster_stop() {
  [ -n "$pg_cluster_dir" ] || return 0
  pg_cluster_as_pg "$pg_cluster_bin/pg_ctl" -D "$pg_cluster_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_cluster_dir"
  pg_cluster_dir=""
}
