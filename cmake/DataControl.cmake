# Client code of the Wayland data-control protocols, generated at build time from the protocol
# descriptions installed on the build machine. The wlr protocol is required (Debian ships it with
# its Rust wayland-protocols sources); the ext protocol only where a newer wayland-protocols has it.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)

# The newest description found wins; a version change of the package that ships it changes nothing.
file(GLOB korbalo_wlr_candidates
  /usr/share/wlr-protocols/unstable/wlr-data-control-unstable-v1.xml
  /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable/wlr-data-control-unstable-v1.xml
  /usr/share/cargo/registry/wayland-protocols-wlr-*/wlr-protocols/unstable/wlr-data-control-unstable-v1.xml)
if(NOT korbalo_wlr_candidates)
  message(FATAL_ERROR "wlr-data-control-unstable-v1.xml not found (scripts/setup-deps installs it)")
endif()
list(SORT korbalo_wlr_candidates COMPARE NATURAL ORDER DESCENDING)
list(GET korbalo_wlr_candidates 0 KORBALO_WLR_DATA_CONTROL_XML)
# The generated code is C.
enable_language(C)
set(KORBALO_EXT_DATA_CONTROL_XML "")
if(WAYLAND_PROTOCOLS_DIR AND EXISTS ${WAYLAND_PROTOCOLS_DIR}/staging/ext-data-control/ext-data-control-v1.xml)
  set(KORBALO_EXT_DATA_CONTROL_XML ${WAYLAND_PROTOCOLS_DIR}/staging/ext-data-control/ext-data-control-v1.xml)
endif()

function(korbalo_generate_protocol target xml name)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/wayland)
  add_custom_command(OUTPUT ${dir}/${name}-client.h ${dir}/${name}-protocol.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${dir}/${name}-client.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${dir}/${name}-protocol.c
    DEPENDS ${xml}
    COMMENT "Wayland protocol ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/${name}-client.h ${dir}/${name}-protocol.c)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

function(korbalo_data_control target)
  korbalo_generate_protocol(${target} ${KORBALO_WLR_DATA_CONTROL_XML} wlr-data-control-unstable-v1)
  if(KORBALO_EXT_DATA_CONTROL_XML)
    korbalo_generate_protocol(${target} ${KORBALO_EXT_DATA_CONTROL_XML} ext-data-control-v1)
    target_compile_definitions(${target} PRIVATE KORBALO_EXT_DATA_CONTROL=1)
  endif()
  target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
