# Lays out a folder ready to run on Windows, and its zip, under
# build/windows-package/: mirava.exe, the DLLs it loads, Qt's plugins, the
# engine folder (the tunnel tools when MIRAVA_WINDOWS_ENGINE_DIR names a folder
# holding them, else a note on what to put there), and the licences of
# everything shipped. With MIRAVA_SIGNING_CERTIFICATE the programs and DLLs
# are signed (scripts/windows.d/sign_windows_file).

package_root="$repo/build/windows-package"
package_version="$(sed -n 's/^project(Mirava VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")"
package_name="Mirava-$package_version-windows-x64"

qt_plugins=(
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll
  imageformats/qwebp.dll
  imageformats/qsvg.dll
  imageformats/qico.dll
  iconengines/qsvgicon.dll
  tls/qschannelbackend.dll
)

# Source packages whose code ends up in the folder; their Debian copyright
# files list every licence, the bundled third-party code's included. The
# vendored releases bring their own licence texts.
shipped_sources=(qt6-base qt6-svg qt6-imageformats qcoro qtkeychain libsodium libwebp nlohmann-json3)

# Where a DLL named by an import table comes from; system DLLs are not shipped.
find_shipped_dll() {
  local name="$1" dir
  for dir in "$MIRAVA_WINDOWS_PREFIX/bin" "${mingw_runtime_dirs[@]}"; do
    if [ -f "$dir/$name" ]; then
      echo "$dir/$name"
      return 0
    fi
  done
  return 1
}

imported_dlls() {
  "$mingw_triplet-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Copies into the folder every non-system DLL the given programs load, and
# the DLLs those load in turn.
copy_dependencies() {
  local folder="$1"
  shift
  local pending=("$@") seen=" " file dll source
  while [ ${#pending[@]} -gt 0 ]; do
    file="${pending[0]}"
    pending=("${pending[@]:1}")
    while IFS= read -r dll; do
      case "$seen" in *" $dll "*) continue ;; esac
      seen+="$dll "
      if source="$(find_shipped_dll "$dll")"; then
        cp "$source" "$folder/"
        pending+=("$folder/$dll")
      fi
    done < <(imported_dlls "$file")
  done
}

write_engine_note() {
  cat >"$1/README.txt" <<'NOTE'
This folder holds the AmneziaWG tunnel programs, which Mirava does not ship.

Put here, from the AmneziaWG for Windows release that matches your system:
  x64\amneziawg.exe
  x64\awg.exe
(or the same two files directly in this folder). Mirava finds them here
and asks Windows (sc.exe, administrator rights) to run the tunnel service.
NOTE
}

# The AmneziaWG programs cannot be fetched here: they come from a folder the
# builder names, directly in it or in its x64\ (the layout of a release, which
# also has builds for other processors).
# Without them the folder holds the note.
fill_engine_folder() {
  local engine="$1" tool found candidate
  if [ -z "${MIRAVA_WINDOWS_ENGINE_DIR:-}" ]; then
    write_engine_note "$engine"
    log "package: no tunnel tools (MIRAVA_WINDOWS_ENGINE_DIR is not set); engine\\ holds its note"
    return 0
  fi
  for tool in amneziawg.exe awg.exe; do
    found=""
    for candidate in "$MIRAVA_WINDOWS_ENGINE_DIR/$tool" "$MIRAVA_WINDOWS_ENGINE_DIR/x64/$tool"; do
      [ -f "$candidate" ] && { found="$candidate"; break; }
    done
    if [ -z "$found" ]; then
      log "package: $MIRAVA_WINDOWS_ENGINE_DIR holds no $tool (nor x64/$tool)"
      return 1
    fi
    cp "$found" "$engine/$tool"
  done
  log "package: tunnel tools from $MIRAVA_WINDOWS_ENGINE_DIR"
}

sign_package() {
  local folder="$1"
  if [ -z "${MIRAVA_SIGNING_CERTIFICATE:-}" ]; then
    log "package: unsigned (MIRAVA_SIGNING_CERTIFICATE is not set)"
    return 0
  fi
  # The tunnel tools keep their makers' signatures.
  find "$folder" \( -name '*.exe' -o -name '*.dll' \) -not -path "$folder/engine/*" -print0 |
    xargs -0 "$here/sign_windows_file"
  log "package: signed with $MIRAVA_SIGNING_CERTIFICATE"
}

write_licences() {
  local folder="$1" package source
  mkdir -p "$folder"
  for package in "${shipped_sources[@]}"; do
    if [ -n "${vendored_sources[$package]:-}" ]; then
      cp -r "$repo/third_party/licences/${vendored_sources[$package]}" "$folder/"
    else
      source="$(source_folder "$package")"
      cp "$source/debian/copyright" "$folder/$package.copyright.txt"
    fi
  done
  cp "$repo/assets/fonts/LICENSE-Manrope.txt" "$repo/assets/fonts/LICENSE-NotoSerifDisplay.txt" "$folder/"
  cp "$repo/assets/icons/LICENSE" "$folder/LICENSE-MaterialDesignIcons.txt"
  # The MinGW-w64 runtime DLLs: GCC's runtime library exception and winpthreads.
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/gcc-mingw-w64-runtime.copyright.txt"
  cp /usr/share/doc/mingw-w64-common/copyright "$folder/mingw-w64-runtime.copyright.txt"
}

package_mirava() {
  local since=$SECONDS
  local folder="$package_root/$package_name" plugin
  rm -rf "$package_root"
  mkdir -p "$folder/engine"
  cp "$mirava_build_dir/src/app/mirava.exe" "$folder/"
  for plugin in "${qt_plugins[@]}"; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp "$MIRAVA_WINDOWS_PREFIX/plugins/$plugin" "$folder/$plugin"
  done
  copy_dependencies "$folder" "$folder/mirava.exe" "${qt_plugins[@]/#/$folder/}"
  "$mingw_triplet-strip" --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll
  fill_engine_folder "$folder/engine"
  write_licences "$folder/licences"
  sign_package "$folder"
  (cd "$package_root" && zip -qr9 "$package_name.zip" "$package_name")
  log "package: $folder"
  (cd "$package_root" && find "$package_name" -type f | sort)
  log "zip: $package_root/$package_name.zip, $(du -h "$package_root/$package_name.zip" | cut -f1)"
  check_package
  report_time "package" "$since"
}

# Unpacks the zip below a folder whose name has a space and Cyrillic letters
# and starts mirava.exe from there under wine with Qt's windows platform on
# a virtual X display, with nothing on wine's search path: the folder alone
# must be enough to reach the first painted frame.
check_package() {
  local place="$package_root/Проверка пакета/Программы Mirava"
  rm -rf "$package_root/Проверка пакета"
  mkdir -p "$place/данные"
  unzip -q "$package_root/$package_name.zip" -d "$place"
  log "package: starting $place/$package_name/mirava.exe"
  prepare_window_prefix
  WINEPREFIX="$window_wine_prefix" WINEPATH= xvfb-run -a -s "-screen 0 1280x1024x24" \
    wine "$place/$package_name/mirava.exe" --data-dir "$(windows_path "$place/данные")" \
    --quit-after-first-paint 9>&-
  WINEPREFIX="$window_wine_prefix" wineserver --wait || true
  log "package: the unpacked folder started, painted its first frame and quit"
}
