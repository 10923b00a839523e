# Start-up and memory of the game against a floor, and the cost of a new game in the
# window. bench_startup runs the real program (leaving after its first paint) and
# velmor_floor, a Qt window of the same size that draws one line of text in the
# game's face; see StartupRunner.cpp and StartupFloor.cpp.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(velmor_floor StartupFloor.cpp)
# The controls library only for uiFont, so that the floor asks for the game's face
# exactly as the game does.
target_link_libraries(velmor_floor PRIVATE velmor_controls Qt6::Widgets)

add_executable(bench_startup StartupRunner.cpp)
target_compile_definitions(bench_startup PRIVATE
  VELMOR_GAME_PROGRAM="$<TARGET_FILE:velmor>"
  VELMOR_FLOOR_PROGRAM="$<TARGET_FILE:velmor_floor>")
add_dependencies(bench_startup velmor velmor_floor)

# A whole new game in the main window, which lives in the library velmor_app.
if(TARGET velmor_app)
  add_executable(bench_newgame NewGameInWindow.cpp)
  target_link_libraries(bench_newgame PRIVATE velmor_app benchmark::benchmark)
endif()
