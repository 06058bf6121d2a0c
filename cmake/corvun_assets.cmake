# Run-time assets live beside the executable (CORVUN_ASSETS_DIR overrides the folder).
set(CORVUN_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${CORVUN_ASSETS_OUT})
