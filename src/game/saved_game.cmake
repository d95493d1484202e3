# The saved-game format. Included from src/game and, until then, from the tests.
# The codec needs nothing else, so the fuzz targets and tools take it alone;
# verdanell_saved_game adds the two files in the writable directory.
add_library(verdanell_saved_game_codec STATIC
  ${CMAKE_CURRENT_LIST_DIR}/saved_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_history.cpp)
target_include_directories(verdanell_saved_game_codec PUBLIC ${PROJECT_SOURCE_DIR}/src)

add_library(verdanell_saved_game STATIC ${CMAKE_CURRENT_LIST_DIR}/saved_game_files.cpp)
target_link_libraries(verdanell_saved_game PUBLIC verdanell_saved_game_codec verdanell_engine)
