# Finds the JDK: javac for the test classes, jni.h and libjvm for the bridge
# and its tests. FindJNI misses Debian's JDK unless JAVA_HOME is known, so it
# is taken from the javac on PATH.
find_package(Java 17 QUIET COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" verdanell_javac)
  cmake_path(GET verdanell_javac PARENT_PATH verdanell_java_bin)
  cmake_path(GET verdanell_java_bin PARENT_PATH JAVA_HOME)
endif()
find_package(JNI QUIET COMPONENTS JVM)
