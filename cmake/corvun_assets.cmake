# Run-time assets live beside the executable (CORVUN_ASSETS_DIR overrides the folder).
set(CORVUN_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${CORVUN_ASSETS_OUT})

# Icons: the files the program names, copied from the pinned icon package that scripts/setup
# installs. configure_file re-runs the copy when the list or an icon changes.
set(CORVUN_ICON_PACKAGE ${PROJECT_SOURCE_DIR}/node_modules/@tabler/icons/icons)
if(NOT IS_DIRECTORY ${CORVUN_ICON_PACKAGE}/outline)
  message(FATAL_ERROR "The icon package is missing (${CORVUN_ICON_PACKAGE}/outline). Run scripts/setup first.")
endif()
set(CORVUN_ICONS_OUT ${CORVUN_ASSETS_OUT}/icons/used_icons)
file(MAKE_DIRECTORY ${CORVUN_ICONS_OUT})
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/used_icons.txt icon_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/used_icons.txt)
foreach(line IN LISTS icon_lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^([^=]+)=(.+)$")
    set(icon_name ${CMAKE_MATCH_1})
    set(icon_source ${CMAKE_MATCH_2})
  else()
    set(icon_name ${line})
    set(icon_source outline/${line})
  endif()
  if(NOT EXISTS ${CORVUN_ICON_PACKAGE}/${icon_source}.svg)
    message(FATAL_ERROR "Icon '${icon_name}': ${CORVUN_ICON_PACKAGE}/${icon_source}.svg does not exist.")
  endif()
  configure_file(${CORVUN_ICON_PACKAGE}/${icon_source}.svg ${CORVUN_ICONS_OUT}/${icon_name}.svg COPYONLY)
endforeach()

# Artwork of our own (window icon, sign-in picture, loading animation, product logo), drawn by a QPainter tool
# so that every build makes the same pictures. The logo is compiled into the program.
add_executable(corvun_make_artwork
  tools/artwork/main.cpp tools/artwork/artwork.cpp tools/artwork/gif_writer.cpp)
target_link_libraries(corvun_make_artwork PRIVATE Qt6::Gui)
set(CORVUN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(CORVUN_LOGO_SOURCE ${CORVUN_GENERATED_DIR}/software_logo_data.cpp)
add_custom_command(
  OUTPUT ${CORVUN_LOGO_SOURCE} ${CORVUN_ASSETS_OUT}/img/icon.png ${CORVUN_ASSETS_OUT}/img/login.png
         ${CORVUN_ASSETS_OUT}/img/Loading.gif
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:corvun_make_artwork> ${CORVUN_GENERATED_DIR} ${CORVUN_ASSETS_OUT}/img
  DEPENDS corvun_make_artwork
  COMMENT "Drawing the program's artwork"
  VERBATIM)
add_custom_target(corvun_artwork ALL DEPENDS ${CORVUN_LOGO_SOURCE})
target_sources(corvun_ui PRIVATE ${CORVUN_LOGO_SOURCE})
