# Every outside library and tool the build and the tests use, found once
# here; a missing one stops the configure naming the Debian package that
# brings it (scripts/setup installs the game's, scripts/setup --tests the rest).

macro(verdanell_find_package name debian)
  find_package(${name} ${ARGN} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} not found: install the Debian package ${debian}")
  endif()
endmacro()

# pkg-config modules as global imported targets PkgConfig::<prefix>.
function(verdanell_find_modules prefix debian)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR "pkg-config module(s) ${ARGN} not found: install the Debian package(s) ${debian}")
  endif()
endfunction()

verdanell_find_package(PkgConfig pkg-config)
verdanell_find_package(Threads libc6-dev)
if(VERDANELL_TESTS)
  verdanell_find_package(GTest "libgtest-dev libgmock-dev")
endif()
if(VERDANELL_BENCHMARKS)
  verdanell_find_package(benchmark libbenchmark-dev)
endif()

verdanell_find_package(Freetype libfreetype-dev)
verdanell_find_package(SDL2 libsdl2-dev)
verdanell_find_package(pugixml libpugixml-dev)
verdanell_find_modules(PUGIXML libpugixml-dev pugixml)
# The engine tests read and write their pictures with SDL_image as an
# independent check of ours; the game itself does not link it.
if(VERDANELL_TESTS)
  verdanell_find_modules(SDL2_IMAGE libsdl2-image-dev SDL2_image)
  # The asset tests inflate a PNG's rows to see which filters it was written with.
  verdanell_find_modules(ZLIB zlib1g-dev zlib)
endif()
verdanell_find_modules(SDL2_TTF libsdl2-ttf-dev SDL2_ttf)
verdanell_find_modules(LIBPNG libpng-dev libpng)
# Images are brought to their drawn size with pixman's filters as they decode.
verdanell_find_modules(PIXMAN libpixman-1-dev pixman-1)
verdanell_find_modules(TREMOR libvorbisidec-dev vorbisidec)
# The sound generator encodes with libvorbis; the game decodes with Tremor.
verdanell_find_modules(VORBISENC "libvorbis-dev libogg-dev" vorbisenc vorbis ogg)
# The asset generator draws with cairo and pango and reads its recipes as JSON.
verdanell_find_modules(ASSETGEN_DEPS "libcairo2-dev libpango1.0-dev librsvg2-dev libfreetype-dev"
  cairo cairo-ft pangocairo pangoft2 librsvg-2.0 freetype2 fontconfig)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
if(NOT RAPIDJSON_INCLUDE_DIR)
  message(FATAL_ERROR "rapidjson/document.h not found: install the Debian package rapidjson-dev")
endif()

# The JNI bridge and its tests against a real JVM. The desktop game links
# neither, so a build without the tests makes the JNI side only when a JDK
# is there.
include(${CMAKE_CURRENT_LIST_DIR}/find_jdk.cmake)
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE)
  set(VERDANELL_JNI ON)
elseif(VERDANELL_TESTS)
  message(FATAL_ERROR "No JDK (javac, jni.h, libjvm) found: install the Debian package openjdk-17-jdk-headless")
else()
  set(VERDANELL_JNI OFF)
  message(STATUS "No JDK: the Android JNI side is not built")
endif()
