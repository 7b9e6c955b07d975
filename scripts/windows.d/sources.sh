# The dependencies' sources, unpacked under the cache: Debian's source packages
# (with Debian's patches), and for the four whose tarballs Debian's archive
# does not serve, the upstream releases vendored under third_party/sources.

vendored_dir="$repo/third_party/sources"
vendored_patches_dir="$repo/third_party/patches"
# Debian source package -> vendored upstream release of the same version.
declare -A vendored_sources=(
  [qt6-svg]=qtsvg-6.4.2
  [qt6-httpserver]=qthttpserver-6.4.2
  [qcoro]=qcoro-0.8.0
  [qtkeychain]=qtkeychain-0.13.2
)

# Unpacks a vendored release once, after checking its SHA-256, and applies
# its patches from third_party/patches/<name>-*.patch.
vendored_folder() {
  local name="$1"
  local folder="$sources_dir/$name" tarball="$vendored_dir/$name.tar.xz"
  if [ -f "$folder/.unpacked" ]; then
    echo "$folder"
    return 0
  fi
  local expected actual
  expected="$(awk -v file="$name.tar.xz" '$2 == file { print $1 }' "$vendored_dir/SHA256SUMS")"
  actual="$(sha256sum "$tarball" | cut -d' ' -f1)"
  if [ -z "$expected" ] || [ "$expected" != "$actual" ]; then
    echo "scripts/windows: $tarball does not match its SHA-256 in $vendored_dir/SHA256SUMS" >&2
    return 1
  fi
  log "$name: unpacking the vendored release" >&2
  rm -rf "$folder"
  tar -xJf "$tarball" -C "$sources_dir"
  local patch
  for patch in "$vendored_patches_dir/$name"-*.patch; do
    [ -f "$patch" ] || continue
    patch -d "$folder" -p1 --quiet --forward <"$patch" >&2
  done
  touch "$folder/.unpacked"
  echo "$folder"
}

# Prints the unpacked source folder of a Debian source package, fetching it
# with apt-get source the first time. A folder named <package>-<version> put
# there by hand is used as it is.
source_folder() {
  local package="$1"
  if [ -n "${vendored_sources[$package]:-}" ]; then
    vendored_folder "${vendored_sources[$package]}"
    return
  fi
  local found
  found="$(find "$sources_dir" -maxdepth 1 -mindepth 1 -xtype d -name "$package-[0-9]*" | sort | tail -n 1)"
  if [ -z "$found" ]; then
    log "$package: fetching its Debian source" >&2
    if ! (cd "$sources_dir" && apt-get source -qq "$package" >"$logs_dir/source-$package.log" 2>&1); then
      tail -n 5 "$logs_dir/source-$package.log" >&2
      echo "scripts/windows: cannot fetch the Debian source of $package." >&2
      echo "  Unpack it by hand as $sources_dir/$package-<version> and run again." >&2
      return 1
    fi
    found="$(find "$sources_dir" -maxdepth 1 -mindepth 1 -xtype d -name "$package-[0-9]*" | sort | tail -n 1)"
  fi
  [ -n "$found" ] || { echo "scripts/windows: $package unpacked nowhere under $sources_dir" >&2; return 1; }
  echo "$found"
}

# The upstream tarball of a Debian source package, unpacked without Debian's
# changes: for a tool the tests use and Mirava does not ship, where the
# archive serves the tarball but not Debian's changes. apt-get checks the
# tarball against the package's signed description.
upstream_source_folder() {
  local package="$1"
  local found
  found="$(find "$sources_dir" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | sort | tail -n 1)"
  if [ -z "$found" ]; then
    log "$package: fetching its upstream tarball" >&2
    (cd "$sources_dir" && apt-get source --tar-only -qq "$package" >"$logs_dir/source-$package.log" 2>&1) ||
      { tail -n 5 "$logs_dir/source-$package.log" >&2; return 1; }
    local tarball
    tarball="$(find "$sources_dir" -maxdepth 1 -name "${package}_*.orig.tar.*" ! -name '*.asc' | sort | tail -n 1)"
    [ -n "$tarball" ] || { echo "scripts/windows: no upstream tarball of $package" >&2; return 1; }
    tar -xf "$tarball" -C "$sources_dir"
    found="$(find "$sources_dir" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | sort | tail -n 1)"
  fi
  [ -n "$found" ] || { echo "scripts/windows: $package unpacked nowhere under $sources_dir" >&2; return 1; }
  echo "$found"
}
