# The desktop stand-in for the app's Java side; included from this folder's
# CMakeLists.txt (and by the bridge tests when this folder has none yet).
find_package(Threads REQUIRED)
add_library(verdanell_desktop_java_side STATIC ${CMAKE_CURRENT_LIST_DIR}/desktop_java_side.cpp)
target_link_libraries(verdanell_desktop_java_side PUBLIC verdanell_android_bridge PRIVATE Threads::Threads)
