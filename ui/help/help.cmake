# Help pages: static HTML that the game opens in the player's browser, one page per context number
# (0-10 Russian, 1000-1010 English). Include this file from ui/CMakeLists.txt; at build time it
# makes the pages from their topics and one template into ${VANTORA_DATA_DIR}/help, copies the
# index page and the style sheet beside them, and installs them all under share/vantora/help.
include_guard(GLOBAL)
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(NOT DEFINED VANTORA_DATA_DIR)
  set(VANTORA_DATA_DIR ${CMAKE_BINARY_DIR}/share/vantora)
endif()

set(VANTORA_HELP_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VANTORA_HELP_DIR ${VANTORA_DATA_DIR}/help)
# Every context number a window may ask for; tests check that each has its page. The navigation bar
# lists a language's topics in this order.
set(VANTORA_HELP_CONTEXTS 0 1 2 3 4 5 6 7 8 9 10
    1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010)

set(_vantora_help_topics)
set(_vantora_help_pages)
foreach(_context IN LISTS VANTORA_HELP_CONTEXTS)
  list(APPEND _vantora_help_topics ${VANTORA_HELP_SOURCE_DIR}/topics/${_context}.html)
  list(APPEND _vantora_help_pages ${VANTORA_HELP_DIR}/${_context}.html)
endforeach()
# Every page carries the whole bar, so one topic's change remakes them all.
add_custom_command(
  OUTPUT ${_vantora_help_pages}
  COMMAND Python3::Interpreter ${VANTORA_HELP_SOURCE_DIR}/make_pages.py
          ${VANTORA_HELP_SOURCE_DIR}/page.html.in ${VANTORA_HELP_SOURCE_DIR}/topics
          ${VANTORA_HELP_DIR} ${VANTORA_HELP_CONTEXTS}
  DEPENDS ${VANTORA_HELP_SOURCE_DIR}/make_pages.py ${VANTORA_HELP_SOURCE_DIR}/page.html.in
          ${_vantora_help_topics}
  COMMENT "Making the help pages"
  VERBATIM)

set(_vantora_help_outputs ${_vantora_help_pages})
foreach(_name index.html help.css)
  set(_out ${VANTORA_HELP_DIR}/${_name})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTORA_HELP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${VANTORA_HELP_SOURCE_DIR}/${_name} ${_out}
    DEPENDS ${VANTORA_HELP_SOURCE_DIR}/${_name}
    COMMENT "Copying help page ${_name}"
    VERBATIM)
  list(APPEND _vantora_help_outputs ${_out})
endforeach()

add_custom_target(vantora_help ALL DEPENDS ${_vantora_help_outputs})

install(FILES ${_vantora_help_outputs} DESTINATION ${CMAKE_INSTALL_DATADIR}/vantora/help)

unset(_context)
unset(_name)
unset(_out)
