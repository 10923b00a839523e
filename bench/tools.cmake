# Benchmarks of the bank tools: solver and grader over the embedded lists and a hard
# set, and the generator's time per bank candidate.
add_executable(bench_tools ${CMAKE_CURRENT_LIST_DIR}/bench_tools.cpp)
target_link_libraries(bench_tools PRIVATE velmor_tools velmor_core benchmark::benchmark_main)
