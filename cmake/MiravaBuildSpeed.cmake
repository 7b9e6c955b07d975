# Build time: precompiled headers and a faster linker. Neither changes what
# is compiled or which warnings are shown.

# Precompiled headers pay off on a build without a compiler cache (CI). A
# compiler cache cannot reuse results across build folders once a
# precompiled header is force-included, so they stay off when a compiler
# launcher is set.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_mirava_pch_default OFF)
else()
  set(_mirava_pch_default ON)
endif()
option(MIRAVA_PRECOMPILE_HEADERS "Precompile the Qt, QCoro and standard headers most sources include"
  ${_mirava_pch_default})

# The headers nearly every core source includes.
set(MIRAVA_CORE_PCH_HEADERS
  <algorithm> <chrono> <functional> <memory> <optional> <stdexcept> <utility>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QList>
  <QObject> <QPointer> <QString> <QStringList> <QUrl>
  <QNetworkAccessManager> <QNetworkReply>
  <QCoro/QCoroTask> <QCoro/QCoroNetworkReply>)
# The widgets most screens build from.
set(MIRAVA_UI_PCH_HEADERS ${MIRAVA_CORE_PCH_HEADERS}
  <QApplication> <QHBoxLayout> <QLabel> <QPainter> <QPushButton> <QVBoxLayout> <QWidget>)
set(MIRAVA_TEST_PCH_HEADERS <QSignalSpy> <QTemporaryDir> <QTest>)

# Gives a library its own precompiled header.
function(mirava_precompile_headers target)
  if(MIRAVA_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Test executables of one kind ("core" or "ui") share one precompiled
# header: the first test of that kind builds it, the others reuse it. They
# compile with the same flags, which reuse needs.
function(mirava_share_test_pch target kind)
  if(NOT MIRAVA_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(_donor GLOBAL PROPERTY MIRAVA_TEST_PCH_DONOR_${kind})
  if(_donor)
    target_precompile_headers(${target} REUSE_FROM ${_donor})
  else()
    if(kind STREQUAL "ui")
      set(_headers ${MIRAVA_UI_PCH_HEADERS})
    else()
      set(_headers ${MIRAVA_CORE_PCH_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${_headers} ${MIRAVA_TEST_PCH_HEADERS})
    set_property(GLOBAL PROPERTY MIRAVA_TEST_PCH_DONOR_${kind} ${target})
  endif()
endfunction()

# lld links the sanitized test executables in about a third of the time the
# default linker takes. Used where the compiler accepts it.
if(NOT MSVC)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld MIRAVA_HAVE_LLD)
  if(MIRAVA_HAVE_LLD)
    target_link_options(mirava_common INTERFACE -fuse-ld=lld)
  endif()
endif()
