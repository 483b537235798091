# The browser build: hrevolve.js and hrevolve.wasm, with the page of web/, copied
# into one folder of static files (HREVOLVE_WEB_DIST, web/dist by default) that
# any static web server can serve; and hrevolve.html, the same page in one
# self-contained file (a second link of the program with the wasm inside its
# JavaScript, then everything inlined into the page) that also works opened from
# disk. Included from the top-level CMakeLists.txt when the compiler is
# Emscripten; everything here works offline, with no Emscripten port downloaded.
set(HREVOLVE_WEB_DIST "${CMAKE_SOURCE_DIR}/web/dist" CACHE PATH
    "Folder that receives the static files of the browser build")

# The program ends by throwing ProgramExit, so exceptions must really be caught.
# WebAssembly's own exceptions (-fwasm-exceptions) would spare the JavaScript wrapper
# around every call that may throw inside a function with cleanups, but the Asyncify
# pass of Debian's Binaryen (wasm-opt 108, with Emscripten 3.1.6) aborts on them
# (tried again: "unexpected expression type", Asyncify.cpp:1072); the run's frames
# are kept free of such calls instead.
target_compile_options(hrevolve_core PUBLIC -fexceptions)
# Link-time optimisation lets the optimiser inline the platform layer's small
# drawing and state functions into the run's frame across files: the wasm is 5%
# smaller (827 KB -> 784 KB) and the default run's frames were 0-8% faster, within
# what a busy machine varies (bench/web_run.mjs, builds run by run in turn).
#
# What the default run's time goes to in Chromium, and what was tried (medians of
# 7-11 runs of bench/web_run.mjs, each set side by side):
# - Reading the clock is a call out of WebAssembly; keyPressed and timeOfDay read it
#   on every 16th call, and with the time of day's arithmetic on every frame that
#   was 15-18% of the profile. The backend now reads it about once in a quarter
#   millisecond (a stride fitted to the calls' pace) and works the time of day out
#   only when it moves; with the picture shown from the changed rows only, out of a
#   view of the program's memory instead of a copy, link-time optimisation and the
#   Elapsed check below, the run's frames went from 0.68-0.69 s to 0.50-0.52 s in the
#   fastest of 11 runs in turn (medians 0.73-0.94 s -> 0.55-0.69 s), the desktop's
#   headless run taking 0.26-0.28 s in between: 2.5 -> 1.9 times (web/README.md).
# - Asyncify instruments every function that may be on the stack when the program
#   waits, counting any indirect call and any exception wrapper (invoke_*) as a
#   possible wait: about 700 functions. Of the run's frame only the frame loop
#   itself (which must be: it waits for the page once per display frame) and
#   shell::sameRealText are instrumented. Taking sameRealText out with
#   ASYNCIFY_REMOVE made no difference; neither did calling the frame's drawing
#   through a pointer, as a function of its own, and removing that (11 runs of each
#   in turn on a quiet machine: 0.52 s instrumented, 0.56 s removed; a link launcher
#   failed the build on a name the list did not find, and a wait put into the
#   removed function hung the browser test's default run, so a wrong list would
#   have shown). So no list is kept: it would have to be proved and kept right by
#   hand (this Emscripten has no ASYNCIFY_PROPAGATE_ADD, and ASYNCIFY_IGNORE_INDIRECT
#   would also drop every invoke_* wrapper, through which most key loops are reached).
# - The run's Elapsed check calls shell::sameRealText on every frame in the browser,
#   whose clock moves (the desktop's headless clock stands still at Delay 0); its two
#   64-bit divisions by a variable became divisions by constants (multiplications):
#   the frames 4-9% faster.
# - The 35-40 returns to the browser (one per display frame, through a message, not a
#   timer) take about 1 ms each, mostly the browser's own drawing of the canvas.
# - -O4 or -O2 at link time, -msimd128, and -mnontrapping-fptoint -msign-ext
#   -mbulk-memory made no difference beyond the noise.
# - What is left is the frame's own work, which runs about 2 times slower as
#   WebAssembly in V8 than natively (the profile's frame loop, age search and text
#   retyping against perf's of the desktop run); and the two beeps before
#   "Out of grid !" really wait their 0.2 s in the browser. The same frame work without
#   drawing (floor_timer below), with neither Asyncify nor calls to the page, takes
#   1.6-1.9 times as long in Chromium as natively (bench/wasm_floor.mjs, three sets).
# - The age text's 64-bit divisions by 10 and 1000 (four a frame) done in 32 bits:
#   no faster (9 runs in turn, medians 0.51 s before, 0.56 s after, within the noise).
target_compile_options(hrevolve_core PUBLIC -flto)
target_link_options(hrevolve_core PUBLIC -flto)
# The one-file program: the same sources, the wasm inside the JavaScript.
add_executable(hrevolve_single src/main.cpp)
target_link_libraries(hrevolve_single PRIVATE hrevolve_core)
target_link_options(hrevolve_single PRIVATE -sSINGLE_FILE=1)

foreach(program IN ITEMS hrevolve hrevolve_single)
  set_target_properties(${program} PROPERTIES SUFFIX ".js")
  target_link_options(${program} PRIVATE
    -fexceptions
    # The program's key and delay loops block; Asyncify lets them yield to the page.
    -sASYNCIFY
    # Room for the unwound call stack, which holds a whole screen's key loop.
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # The page writes the user's star files into the in-memory file system (and
    # calls the importer, hrevolve_importBegin/Step/End, with texts it puts in _malloc's
    # memory); its palette switch calls hrevolve_usePalette (backend_browser.cpp).
    -sEXPORTED_RUNTIME_METHODS=FS
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_hrevolve_usePalette
    -sEXIT_RUNTIME=0)
endforeach()

# The run's frame work without drawing, as WebAssembly in one self-contained script,
# built only on request: bench/wasm_floor.mjs times it in Chromium against the same
# code built natively.
add_executable(floor_timer EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/bench/floor_timer.cpp"
               "${CMAKE_SOURCE_DIR}/bench/frame_floor.cpp")
target_link_libraries(floor_timer PRIVATE hrevolve_core)
set_target_properties(floor_timer PROPERTIES SUFFIX ".js")
target_link_options(floor_timer PRIVATE -fexceptions -sENVIRONMENT=web -sSINGLE_FILE=1)

# The example star files, taken into the program's file system under /stars.
# The glob is read again at every build, so whatever examples/*.dat holds then is
# what the page offers.
file(GLOB HREVOLVE_EXAMPLE_STARS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/examples/*.dat"
     "${CMAKE_SOURCE_DIR}/examples/*.DAT")
foreach(star_file IN LISTS HREVOLVE_EXAMPLE_STARS)
  get_filename_component(star_name "${star_file}" NAME)
  # "@" separates the source from the target path in --embed-file; a literal one is "@@".
  string(REPLACE "@" "@@" star_source "${star_file}")
  string(REPLACE "@" "@@" star_name "${star_name}")
  foreach(program IN ITEMS hrevolve hrevolve_single)
    target_link_options(${program} PRIVATE "SHELL:--embed-file \"${star_source}@/stars/${star_name}\"")
  endforeach()
endforeach()
set_property(TARGET hrevolve hrevolve_single APPEND PROPERTY LINK_DEPENDS ${HREVOLVE_EXAMPLE_STARS})

set(HREVOLVE_PAGE_FILES
  "${CMAKE_SOURCE_DIR}/web/index.html"
  "${CMAKE_SOURCE_DIR}/web/page.js"
  "${CMAKE_SOURCE_DIR}/web/setups.js"
  "${CMAKE_SOURCE_DIR}/web/page.css"
  "${CMAKE_SOURCE_DIR}/web/lang.js")
# With the page's texts, which the build makes from the message tables together with
# the program's (TEXT_STAMP, a step of hrevolve_core).
set(HREVOLVE_PAGE_COPIED ${HREVOLVE_PAGE_FILES} "${PAGE_TEXTS_SCRIPT}")
add_custom_command(TARGET hrevolve POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory "${HREVOLVE_WEB_DIST}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          "$<TARGET_FILE_DIR:hrevolve>/hrevolve.js" "$<TARGET_FILE_DIR:hrevolve>/hrevolve.wasm"
          ${HREVOLVE_PAGE_COPIED} "${HREVOLVE_WEB_DIST}"
  COMMENT "Copying the browser build into ${HREVOLVE_WEB_DIST}")
# The page's own files are copied again when they change, without relinking.
add_custom_target(hrevolve_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${HREVOLVE_WEB_DIST}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HREVOLVE_PAGE_COPIED} "${HREVOLVE_WEB_DIST}"
  DEPENDS ${HREVOLVE_PAGE_FILES}
  COMMENT "Copying the page into ${HREVOLVE_WEB_DIST}")
# The texts are made by the core's step; the target runs at every build, so an
# edited table reaches the page without more.
add_dependencies(hrevolve_page hrevolve_core)

# The one-file page: index.html with page.css, page.js and the one-file program
# written into it (web/inline_page.cmake), rebuilt whenever any of them changes.
set(HREVOLVE_SINGLE_PAGE "${HREVOLVE_WEB_DIST}/hrevolve.html")
add_custom_command(OUTPUT "${HREVOLVE_SINGLE_PAGE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${HREVOLVE_WEB_DIST}"
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${CMAKE_SOURCE_DIR}/web
          -DPROGRAM=$<TARGET_FILE:hrevolve_single> -DOUT=${HREVOLVE_SINGLE_PAGE}
          -DPAGE_TEXTS=${PAGE_TEXTS_SCRIPT}
          -P ${CMAKE_SOURCE_DIR}/web/inline_page.cmake
  DEPENDS hrevolve_single ${HREVOLVE_PAGE_FILES} ${TEXT_STAMP} ${CMAKE_SOURCE_DIR}/web/inline_page.cmake
  COMMENT "Writing the one-file page ${HREVOLVE_SINGLE_PAGE}")
add_custom_target(hrevolve_single_page ALL DEPENDS "${HREVOLVE_SINGLE_PAGE}")
