# Cross-compiles Mirava, its tests and helper programs, and runs the tests
# under wine64.

build_mirava() {
  local since=$SECONDS
  log "Mirava: configuring and building in $mirava_build_dir"
  (cd "$repo" && cmake --preset windows >"$logs_dir/mirava-configure.log") ||
    { tail -n 40 "$logs_dir/mirava-configure.log" >&2; return 1; }
  nice -n 5 cmake --build "$mirava_build_dir" --parallel "$jobs"
  report_time "Mirava build" "$since"
}

prepare_wine() {
  wineboot --init
  wineserver --wait
}

# The core tests and the offscreen UI tests; ctest starts each through wine64
# (the toolchain's emulator).
test_mirava() {
  run_step wine-prefix prepare_wine
  local since=$SECONDS
  log "Mirava: running the core and UI tests under wine64"
  local status=0
  ctest --test-dir "$mirava_build_dir" -L '^(core|ui)$' --output-on-failure \
    --timeout 600 ${MIRAVA_WINDOWS_CTEST_ARGS:-} || status=$?
  wineserver --wait || true
  report_time "tests under wine" "$since"
  return "$status"
}
