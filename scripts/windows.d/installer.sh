# Builds Mirava-<version>-setup.exe from the package folder with NSIS
# (installer/mirava.nsi): the licence page's text and the uninstaller's list
# of files are generated from the folder here. Signed like the package when
# MIRAVA_SIGNING_CERTIFICATE is set.

installer_build_number="$(sed -n 's/^set(MIRAVA_BUILD_NUMBER \([0-9]*\))$/\1/p' "$repo/cmake/MiravaCommon.cmake")"
installer_work="$repo/build/windows-installer"

# One UTF-16 text (what NSIS's licence page reads) of every licence in the
# package, each under its file name.
write_licence_text() {
  local licences="$1" out="$2" file
  {
    printf 'Mirava и библиотеки в её составе\n'
    printf 'Тексты лицензий лежат также в папке licences рядом с программой.\n'
    while IFS= read -r file; do
      printf '\n\n==== %s ====\n\n' "${file#"$licences"/}"
      cat "$file"
    done < <(find "$licences" -type f | LC_ALL=C sort)
  } | iconv -f UTF-8 -t UTF-16LE >"$out.body"
  printf '\xff\xfe' | cat - "$out.body" >"$out"
  rm -f "$out.body"
}

# The uninstaller's Delete and RMDir lines: every installed file, then every
# installed folder from the deepest up (RMDir leaves a folder that is not
# empty, so nothing the user added goes).
write_uninstall_list() {
  local folder="$1" out="$2" path
  {
    while IFS= read -r path; do
      printf 'Delete "$INSTDIR\\%s"\n' "${path//\//\\}"
    done < <(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    while IFS= read -r path; do
      printf 'RMDir "$INSTDIR\\%s"\n' "${path//\//\\}"
    done < <(cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
  } >"$out"
}

# The welcome and finish pages' picture: the logo on the accent colour.
write_welcome_bitmap() {
  convert -size 164x314 'xc:#7A3045' \( "$repo/assets/mirava/logo.png" -resize 112x112 \) \
    -gravity center -geometry +0-40 -composite -type TrueColor "BMP3:$1"
}

# build_installer FOLDER VERSION BUILD OUT: an installer of the package folder
# FOLDER that installs as VERSION (build BUILD).
build_installer() {
  local folder="$1" version="$2" build="$3" out="$4"
  local work="$installer_work/$version"
  rm -rf "$work"
  mkdir -p "$work"
  write_licence_text "$folder/licences" "$work/licences.txt"
  write_uninstall_list "$folder" "$work/uninstall-files.nsh"
  write_welcome_bitmap "$work/welcome.bmp"
  local defines=(
    "-DVERSION=$version" "-DBUILD=$build" "-DPACKAGE_DIR=$folder" "-DOUT_FILE=$out"
    "-DLICENCE_FILE=$work/licences.txt" "-DICON_FILE=$repo/assets/mirava/mirava.ico"
    "-DUNINSTALL_LIST=$work/uninstall-files.nsh" "-DWELCOME_BITMAP=$work/welcome.bmp"
  )
  if [ -n "${MIRAVA_SIGNING_CERTIFICATE:-}" ]; then
    defines+=("-DSIGN_COMMAND=\"$here/sign_windows_file\"")
  fi
  makensis -V2 -INPUTCHARSET UTF8 "${defines[@]}" "$here/installer/mirava.nsi" >"$work/makensis.log" 2>&1 || {
    cat "$work/makensis.log" >&2
    log "installer: makensis failed"
    return 1
  }
  if [ -n "${MIRAVA_SIGNING_CERTIFICATE:-}" ]; then
    log "installer: $out, signed with $MIRAVA_SIGNING_CERTIFICATE"
  else
    log "installer: $out, unsigned (MIRAVA_SIGNING_CERTIFICATE is not set)"
  fi
}

make_installer() {
  local since=$SECONDS
  installer_file="$package_root/Mirava-$package_version-setup.exe"
  build_installer "$package_root/$package_name" "$package_version" "$installer_build_number" \
    "$installer_file"
  log "installer: $(du -h "$installer_file" | cut -f1), $(stat -c %s "$installer_file") bytes"
  report_time "installer" "$since"
}
