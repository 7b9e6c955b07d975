# Mirava as a Windows user sees it: mirava.exe under wine with Qt's windows
# platform plugin, inside a wine virtual desktop (wine then draws Windows'
# own window frames) on an Xvfb display, against the reference service built
# for Windows and also run under wine. Driven with xdotool; the pictures go to
# docs/screenshots/windows-*.png.

window_display=":73"
window_screen="640x1000"
window_run="$MIRAVA_WINDOWS_CACHE/window-run"
service_exe="$mirava_build_dir/tools/netvane-dev-service/netvane-dev-service.exe"
mirava_exe="$mirava_build_dir/src/app/mirava.exe"

start_window_display() {
  Xvfb "$window_display" -screen 0 "${window_screen}x24" -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  window_x_pid=$!
  export DISPLAY="$window_display"
  local _
  for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  log "window: the X display did not start"
  return 1
}

# Starts the Windows reference service under wine; sets service_origin,
# service_token and service_certificate (a Windows path).
start_window_service() {
  local data="$window_run/service"
  mkdir -p "$data"
  service_token="$(head -c 32 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=\n')"
  NETVANE_DEV_SERVICE_TOKEN="$service_token" wine "$service_exe" --port 0 \
    --data-dir "$(windows_path "$data")" >"$data/service.log" 2>&1 &
  window_service_pid=$!
  local _
  for _ in $(seq 1 600); do
    service_origin="$(sed -n 's/^listening on \(https:\/\/127\.0\.0\.1:[0-9]*\).*$/\1/p' "$data/service.log")"
    if [ -n "$service_origin" ]; then
      service_certificate="$(sed -n 's/^certificate \(.*\)$/\1/p' "$data/service.log" | tr -d '\r')"
      return 0
    fi
    sleep 0.1
  done
  log "window: the reference service did not start"
  cat "$data/service.log" >&2
  return 1
}

# Starts mirava.exe on the data folder $1 in a wine virtual desktop the size
# of the X screen.
start_window_mirava() {
  local data="$1"
  MIRAVA_SERVICE_ORIGIN="$service_origin" MIRAVA_ACCESS_TOKEN="$service_token" \
    MIRAVA_CA_CERTIFICATES="$service_certificate" \
    env -u QT_QPA_PLATFORM wine explorer "/desktop=Mirava,$window_screen" "$(windows_path "$mirava_exe")" \
    --data-dir "$(windows_path "$data")" >"$window_run/mirava.log" 2>&1 &
  window_mirava_pid=$!
}

stop_window_mirava() {
  wineserver -k || true
  wait "$window_mirava_pid" 2>/dev/null || true
}

window_shot() {
  local name="$1"
  import -display "$window_display" -window root "$repo/docs/screenshots/windows-$name.png"
  log "window: docs/screenshots/windows-$name.png"
}

window_key() { xdotool key --delay 120 "$@"; sleep 0.4; }
window_type() { xdotool type --delay 60 "$1"; sleep 0.4; }
window_click() { xdotool mousemove "$1" "$2" click 1; sleep 0.8; }

stop_window_run() {
  wineserver -k 2>/dev/null || true
  kill "${window_service_pid:-}" "${window_x_pid:-}" 2>/dev/null || true
  wait 2>/dev/null || true
}
