# Folders, tool names and the small helpers every step of scripts/windows uses.

if [ -z "${MIRAVA_WINDOWS_CACHE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    MIRAVA_WINDOWS_CACHE=/var/cache/mirava-windows
  else
    MIRAVA_WINDOWS_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/mirava-windows"
  fi
fi
export MIRAVA_WINDOWS_CACHE
# Everything built for Windows is installed here; the toolchain file finds it
# through this variable.
export MIRAVA_WINDOWS_PREFIX="$MIRAVA_WINDOWS_CACHE/prefix"

mingw_triplet=x86_64-w64-mingw32
sources_dir="$MIRAVA_WINDOWS_CACHE/src"
builds_dir="$MIRAVA_WINDOWS_CACHE/build"
logs_dir="$MIRAVA_WINDOWS_CACHE/logs"
stamps_dir="$MIRAVA_WINDOWS_CACHE/stamps"
mirava_build_dir="$repo/build/windows"
# Host Qt whose moc, rcc and uic the cross build runs; same version as the sources.
host_qt_prefix=/usr
host_qt_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
jobs="${MIRAVA_WINDOWS_JOBS:-$(nproc)}"

mkdir -p "$sources_dir" "$builds_dir" "$logs_dir" "$stamps_dir" "$MIRAVA_WINDOWS_PREFIX"

# One run at a time uses the cache. Programs left running in the background
# (X displays, services) are started with descriptor 9 closed.
exec 9>"$MIRAVA_WINDOWS_CACHE/lock"
if ! flock -n 9; then
  echo "scripts/windows: another run is using $MIRAVA_WINDOWS_CACHE" >&2
  exit 1
fi

# The dependency builds keep a copy of the toolchain file in the cache, so
# they outlive the checkout that first built them.
toolchain_file="$MIRAVA_WINDOWS_CACHE/mingw-w64.cmake"
cmp -s "$repo/cmake/toolchains/mingw-w64.cmake" "$toolchain_file" ||
  cp "$repo/cmake/toolchains/mingw-w64.cmake" "$toolchain_file"

# ccache is shared with the native builds when the machine offers it.
[ -f /etc/profile.d/ccache-mirava.sh ] && source /etc/profile.d/ccache-mirava.sh

# wine runs the cross-built programs in a prefix of its own, quietly, finding
# the Qt, MinGW and dependency DLLs through WINEPATH.
export WINEPREFIX="${WINEPREFIX:-$MIRAVA_WINDOWS_CACHE/wine}"
# wine names the Windows user after $USER: a Cyrillic name with a space puts
# every per-user folder (the data folder, the temporary folder) under
# C:\users\Анна Мирова, as for many of Mirava's users.
export USER="Анна Мирова" LOGNAME="Анна Мирова"
# The program's own window (the package check, the screenshots, the start-up
# benchmark) runs in a second prefix, without the tests' Qt settings.
window_wine_prefix="$MIRAVA_WINDOWS_CACHE/wine-window"
prepare_window_prefix() {
  [ -d "$window_wine_prefix/drive_c" ] && return 0
  WINEPREFIX="$window_wine_prefix" wineboot --init >/dev/null 2>&1
  WINEPREFIX="$window_wine_prefix" wineserver --wait
}
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mingw_runtime_dirs=("$(dirname "$($mingw_triplet-g++-posix -print-file-name=libstdc++-6.dll 2>/dev/null || echo /nonexistent/x)")"
                    "/usr/$mingw_triplet/lib")
windows_path() { echo "Z:${1//\//\\}"; }
WINEPATH="$(windows_path "$MIRAVA_WINDOWS_PREFIX/bin");$(windows_path "$MIRAVA_WINDOWS_PREFIX/openssl/bin")"
for dir in "${mingw_runtime_dirs[@]}"; do WINEPATH+=";$(windows_path "$dir")"; done
export WINEPATH

log() { printf '[scripts/windows %s] %s\n' "$(date +%H:%M:%S)" "$*"; }

report_time() {
  local name="$1" since="$2"
  local seconds=$((SECONDS - since))
  log "$name took $((seconds / 60)) min $((seconds % 60)) s"
}

# What the build steps read.
step_variables=(repo MIRAVA_WINDOWS_CACHE MIRAVA_WINDOWS_PREFIX mingw_triplet toolchain_file
                sources_dir builds_dir logs_dir stamps_dir host_qt_prefix host_qt_cmake_dir jobs
                vendored_dir vendored_patches_dir vendored_sources)

# Runs a named build step once: its output goes to logs/<name>.log and a stamp
# marks it done, so later runs skip it. A failed step shows its log's end.
run_step() {
  local name="$1"
  shift
  if [ -f "$stamps_dir/$name" ]; then
    log "$name: already built"
    return 0
  fi
  log "$name: building (log: $logs_dir/$name.log)"
  local since=$SECONDS status=0
  # A bash of its own, so that errexit stops the step at its first failing
  # command even when the caller tests run_step's status.
  bash -euo pipefail -c "$(declare -p "${step_variables[@]}"); $(declare -f); \"\$@\"" "$name" "$@" \
    >"$logs_dir/$name.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$logs_dir/$name.log" >&2
    log "$name: failed; the whole log is $logs_dir/$name.log"
    return 1
  fi
  touch "$stamps_dir/$name"
  report_time "$name" "$since"
}
