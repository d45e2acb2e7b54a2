# game_bench: figures of the whole game as a player gets it (the pace of the slide animation, what
# the game-over wait costs while nobody plays, how start-up divides its time). Built only with
# VANTORA_BENCH; scripts/measure.sh runs it under Xvfb.

if(VANTORA_BENCH)
  add_executable(game_bench game_bench.cpp)
  target_link_libraries(game_bench PRIVATE vantora_ui)
  target_compile_definitions(game_bench PRIVATE VANTORA_BENCH_DATA_DIR="${VANTORA_DATA_DIR}")
  add_dependencies(game_bench vantora_data vantora_help)
endif()
