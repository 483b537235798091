# Writes the one-file page: web/index.html with web/page.css, web/page.js and the
# one-file program (the wasm inside its JavaScript) written into it, so that the
# page needs nothing beside itself, from disk as from a server.
#   cmake -DPAGE_DIR=web -DPROGRAM=hrevolve_single.js -DPAGE_TEXTS=texts.js -DOUT=hrevolve.html
#         -P inline_page.cmake
foreach(name IN ITEMS PAGE_DIR PROGRAM OUT PAGE_TEXTS)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "inline_page.cmake needs -D${name}=...")
  endif()
endforeach()

file(READ "${PAGE_DIR}/index.html" page)
file(READ "${PAGE_DIR}/page.css" style)
file(READ "${PAGE_DIR}/page.js" page_script)
file(READ "${PAGE_DIR}/setups.js" setups_script)
file(READ "${PAGE_TEXTS}" texts_script)
file(READ "${PAGE_DIR}/lang.js" lang_script)
file(READ "${PROGRAM}" program_script)

# Inside a <script> element only "</script" ends it early: written as "<\/script",
# which means the same in every JavaScript string or pattern it can stand in.
foreach(script IN ITEMS page_script setups_script program_script texts_script lang_script)
  string(REPLACE "</script" "<\\/script" ${script} "${${script}}")
endforeach()

# Each piece the page links must be there exactly once, or the page would still
# need a file beside it.
set(style_link "<link rel=\"stylesheet\" href=\"page.css\">")
set(wasm_preload "<link rel=\"preload\" href=\"hrevolve.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>")
set(script_tag "<script src=\"page.js\"></script>")
set(setups_tag "<script src=\"setups.js\"></script>")
set(texts_tag "<script src=\"texts.js\"></script>")
set(lang_tag "<script src=\"lang.js\"></script>")
foreach(piece IN ITEMS style_link wasm_preload script_tag setups_tag texts_tag lang_tag)
  string(FIND "${page}" "${${piece}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "inline_page.cmake: index.html no longer has ${${piece}}")
  endif()
endforeach()

string(REPLACE "${style_link}" "<style>\n${style}</style>" page "${page}")
string(REPLACE "${wasm_preload}\n" "" page "${page}")
# The set-ups' script comes in after page.js's, before the program's.
string(REPLACE "${setups_tag}\n" "" page "${page}")
# The texts and their menu come in before page.js, which reads them.
string(REPLACE "${texts_tag}" "<script>\n${texts_script}</script>" page "${page}")
string(REPLACE "${lang_tag}" "<script>\n${lang_script}</script>" page "${page}")
string(REPLACE "${script_tag}"
  "<script>window.hrevolveSingleFile = true;</script>\n<script>\n${page_script}</script>\n<script>\n${setups_script}</script>\n<script>\n${program_script}</script>"
  page "${page}")
file(WRITE "${OUT}.part" "${page}")
file(RENAME "${OUT}.part" "${OUT}")
