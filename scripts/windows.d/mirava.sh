# Cross-compiles Mirava, its tests, helper programs and the start-up
# benchmark, and runs the tests under wine64.

build_mirava() {
  local since=$SECONDS
  log "Mirava: configuring and building in $mirava_build_dir"
  (cd "$repo" && cmake --preset windows >"$logs_dir/mirava-configure.log") ||
    { tail -n 40 "$logs_dir/mirava-configure.log" >&2; return 1; }
  nice -n 5 cmake --build "$mirava_build_dir" --parallel "$jobs"
  report_time "Mirava build" "$since"
}

# wine passes no QT_ variable of the Linux environment to Windows programs,
# so the tests' Qt settings live in the prefix's user environment.
prepare_wine() {
  wineboot --init
  wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f
  wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f
  wineserver --wait
}

# Every test, started by ctest through wine (the toolchain's emulator); the
# offscreen platform. MIRAVA_WINDOWS_TEST_LABELS narrows the run to labels
# (a ctest regular expression such as '^(core|ui)$'). The log, with each
# test's output and the cases skipped under wine, is logs/tests.log.
test_mirava() {
  run_step wine-prefix prepare_wine
  local since=$SECONDS status=0 log_file="$logs_dir/tests.log"
  local labels=()
  [ -z "${MIRAVA_WINDOWS_TEST_LABELS:-}" ] || labels=(-L "$MIRAVA_WINDOWS_TEST_LABELS")
  log "Mirava: running the tests under wine64 (log: $log_file)"
  ctest --test-dir "$mirava_build_dir" "${labels[@]}" --output-on-failure --verbose \
    --timeout 900 --parallel "$jobs" ${MIRAVA_WINDOWS_CTEST_ARGS:-} >"$log_file" 2>&1 || status=$?
  wineserver --wait || true
  grep -E '^[0-9]+% tests passed|^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Exception|Not Run)' \
    "$log_file" || true
  log "cases skipped under wine:"
  grep -E '^[0-9]+: SKIP   : ' "$log_file" | sed 's/^[0-9]*: SKIP   : /  /' || true
  report_time "tests under wine" "$since"
  return "$status"
}

# The start-up benchmark built for Windows, under wine: the application and
# the bare window alternately, on the windows platform on an Xvfb display
# (see child_run_windows.cpp), in the prefix without the tests' settings.
bench_mirava() {
  log "start-up benchmark under wine"
  prepare_window_prefix
  WINEPREFIX="$window_wine_prefix" xvfb-run -a -s "-screen 0 1280x1024x24" \
    wine "$mirava_build_dir/bench/startup/bench_startup.exe" "${MIRAVA_WINDOWS_BENCH_RUNS:-20}" \
    --without-long-texts 9>&- |
    tr -d '\r' | tee "$logs_dir/bench_startup.log"
  WINEPREFIX="$window_wine_prefix" wineserver --wait || true
}
