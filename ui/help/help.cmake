# Help pages: static HTML that the game opens in the player's browser, one page per context number
# (0-10 Russian, 1000-1010 English). Include this file from ui/CMakeLists.txt; it copies the pages
# into ${VANTORA_DATA_DIR}/help at build time and installs them under share/vantora/help.
include_guard(GLOBAL)
include(GNUInstallDirs)

if(NOT DEFINED VANTORA_DATA_DIR)
  set(VANTORA_DATA_DIR ${CMAKE_BINARY_DIR}/share/vantora)
endif()

set(VANTORA_HELP_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VANTORA_HELP_DIR ${VANTORA_DATA_DIR}/help)
# Every context number a window may ask for; tests check that each has its page.
set(VANTORA_HELP_CONTEXTS 0 1 2 3 4 5 6 7 8 9 10
    1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010)

# CONFIGURE_DEPENDS so that a page added later is picked up without a manual re-configure.
file(GLOB _vantora_help_sources CONFIGURE_DEPENDS
     ${VANTORA_HELP_SOURCE_DIR}/*.html ${VANTORA_HELP_SOURCE_DIR}/*.css)
list(SORT _vantora_help_sources)

set(_vantora_help_outputs)
foreach(_src IN LISTS _vantora_help_sources)
  get_filename_component(_name ${_src} NAME)
  set(_out ${VANTORA_HELP_DIR}/${_name})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTORA_HELP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${_src} ${_out}
    DEPENDS ${_src}
    COMMENT "Copying help page ${_name}"
    VERBATIM)
  list(APPEND _vantora_help_outputs ${_out})
endforeach()

add_custom_target(vantora_help ALL DEPENDS ${_vantora_help_outputs})

install(FILES ${_vantora_help_sources} DESTINATION ${CMAKE_INSTALL_DATADIR}/vantora/help)

unset(_src)
unset(_name)
unset(_out)
