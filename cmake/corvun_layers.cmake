# A layer library takes every source under its folders (DIRS, recursive), so adding a file needs
# no edit here.
function(corvun_layer name)
  cmake_parse_arguments(LAYER "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS LAYER_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer with no sources yet still exists, so that higher layers can link it.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  if(CORVUN_SHARED_LAYERS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  # The include root holds links to this layer's folders only, named by their path under src/, so
  # "folder/file.h" (or "unwired/folder/file.h") resolves for this layer and, through linking, the
  # layers below, never for a higher one.
  set(include_root ${CMAKE_BINARY_DIR}/layer_include/${name})
  file(REMOVE_RECURSE ${include_root})
  file(MAKE_DIRECTORY ${include_root})
  foreach(dir IN LISTS LAYER_DIRS)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/${dir})
    get_filename_component(parent ${include_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${include_root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${LAYER_LIBS})
endfunction()
