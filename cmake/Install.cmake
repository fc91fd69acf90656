# Installing: one self-contained application directory, <prefix>/lib/korbalo/, with the program,
# Templates/ and the help topics side by side exactly as in the build tree, plus what the desktop
# needs to find it: the korbalo command, the menu entry and the application icon.
#
# The writable files of an installed program go to ~/.local/share/Korbalo/, never into the prefix,
# so nothing the manifest lists is the user's; the build tree's portable marker is not installed.
# See modMain.h.
set(KORBALO_INSTALL_APP_DIR lib/korbalo)
set(korbalo_read_only_files OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(korbalo_directories OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS korbalo korbalo-serve RUNTIME DESTINATION ${KORBALO_INSTALL_APP_DIR})
# Every user of a system install reads these, whatever mode the build gave them.
install(DIRECTORY ${KORBALO_APP_DIR}/Templates ${CMAKE_SOURCE_DIR}/resources/help
        DESTINATION ${KORBALO_INSTALL_APP_DIR}
        FILE_PERMISSIONS ${korbalo_read_only_files} DIRECTORY_PERMISSIONS ${korbalo_directories}
        PATTERN ".*" EXCLUDE)
# The homepage link of the about window, when the sources deliver one.
install(FILES ${CMAKE_SOURCE_DIR}/resources/Korbalo-Homepage.desktop DESTINATION ${KORBALO_INSTALL_APP_DIR}
        PERMISSIONS ${korbalo_read_only_files} OPTIONAL)

# The command on the PATH: a launcher that finds the display, then starts the program in place.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/resources/korbalo-launcher.sh DESTINATION bin RENAME korbalo)

install(FILES ${CMAKE_SOURCE_DIR}/resources/korbalo.desktop DESTINATION share/applications
        PERMISSIONS ${korbalo_read_only_files})

# The application icon: the picture of the main window and the tray icon, as scalable SVG and
# rendered at the sizes panels and menus ask for.
set(KORBALO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(korbalo_icon_svg ${CMAKE_SOURCE_DIR}/resources/icons/korbalo.svg)
set(korbalo_icon_root ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(render_icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(korbalo_icon_pngs)
set(korbalo_icon_targets)
set(korbalo_icon_dirs)
foreach(size ${KORBALO_ICON_SIZES})
  set(png ${korbalo_icon_root}/${size}x${size}/apps/korbalo.png)
  list(APPEND korbalo_icon_pngs ${png})
  list(APPEND korbalo_icon_targets ${size}:${png})
  list(APPEND korbalo_icon_dirs ${korbalo_icon_root}/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${korbalo_icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${korbalo_icon_dirs}
  COMMAND render_icon ${korbalo_icon_svg} ${korbalo_icon_targets}
  DEPENDS render_icon ${korbalo_icon_svg}
  COMMENT "Application icon at ${KORBALO_ICON_SIZES} px"
  VERBATIM)
add_custom_target(korbalo_icons ALL DEPENDS ${korbalo_icon_pngs})
foreach(size ${KORBALO_ICON_SIZES})
  install(FILES ${korbalo_icon_root}/${size}x${size}/apps/korbalo.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps PERMISSIONS ${korbalo_read_only_files})
endforeach()
install(FILES ${korbalo_icon_svg} DESTINATION share/icons/hicolor/scalable/apps PERMISSIONS ${korbalo_read_only_files})
