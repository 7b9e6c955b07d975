# The Debian packages the cross build needs on the build machine, and the
# source entries apt-get source reads.

host_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64 dpkg-dev patch xz-utils autoconf automake libtool cmake ninja-build pkg-config zip unzip
  fonts-wine xvfb xauth xdotool xclip imagemagick x11-utils nsis osslsigncode openssl
  qt6-base-dev qt6-base-dev-tools
)

add_source_entries() {
  # deb-src entries beside every deb entry of the configured archive.
  local sources=/etc/apt/sources.list.d/debian.sources
  local added=/etc/apt/sources.list.d/mirava-windows-src.sources
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; then
    return 0
  fi
  [ -f "$sources" ] || { echo "no $sources to take the archive from; add deb-src entries by hand" >&2; return 1; }
  sed -e 's/^Types: deb$/Types: deb-src/' "$sources" >"$added"
  apt-get update
}

install_host_tools() {
  local missing=()
  for p in "${host_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  "${as_root[@]}" bash -c "$(declare -f add_source_entries); add_source_entries"
}
