# SPDX-License-Identifier: MIT
# libFuzzer targets for every other reader of outside data: "lastg.sav", "score.scr", the WAVE check, the BMP and
# icon readers and the headless script parser. Each is built from the sources it needs, all instrumented; its
# corpus is corpus/<name>/. scripts/fuzz runs them.
function(zellik_add_reader_fuzz name entry)
  add_executable(zellik_${name}_fuzz ${entry} ${ARGN})
  target_compile_options(zellik_${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
  target_link_options(zellik_${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

set(zellik_fuzz_root ${CMAKE_SOURCE_DIR})
zellik_add_reader_fuzz(saved_game saved_game_fuzz.cpp ${zellik_fuzz_root}/store/saved_game.cpp)
zellik_headers(zellik_saved_game_fuzz PRIVATE platform/base store)
zellik_add_reader_fuzz(best_results best_results_fuzz.cpp
  ${zellik_fuzz_root}/store/best_results.cpp ${zellik_fuzz_root}/platform/base/cstring.cpp
  ${zellik_fuzz_root}/platform/base/utf8.cpp ${zellik_fuzz_root}/platform/base/cp1251.cpp)
zellik_headers(zellik_best_results_fuzz PRIVATE platform/base store)
zellik_add_reader_fuzz(wave wave_fuzz.cpp
  ${zellik_fuzz_root}/platform/sound/sound.cpp ${zellik_fuzz_root}/platform/backend/backend.cpp)
zellik_headers(zellik_wave_fuzz PRIVATE platform/base platform/sound platform/backend platform/graphics)
zellik_add_reader_fuzz(bmp dib_fuzz.cpp ${zellik_fuzz_root}/platform/system/dib.cpp)
zellik_add_reader_fuzz(icon dib_fuzz.cpp ${zellik_fuzz_root}/platform/system/dib.cpp)
target_compile_definitions(zellik_icon_fuzz PRIVATE ZELLIK_FUZZ_ICON)
zellik_headers(zellik_bmp_fuzz PRIVATE platform/base platform/system platform/graphics)
zellik_headers(zellik_icon_fuzz PRIVATE platform/base platform/system platform/graphics)
zellik_add_reader_fuzz(script script_fuzz.cpp
  ${zellik_fuzz_root}/platform/backend/headless/script.cpp ${zellik_fuzz_root}/platform/base/cstring.cpp
  ${zellik_fuzz_root}/platform/base/utf8.cpp)
zellik_headers(zellik_script_fuzz PRIVATE platform/base platform/backend platform/backend/headless platform/graphics)
