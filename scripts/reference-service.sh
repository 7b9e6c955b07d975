# Sourced by scripts that run Mirava against the local Netvane reference
# service (scripts/run, scripts/accessibility-tree); not run by itself.

# start_reference_service DATA_DIR [OPTION...]: starts the built service in
# the background with a fresh access token, its data in DATA_DIR and the
# further options, waits until it listens, and sets service_pid, origin, token
# and certificate. The caller stops it.
start_reference_service() {
  local service_data=$1
  shift
  mkdir -p "$service_data"
  # A token for this run only: 32 random bytes in URL-safe Base64, 43 characters.
  token=$(head -c 32 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=\n')
  local service_log="$service_data/service.log"

  NETVANE_DEV_SERVICE_TOKEN="$token" build/dev/tools/netvane-dev-service/netvane-dev-service \
    --port 0 --data-dir "$service_data" "$@" >"$service_log" 2>&1 &
  service_pid=$!

  origin=""
  for _ in $(seq 1 300); do
    origin=$(sed -n 's/^listening on \(https:\/\/127\.0\.0\.1:[0-9]*\)$/\1/p' "$service_log")
    [ -n "$origin" ] && break
    if ! kill -0 "$service_pid" 2>/dev/null; then
      echo "The reference service did not start:" >&2
      cat "$service_log" >&2
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$origin" ]; then
    echo "The reference service did not report its address in 30 seconds; see $service_log" >&2
    return 1
  fi
  certificate=$(sed -n 's/^certificate //p' "$service_log")
}
