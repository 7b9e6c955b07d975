# Builds Mirava's libraries for Windows from Debian's sources into
# $MIRAVA_WINDOWS_PREFIX, each once per machine.

cmake_for_windows() {
  cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$MIRAVA_WINDOWS_PREFIX" "$@"
}

build_and_install() {
  nice -n 5 cmake --build "$1" --parallel "$jobs"
  cmake --install "$1"
}

build_qtbase() {
  local src build="$builds_dir/qtbase"
  src="$(source_folder qt6-base)"
  # Only the modules and plugins Mirava uses: no SQL, D-Bus, OpenGL, printing,
  # XML or JPEG. Debian's source lacks wintab.h, so tablet support is off.
  # TLS goes through Windows' own schannel. The OpenSSL backend is built too
  # but not shipped: wine's schannel cannot import the key of a server
  # certificate, so the tests' HTTPS servers under wine need it (it loads
  # the test-only OpenSSL DLLs at run time). OpenGL off leaves dynamicgl on
  # unless said too (the windows plugin then fails to compile), and
  # DirectWrite 3's font database is not exported from this MinGW build's Gui
  # (qwindows.dll then fails to link).
  cmake_for_windows -S "$src" -B "$build" \
    -DQT_HOST_PATH="$host_qt_prefix" -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake_dir" \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_dynamicgl=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_imageformat_jpeg=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_schannel=ON -DFEATURE_openssl=ON -DFEATURE_openssl_runtime=ON \
    -DFEATURE_openssl_linked=OFF -DOPENSSL_ROOT_DIR="$MIRAVA_WINDOWS_PREFIX/openssl" \
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
  build_and_install "$build"
}

# A Qt add-on module from its Debian source, against the cross-built qtbase.
build_qt_module() {
  local package="$1"
  shift
  local src build="$builds_dir/$package"
  src="$(source_folder "$package")"
  cmake_for_windows -S "$src" -B "$build" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "$@"
  build_and_install "$build"
}

build_qcoro() {
  local src build="$builds_dir/qcoro"
  src="$(source_folder qcoro)"
  # Its awaiter classes are nested in exported classes without an export
  # mark of their own, which MinGW then leaves out of the DLL: export all.
  cmake_for_windows -S "$src" -B "$build" -DUSE_QT_VERSION=6 -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--export-all-symbols \
    -DQCORO_BUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QML=OFF \
    -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF
  build_and_install "$build"
}

build_qtkeychain() {
  local src build="$builds_dir/qtkeychain"
  src="$(source_folder qtkeychain)"
  # Windows' Credential Manager holds the secrets (CredWrite/CredRead).
  cmake_for_windows -S "$src" -B "$build" -DBUILD_WITH_QT6=ON -DUSE_CREDENTIAL_STORE=ON \
    -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF
  build_and_install "$build"
}

build_libsodium() {
  local src build="$builds_dir/libsodium"
  src="$(source_folder libsodium)"
  # Debian's source leaves the configure script to be generated.
  [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi)
  mkdir -p "$build"
  cd "$build"
  "$src/configure" --host="$mingw_triplet" --prefix="$MIRAVA_WINDOWS_PREFIX" \
    --enable-shared --disable-static CC="$mingw_triplet-gcc-posix"
  nice -n 5 make -j"$jobs"
  make install
}

# The WEBP decoder Mirava calls itself (Qt's WEBP plugin keeps its own copy).
build_libwebp() {
  local src
  src="$(source_folder libwebp)"
  cmake_for_windows -S "$src" -B "$builds_dir/libwebp" -DBUILD_SHARED_LIBS=ON \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF
  build_and_install "$builds_dir/libwebp"
}

# OpenSSL for the tests under wine: the openssl program, which the tests and
# the reference service run to make their throw-away certificates (as they
# do on Linux), and the libraries of Qt's OpenSSL backend, which their HTTPS
# servers use. Mirava itself speaks TLS through schannel and ships neither.
build_openssl() {
  local src build="$builds_dir/openssl"
  src="$(upstream_source_folder openssl)"
  rm -rf "$build"
  mkdir -p "$build"
  cd "$build"
  "$src/Configure" mingw64 --cross-compile-prefix="$mingw_triplet-" \
    --prefix="$MIRAVA_WINDOWS_PREFIX/openssl" --libdir=lib no-tests no-legacy shared
  nice -n 5 make -j"$jobs" build_programs
  make install_sw install_ssldirs
}

build_nlohmann_json() {
  local src
  src="$(source_folder nlohmann-json3)"
  cmake_for_windows -S "$src" -B "$builds_dir/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
  cmake --install "$builds_dir/nlohmann-json3"
}

build_dependencies() {
  local since=$SECONDS
  run_step openssl build_openssl
  run_step qtbase build_qtbase
  run_step qtsvg build_qt_module qt6-svg
  run_step qtimageformats build_qt_module qt6-imageformats -DINPUT_webp=qt \
    -DFEATURE_tiff=OFF -DFEATURE_mng=OFF -DFEATURE_jasper=OFF -DFEATURE_icns=OFF \
    -DFEATURE_tga=OFF -DFEATURE_wbmp=OFF
  run_step qthttpserver build_qt_module qt6-httpserver
  run_step qcoro build_qcoro
  run_step qtkeychain build_qtkeychain
  run_step libsodium build_libsodium
  run_step libwebp build_libwebp
  run_step nlohmann-json build_nlohmann_json
  report_time "dependencies" "$since"
}
