# Puts the installer through what a user does with it, under wine in a fresh
# prefix, and checks every step: a silent install, its files, shortcut and
# entry under installed programs, a first start, a conversation and a
# profile, an upgrade by a newer and signed build while Mirava runs, a
# refused downgrade, an uninstall that keeps the user's data and one that
# removes it. Also the installer's first pages as pictures.

install_prefix="$MIRAVA_WINDOWS_CACHE/wine-install"
install_run="$MIRAVA_WINDOWS_CACHE/install-run"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirava'

check_failed() {
  log "installer check: FAILED: $*"
  exit 1
}

expect_file() { [ -f "$1" ] || check_failed "missing: $1"; }
expect_no_path() { [ ! -e "$1" ] || check_failed "still there: $1"; }

# The value of one entry of the uninstall key as a .reg file writes it
# ("text" unquoted, dword:0000000a), or nothing when it is absent. Exported
# rather than queried: reg query prints in the console's code page, which
# loses Cyrillic.
uninstall_value() {
  local exported="$install_run/uninstall-key.reg"
  rm -f "$exported"
  wine reg export "$uninstall_key" "$(windows_path "$exported")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' | sed -n "s/^\"$1\"=//p" |
    sed -e 's/^"\(.*\)"$/\1/' -e 's/\\\\/\\/g' -e 's/\\"/"/g'
}

expect_uninstall_value() {
  local name="$1" expected="$2" actual
  actual="$(uninstall_value "$name")"
  [ "$actual" = "$expected" ] || check_failed "uninstall entry $name is '$actual', not '$expected'"
}

# The key of the encrypted store as wine's Credential Manager keeps it, as
# text; empty when there is none.
stored_credential() {
  local key
  # reg query says that a key is missing on standard output, and fails.
  key="$(wine reg query 'HKCU\Software\Wine\Credential Manager\Generic: Mirava/secure-store-key' 2>/dev/null)" ||
    return 0
  printf '%s\n' "$key" | tr -d '\r' | grep -v '^$' || true
}

# SHA-256 of the sealed files of the user's data folder (the settings are
# saved again when Mirava closes; its running-copy lock comes and goes).
sealed_data_digest() {
  (cd "$data_folder" && find secure -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

timed_step() {
  local name="$1" since=$SECONDS
  shift
  log "installer check: $name"
  "$@"
  local seconds=$((SECONDS - since))
  printf '| %s | %d min %02d s |\n' "$name" $((seconds / 60)) $((seconds % 60)) >>"$install_run/times.md"
}

make_fresh_prefix() {
  rm -rf "$install_prefix"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  users="$install_prefix/drive_c/users/$USER"
  install_folder="$users/AppData/Local/Programs/Mirava"
  start_menu_link="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mirava.lnk"
  desktop_link="$users/Desktop/Mirava.lnk"
  data_folder="$users/AppData/Roaming/Mirava"
}

# The installer's welcome and licence pages in a wine virtual desktop.
shoot_installer_pages() {
  wine explorer /desktop=Setup,640x520 "$(windows_path "$installer_file")" >/dev/null 2>&1 9>&- &
  sleep 8
  import -display "$window_display" -window root -crop 640x520+0+0 "$repo/docs/screenshots/windows-installer.png"
  xdotool key Return
  sleep 3
  import -display "$window_display" -window root -crop 640x520+0+0 \
    "$repo/docs/screenshots/windows-installer-licences.png"
  wineserver -k || true
  wineserver --wait
  log "installer check: docs/screenshots/windows-installer.png, windows-installer-licences.png"
}

# An uninstaller copies itself to the temporary folder and works from there
# (~nsuA.tmp) after the program started has ended: waits (up to 2 minutes)
# until that copy has ended and the uninstall entry is gone.
wait_for_uninstall() {
  local _
  for _ in $(seq 1 240); do
    if ! pgrep -f '~nsu' >/dev/null && [ -z "$(uninstall_value DisplayName)" ]; then
      return 0
    fi
    sleep 0.5
  done
  check_failed "the uninstaller did not finish in 2 minutes"
}

run_installer() {
  local status=0
  wine "$@" >&2 9>&- || status=$?
  echo "$status"
}

install_first_version() {
  local status
  status="$(run_installer "$installer_file" /S)"
  [ "$status" -eq 0 ] || check_failed "the silent install ended with $status"
  local file
  while IFS= read -r file; do
    expect_file "$install_folder/$file"
  done < <(cd "$package_root/$package_name" && find . -type f | sed 's|^\./||')
  expect_file "$install_folder/uninstall.exe"
  expect_file "$start_menu_link"
  expect_no_path "$desktop_link"
  expect_uninstall_value DisplayName Mirava
  expect_uninstall_value DisplayVersion "$package_version"
  expect_uninstall_value Publisher Mirava
  expect_uninstall_value NoModify dword:00000001
  expect_uninstall_value NoRepair dword:00000001
  expect_uninstall_value InstallLocation "C:\\users\\$USER\\AppData\\Local\\Programs\\Mirava"
  expect_uninstall_value UninstallString "\"C:\\users\\$USER\\AppData\\Local\\Programs\\Mirava\\uninstall.exe\""
  expect_uninstall_value DisplayIcon "C:\\users\\$USER\\AppData\\Local\\Programs\\Mirava\\mirava.exe,0"
  local size
  size="$(uninstall_value EstimatedSize)"
  [ "$((16#${size#dword:}))" -gt 10000 ] ||
    check_failed "EstimatedSize is $(uninstall_value EstimatedSize)"
}

# Clicks at x,y of the Mirava window's client area.
click_in_mirava() {
  xdotool mousemove --window "$mirava_window" "$1" "$2" click 1
}

# The installed Mirava on the X display against the reference service, as a
# user starts it (its own data folder); sets mirava_window.
start_installed_mirava() {
  MIRAVA_SERVICE_ORIGIN="$service_origin" MIRAVA_ACCESS_TOKEN="$service_token" \
    MIRAVA_CA_CERTIFICATES="$service_certificate" WINEPATH= \
    wine "$install_folder/mirava.exe" >>"$install_run/mirava.log" 2>&1 9>&- &
  local _
  mirava_window=""
  for _ in $(seq 1 300); do
    mirava_window="$(xdotool search --onlyvisible --name '^Mirava$' 2>/dev/null | head -n 1)" || true
    [ -n "$mirava_window" ] && break
    sleep 0.1
  done
  [ -n "$mirava_window" ] || check_failed "the installed Mirava showed no window"
  sleep 15
}

installed_mirava_runs() {
  pgrep -f 'Programs.Mirava.mirava\.exe' >/dev/null
}

# With a profile written as onboarding leaves it, the installed program
# shows its first frame (Today); then a conversation with the assistant
# (second of five destinations) is typed into it. It keeps running.
first_start_and_user_data() {
  write_window_profile "$data_folder"
  start_installed_mirava
  import -display "$window_display" -window "$mirava_window" "$install_run/first-start.png"
  click_in_mirava $((480 * 3 / 10)) $((900 - 40))
  sleep 3
  click_in_mirava 240 $((900 - 120))
  window_paste "Привет! Что меня ждёт сегодня?"
  xdotool key Return
  sleep 10
  import -display "$window_display" -window "$mirava_window" "$install_run/conversation.png"
  [ -n "$(find "$data_folder/secure" -type f 2>/dev/null)" ] || check_failed "no sealed conversation was written"
  [ -n "$(stored_credential)" ] || check_failed "no key in the credential store"
  data_digest_before="$(sealed_data_digest)"
  credential_before="$(stored_credential)"
}

expect_user_data_intact() {
  [ "$(sealed_data_digest)" = "$data_digest_before" ] || check_failed "the sealed data changed"
  [ "$(stored_credential)" = "$credential_before" ] || check_failed "the credential-store key changed"
  grep -q '"mirava_name": *"Анна"' "$data_folder/settings.json" || check_failed "the profile is gone"
}

# The same package as the next version, signed with a throw-away certificate,
# with stand-ins for the tunnel tools in its engine folder.
build_next_installer() {
  local next="$install_run/next/Mirava-$next_version-windows-x64" signing="$install_run/signing"
  rm -rf "$install_run/next" "$signing"
  mkdir -p "$install_run/next" "$signing/engine"
  cp -r "$package_root/$package_name" "$next"
  rm -rf "$next/engine"
  mkdir "$next/engine"
  cp "$mirava_build_dir/tests/helpers/fake_windows_tool/fake_windows_tool.exe" "$signing/engine/amneziawg.exe"
  cp "$mirava_build_dir/tests/helpers/fake_windows_tool/fake_windows_tool.exe" "$signing/engine/awg.exe"
  MIRAVA_WINDOWS_ENGINE_DIR="$signing/engine" fill_engine_folder "$next/engine"

  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 \
    -subj "/CN=Mirava test signing" -addext "extendedKeyUsage=codeSigning" \
    -addext "keyUsage=digitalSignature" -keyout "$signing/key.pem" -out "$signing/certificate.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/certificate.pem" \
    -passout pass:throw-away-password -out "$signing/certificate.p12"
  export MIRAVA_SIGNING_CERTIFICATE="$signing/certificate.p12" MIRAVA_SIGNING_PASSWORD=throw-away-password
  sign_package "$next"
  next_installer="$install_run/Mirava-$next_version-setup.exe"
  build_installer "$next" "$next_version" $((installer_build_number + 1)) "$next_installer"
  unset MIRAVA_SIGNING_CERTIFICATE MIRAVA_SIGNING_PASSWORD
  osslsigncode verify -CAfile "$signing/certificate.pem" -in "$next_installer" >/dev/null ||
    check_failed "the signed installer does not verify"
  osslsigncode verify -CAfile "$signing/certificate.pem" -in "$next/Qt6Core.dll" >/dev/null ||
    check_failed "a signed DLL does not verify"
  if osslsigncode verify -CAfile "$signing/certificate.pem" -in "$installer_file" >/dev/null 2>&1; then
    check_failed "the unsigned installer verifies"
  fi
  cmp -s "$next/engine/amneziawg.exe" "$signing/engine/amneziawg.exe" ||
    check_failed "the tunnel tools were signed or changed"
}

upgrade_while_running() {
  local status
  installed_mirava_runs || check_failed "Mirava is not running before the upgrade"
  status="$(run_installer "$next_installer" /S)"
  if [ "$status" -ne 0 ]; then
    installed_mirava_runs && log "installer check: Mirava still runs"
    check_failed "the upgrade ended with $status"
  fi
  ! installed_mirava_runs || check_failed "Mirava still runs after the upgrade"
  expect_uninstall_value DisplayVersion "$next_version"
  expect_file "$install_folder/engine/amneziawg.exe"
  expect_file "$install_folder/engine/awg.exe"
  expect_no_path "$install_folder/engine/README.txt"
  expect_file "$start_menu_link"
  local signing="$install_run/signing"
  osslsigncode verify -CAfile "$signing/certificate.pem" -in "$install_folder/mirava.exe" >/dev/null ||
    check_failed "the upgraded mirava.exe is not the signed one"
  osslsigncode verify -CAfile "$signing/certificate.pem" -in "$install_folder/uninstall.exe" >/dev/null ||
    check_failed "the uninstaller is not signed"
  expect_user_data_intact
}

# The upgraded program reads the conversation back: the companion page shows
# it, and nothing is moved aside as unreadable.
read_back_after_upgrade() {
  start_installed_mirava
  click_in_mirava $((480 * 3 / 10)) $((900 - 40))
  sleep 3
  import -display "$window_display" -window "$mirava_window" "$repo/docs/screenshots/windows-installer-upgraded.png"
  [ -z "$(find "$data_folder" -name '*damaged*')" ] || check_failed "stored data was moved aside"
  # Left running: the uninstaller closes it.
  expect_user_data_intact
}

refuse_downgrade() {
  local status
  status="$(run_installer "$installer_file" /S)"
  [ "$status" -eq 3 ] || check_failed "the downgrade ended with $status, not 3"
  expect_uninstall_value DisplayVersion "$next_version"
}

uninstall_keeping_data() {
  printf 'моё\r\n' >"$install_folder/мои заметки.txt"
  run_installer "$install_folder/uninstall.exe" /S >/dev/null
  wait_for_uninstall
  ! installed_mirava_runs || check_failed "Mirava still runs after the uninstall"
  [ "$(cd "$install_folder" && find . -mindepth 1)" = "./мои заметки.txt" ] ||
    check_failed "the uninstaller left or took other files: $(cd "$install_folder" && find . -mindepth 1)"
  expect_no_path "$start_menu_link"
  [ -z "$(uninstall_value DisplayName)" ] || check_failed "the uninstall entry is still there"
  expect_user_data_intact
  rm -rf "$install_folder"
}

# Into a folder of the user's choice, with a desktop shortcut; then removed
# with the user's data.
uninstall_with_data() {
  # NSIS reads /D= unquoted, up to the end of the command line; wine quotes
  # an argument with a space, so the chosen folder has none.
  local status chosen='C:\Программы\Mirava'
  local chosen_folder="$install_prefix/drive_c/Программы/Mirava"
  status="$(run_installer "$next_installer" /S /DESKTOP "/D=$chosen")"
  [ "$status" -eq 0 ] || check_failed "the install into $chosen ended with $status"
  expect_file "$chosen_folder/mirava.exe"
  expect_file "$desktop_link"
  expect_uninstall_value InstallLocation "$chosen"
  run_installer "$chosen_folder/uninstall.exe" /S /REMOVEDATA >/dev/null
  wait_for_uninstall
  expect_no_path "$chosen_folder"
  [ -d "$install_prefix/drive_c/Программы" ] || check_failed "the folder above the chosen one went too"
  expect_no_path "$desktop_link"
  expect_no_path "$start_menu_link"
  expect_no_path "$data_folder"
  [ -z "$(stored_credential)" ] || check_failed "the credential-store key is still there"
}

check_installer() {
  local since=$SECONDS
  (
    export WINEPREFIX="$install_prefix"
    # wine links a prefix's Desktop and Documents to the home folder's:
    # an empty one of its own keeps them in the prefix.
    export HOME="$install_run/home"
    rm -rf "$install_run"
    mkdir -p "$HOME"
    printf '| step | time |\n|---|---|\n' >"$install_run/times.md"
    next_version="$(echo "$package_version" | awk -F. '{ print $1 "." $2 "." $3 + 1 }')"
    trap 'wineserver -k 2>/dev/null || true; kill $(jobs -p) 2>/dev/null || true' EXIT
    set -E
    trap 'log "installer check: FAILED at \"$BASH_COMMAND\" (line $LINENO)"' ERR
    timed_step "fresh wine prefix" make_fresh_prefix
    start_window_display
    timed_step "pictures of the first pages" shoot_installer_pages
    timed_step "silent install ($package_version)" install_first_version
    start_window_service
    timed_step "first start of the installed mirava.exe, a conversation" first_start_and_user_data
    timed_step "next version, signed with a throw-away certificate" build_next_installer
    timed_step "upgrade to $next_version while Mirava runs" upgrade_while_running
    timed_step "conversation read back after the upgrade" read_back_after_upgrade
    timed_step "downgrade refused" refuse_downgrade
    timed_step "uninstall, data kept" uninstall_keeping_data
    timed_step "install to a chosen folder, uninstall with data" uninstall_with_data
    log "installer check: every step passed"
    cat "$install_run/times.md"
  )
  report_time "installer check" "$since"
}
