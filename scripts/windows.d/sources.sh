# Debian source packages, unpacked (with Debian's patches) under the cache.

# Prints the unpacked source folder of a Debian source package, fetching it
# with apt-get source the first time. A folder named <package>-<version> put
# there by hand is used as it is.
source_folder() {
  local package="$1"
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
