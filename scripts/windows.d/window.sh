# Mirava as a Windows user sees it: the packaged mirava.exe under wine with
# Qt's windows platform plugin, inside a wine virtual desktop (wine then draws
# Windows' own window frames) on an Xvfb display, against the reference
# service built for Windows and also run under wine. Driven with xdotool and
# the clipboard; the pictures go to docs/screenshots/windows-*.png.

window_display=":73"
window_screen="640x1000"
window_run="$MIRAVA_WINDOWS_CACHE/window-run"
service_exe="$mirava_build_dir/tools/netvane-dev-service/netvane-dev-service.exe"

start_window_display() {
  Xvfb "$window_display" -screen 0 "${window_screen}x24" -dpi 96 -nolisten tcp >/dev/null 2>&1 9>&- &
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
    --data-dir "$(windows_path "$data")" >"$data/service.log" 2>&1 9>&- &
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

# Starts the packaged mirava.exe on the data folder $1, in a wine virtual
# desktop the size of the X screen, with nothing on wine's search path.
start_window_mirava() {
  local data="$1"
  MIRAVA_SERVICE_ORIGIN="$service_origin" MIRAVA_ACCESS_TOKEN="$service_token" \
    MIRAVA_CA_CERTIFICATES="$service_certificate" WINEPATH= \
    wine explorer "/desktop=Mirava,$window_screen" \
    "$(windows_path "$package_root/$package_name/mirava.exe")" \
    --data-dir "$(windows_path "$data")" >>"$window_run/mirava.log" 2>&1 9>&- &
}

# Closes the window as a user does (Alt+F4) and waits for the program's end;
# the virtual desktop stays for the next start.
stop_window_mirava() {
  xdotool key alt+F4
  local _
  for _ in $(seq 1 100); do
    pgrep -f "$package_name.mirava\\.exe" >/dev/null || return 0
    sleep 0.1
  done
  log "window: mirava.exe did not end after Alt+F4"
  return 1
}

window_shot() {
  import -display "$window_display" -window root "$repo/docs/screenshots/windows-$1.png"
  log "window: docs/screenshots/windows-$1.png"
}

# The window sits at the desktop's top left: a 3-pixel frame and a 20-pixel
# caption, then the 480x900 client area whose bottom 80 pixels are the
# navigation bar. Clicks destination $1 of $2.
window_destination() {
  local index="$1" count="$2"
  xdotool mousemove $((3 + 480 * (2 * index + 1) / (2 * count))) $((23 + 900 - 40)) click 1
  sleep 3
}

# Pastes text through the X clipboard, which wine hands to Windows' (xdotool
# cannot type Cyrillic into a wine window).
window_paste() {
  printf '%s' "$1" | xclip -selection clipboard
  sleep 0.5
  xdotool key ctrl+v
  sleep 0.5
}

# A profile that has been through onboarding, with the companion, career and
# connection sections: five destinations.
write_window_profile() {
  mkdir -p "$1"
  cat >"$1/settings.json" <<'JSON'
{"mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03",
 "mirava_assistant_name": "Вера", "mirava_assistant_gender": "female",
 "mirava_enabled_modules": ["companion", "career", "day", "tarot", "horoscope", "lunar", "look", "connection"],
 "mirava_modules_schema": 7}
JSON
}

take_windows_screenshots() {
  local since=$SECONDS
  (
    export WINEPREFIX="$window_wine_prefix"
    prepare_window_prefix
    rm -rf "$window_run"
    mkdir -p "$window_run"
    trap 'wineserver -k 2>/dev/null || true; kill $(jobs -p) 2>/dev/null || true' EXIT
    start_window_display
    start_window_service

    start_window_mirava "$window_run/new-user"
    sleep 15
    window_shot onboarding
    stop_window_mirava

    write_window_profile "$window_run/anna"
    start_window_mirava "$window_run/anna"
    sleep 20
    window_shot today
    window_destination 1 5
    xdotool mousemove 240 $((23 + 900 - 80 - 40)) click 1
    window_paste "Привет! Как пройдёт мой день?"
    xdotool key Return
    sleep 10
    window_shot companion
    window_destination 2 5
    sleep 5
    window_shot career
    window_destination 3 5
    window_shot connection
    stop_window_mirava

    # The conversation is read back after a restart: its key is in Windows'
    # credential store.
    start_window_mirava "$window_run/anna"
    sleep 15
    window_destination 1 5
    window_shot companion-after-restart
    stop_window_mirava
  )
  report_time "window screenshots" "$since"
}
