# Fails when a source file under src/ includes a header of a higher layer, when a file of
# src/operations includes a Qt Widgets header (operations run without any widget), when a file of
# the program includes a part under src/unwired (which the program does not link), when a file
# outside src/data holds SQL text: a string literal that opens a statement or a PRAGMA, when the
# painters or a layer above the operations include a repository (they reach the data through
# src/operations), or when a call climbs the layers by name: QMetaObject::invokeMethod given a
# method name, or an object taken out of a property; and when a file outside the palettes writes a
# colour in hex (in src/ui only the table of named colours writes one, so each colour of the window
# is written once); and when a header of the folders above the operations names the connection or
# a transaction (Db, Transaction, get_connection, get_db), beyond the list of those still on a
# connection (cmake/headers_on_a_connection.cmake), or a source there reaches the connection (Db,
# get_connection, get_db); when a repository commits, rolls back or opens a savepoint or a
# transaction of its own (the write it runs on is handed to it); and when a file of src/operations
# other than a feature's service opens a transaction or a savepoint (the service's method is where
# a write begins and ends; the background jobs on a connection of their own keep theirs); and when
# a file above the operations includes the repository's untyped row (data/record.h).
# Run as: cmake -DSOURCE_DIR=<project> -DWIDGETS_INCLUDE_DIR=<Qt's QtWidgets header folder> -P cmake/check_layers.cmake
cmake_policy(VERSION 3.25)
# Layers, lowest first: core, data, permissions, auth, render, services, operations, ui, then
# pages, app and sidebar; the entry point sits above them all.
set(layer_core 0)
set(layer_data 1)
set(layer_permissions 2)
set(layer_auth 3)
set(layer_render 4)
set(layer_services 5)
set(layer_operations 6)
set(layer_ui 7)
set(layer_pages 8)
set(layer_app 8)
set(layer_sidebar 8)
# The folders that reach the data through src/operations only, never through a repository.
set(folders_without_repositories render ui pages app sidebar)
# The folders whose headers hold a service, never the connection or a unit of work.
set(folders_on_services ui pages app sidebar)
include(${CMAKE_CURRENT_LIST_DIR}/headers_on_a_connection.cmake)
set(names_connection "(^|[^A-Za-z0-9_])(Db|Transaction|get_connection|get_db)([^A-Za-z0-9_]|$)")
# Reaching the connection from a source above the operations: naming it, or asking for it.
set(reaches_connection "(^|[^A-Za-z0-9_])(Db|get_connection|get_db)([^A-Za-z0-9_]|$)")
# A repository ending or opening a write: a commit or rollback, a savepoint, a transaction object
# made, or the statements that do the same.
set(repository_folder_pattern "^(unwired/)?data/repositories/")
set(ends_a_write "(\\.|->)(commit|rollback)[ \t]*\\(|Savepoint|committed_write|Transaction[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({]|\"[ \t]*(BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE)([ \t\"]|$)")
# Where the operations open a write: a feature's service (<feature>/<name>_service.cpp) and the
# base every service shares; and the background jobs that run on a connection of their own.
set(service_file_pattern "^(unwired/)?operations/([^/]+/[^/]+_service|common/service_base)\\.cpp$")
set(opens_a_write "(^|[^A-Za-z0-9_])(Transaction|Savepoint)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({]")
set(background_jobs_with_own_writes operations/retention/data_retention.cpp)

if(NOT IS_DIRECTORY "${WIDGETS_INCLUDE_DIR}" OR NOT EXISTS "${WIDGETS_INCLUDE_DIR}/QWidget")
  message(FATAL_ERROR "WIDGETS_INCLUDE_DIR must name Qt's QtWidgets header folder (it is '${WIDGETS_INCLUDE_DIR}')")
endif()

function(layer_of_folder folder out)
  if(DEFINED layer_${folder})
    set(${out} ${layer_${folder}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# A header in angle brackets is a widget header when Qt's QtWidgets folder holds it
# (<QWidget>, <qwidget.h>, <QtWidgets>) or it is named through that folder (<QtWidgets/QWidget>).
function(is_widget_header header out)
  if(header MATCHES "^QtWidgets/" OR EXISTS "${WIDGETS_INCLUDE_DIR}/${header}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(include_line "^[ \t]*#[ \t]*include[ \t]*")
# An include of the repository's untyped row.
set(includes_record "${include_line}\"(unwired/)?data/record\\.h\"")
# The opening of a literal (plain or raw), then the words a statement starts with, in the upper
# case the code writes SQL in so that a title such as "Select Logo" is not taken for one; an
# update counts when its table is followed by SET or by the end of the literal.
set(sql_literal "(\"|R\"[^(\" ]*\\()[ \t]*(SELECT[ \t]|(INSERT|INSERT[ \t]+OR[ \t]+[A-Z]+|REPLACE)[ \t]+INTO[ \t]|UPDATE[ \t]+[a-z_0-9%]+([ \t]+SET[ \t]|[ \t]*\")|DELETE[ \t]+FROM[ \t]|(CREATE|DROP)[ \t]+(TABLE|INDEX|UNIQUE|VIEW|TRIGGER|TEMP|TEMPORARY|VIRTUAL)[ \t]|ALTER[ \t]+TABLE[ \t]|PRAGMA[ \t]+[a-z_])")
# An invokeMethod call up to the first word of its method: a call by name unless that is a
# lambda (its "[" read as "<"), a member-function pointer or a functor handed on with std::move (a literal name, a
# QByteArray's text or a char pointer is a name); and a pointer to an object taken out of a
# QVariant, as a property() lookup of an object does.
set(invoke_call "invokeMethod[ \t\r\n]*\\([^,;]*,[ \t\r\n]*[^ \t\r\n();,]+")
set(typed_method ",[ \t\r\n]*(<|&|std::move$)")
set(object_from_variant "(\\.value<|qvariant_cast<)[ \t]*(const[ \t]+)?[A-Za-z_:]+[ \t]*\\*[ \t]*>")
# Where a hex colour may be written: the window's table of named colours, the chart colours per
# theme, the printed page's palette, and the defaults of stored page and template settings, which
# keep their values.
set(colour_files ui/named_colours.h pages/dashboard/chart_palettes.h render/print_palette.h
  data/default_styling.cpp render/page/section_settings.cpp render/invoice/invoice_settings.cpp)
# The files that still write colours of their own, with how many; they may lose colours, never
# gain one, and no file joins them.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/colour_holdouts.txt holdout_lines REGEX "^[^#]")
foreach(line IN LISTS holdout_lines)
  string(REGEX REPLACE "^([^ ]+) +([0-9]+)$" "\\1;\\2" entry "${line}")
  list(GET entry 0 holdout)
  list(GET entry 1 allowed)
  set(colours_allowed_${holdout} ${allowed})
endforeach()
set(hex_digit "[0-9A-Fa-f]")
set(hex_colour "^#${hex_digit}${hex_digit}${hex_digit}(${hex_digit}${hex_digit}${hex_digit}(${hex_digit}${hex_digit})?)?$")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(violations "")
foreach(source IN LISTS sources)
  # A file under src/unwired/<folder> keeps the rules of that folder's layer.
  string(REGEX MATCH "^[^/]+" top "${source}")
  set(unwired FALSE)
  if(source MATCHES "^unwired/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
    set(unwired TRUE)
  else()
    set(folder ${top})
  endif()
  if(NOT folder STREQUAL "data")
    file(STRINGS ${SOURCE_DIR}/src/${source} statements REGEX "${sql_literal}")
    foreach(line IN LISTS statements)
      string(STRIP "${line}" shown)
      string(APPEND violations "\n  ${source} holds SQL text: ${shown}")
    endforeach()
  endif()
  file(READ ${SOURCE_DIR}/src/${source} text)
  if(source MATCHES "${repository_folder_pattern}")
    file(STRINGS ${SOURCE_DIR}/src/${source} write_ends REGEX "${ends_a_write}")
    if(write_ends)
      list(GET write_ends 0 first_end)
      string(STRIP "${first_end}" shown)
      string(APPEND violations "\n  ${source} ends or opens a write of its own: ${shown}")
    endif()
  endif()
  if(folder STREQUAL "operations" AND NOT source MATCHES "${service_file_pattern}"
     AND NOT source IN_LIST background_jobs_with_own_writes)
    file(STRINGS ${SOURCE_DIR}/src/${source} write_openings REGEX "${opens_a_write}")
    if(write_openings)
      list(GET write_openings 0 first_opening)
      string(STRIP "${first_opening}" shown)
      string(APPEND violations "\n  ${source} opens a write outside a feature's service: ${shown}")
    endif()
  endif()
  if(NOT source IN_LIST colour_files)
    # Whole words after a "#", so that "#include" and an entity such as "&#160;" are no colour.
    string(REPLACE "&#" "&" without_entities "${text}")
    string(REGEX MATCHALL "#[0-9A-Za-z_]+" words "${without_entities}")
    set(colours "")
    foreach(word IN LISTS words)
      if(word MATCHES "${hex_colour}")
        list(APPEND colours ${word})
      endif()
    endforeach()
    list(LENGTH colours colour_count)
    if(NOT DEFINED colours_allowed_${source})
      set(colours_allowed_${source} 0)
    endif()
    if(colour_count GREATER colours_allowed_${source})
      list(REMOVE_DUPLICATES colours)
      string(REPLACE ";" " " shown "${colours}")
      string(APPEND violations
        "\n  ${source} writes ${colour_count} hex colours (${colours_allowed_${source}} allowed): ${shown}")
    endif()
  endif()
  # Brackets would join the matches of a list: a lambda's opening one is read as "<".
  string(REPLACE "[" "<" unbracketed "${text}")
  string(REPLACE "]" ">" unbracketed "${unbracketed}")
  string(REGEX MATCHALL "${invoke_call}" invoke_calls "${unbracketed}")
  foreach(call IN LISTS invoke_calls)
    if(NOT call MATCHES "${typed_method}")
      string(REGEX REPLACE "[ \t\r\n]+" " " shown "${call}")
      string(APPEND violations "\n  ${source} calls a method by name: ${shown}")
    endif()
  endforeach()
  if(text MATCHES "${object_from_variant}")
    string(APPEND violations "\n  ${source} takes an object out of a property: ${CMAKE_MATCH_0}")
  endif()
  if(NOT unwired)
    file(STRINGS ${SOURCE_DIR}/src/${source} unwired_includes REGEX "${include_line}\"unwired/")
    foreach(line IN LISTS unwired_includes)
      string(REGEX REPLACE "${include_line}" "" shown "${line}")
      string(APPEND violations "\n  ${source} includes the unwired part ${shown}")
    endforeach()
  endif()
  if(source STREQUAL top)
    continue() # the entry point may include every layer
  endif()
  layer_of_folder(${folder} own)
  if(own STREQUAL "")
    string(APPEND violations "\n  ${source}: src/${folder} belongs to no layer")
    continue()
  endif()
  if(folder IN_LIST folders_on_services AND source MATCHES "\\.cpp$")
    file(STRINGS ${SOURCE_DIR}/src/${source} reaching_lines REGEX "${reaches_connection}")
    if(reaching_lines)
      list(GET reaching_lines 0 first_line)
      string(STRIP "${first_line}" shown)
      string(APPEND violations "\n  ${source} reaches the connection: ${shown}")
    endif()
  endif()
  if(folder IN_LIST folders_on_services)
    file(STRINGS ${SOURCE_DIR}/src/${source} record_includes REGEX "${includes_record}")
    if(record_includes)
      list(GET record_includes 0 first_line)
      string(STRIP "${first_line}" shown)
      string(APPEND violations "\n  ${source} includes the untyped row: ${shown}")
    endif()
  endif()
  if(folder IN_LIST folders_on_services AND source MATCHES "\\.h$")
    file(STRINGS ${SOURCE_DIR}/src/${source} connection_lines REGEX "${names_connection}")
    list(FIND headers_still_on_a_connection "${source}" still_allowed)
    if(connection_lines AND still_allowed EQUAL -1)
      list(GET connection_lines 0 first_line)
      string(STRIP "${first_line}" shown)
      string(APPEND violations "\n  ${source} names the connection or a transaction: ${shown}")
    elseif(NOT connection_lines AND NOT still_allowed EQUAL -1)
      string(APPEND violations "\n  ${source} no longer names the connection: take it off the list in cmake/headers_on_a_connection.cmake")
    endif()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "${include_line}\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "${include_line}\"(unwired/)?([^\"/]+)/.*$" "\\2" target "${line}")
    layer_of_folder(${target} theirs)
    string(REGEX REPLACE "${include_line}" "" shown "${line}")
    if(NOT theirs STREQUAL "" AND theirs GREATER own)
      string(APPEND violations "\n  ${source} includes ${shown}")
    elseif(folder IN_LIST folders_without_repositories AND line MATCHES "\"(unwired/)?data/repositories/")
      string(APPEND violations "\n  ${source} includes the repository ${shown}")
    endif()
  endforeach()
  if(folder STREQUAL "operations")
    file(STRINGS ${SOURCE_DIR}/src/${source} system_includes REGEX "${include_line}<[^>]+>")
    foreach(line IN LISTS system_includes)
      string(REGEX REPLACE "${include_line}<([^>]+)>.*$" "\\1" header "${line}")
      is_widget_header("${header}" widget)
      if(widget)
        string(APPEND violations "\n  ${source} includes the widget header <${header}>")
      endif()
    endforeach()
  endif()
endforeach()

if(violations)
  message(FATAL_ERROR "What the layers forbid:${violations}")
endif()
list(LENGTH sources checked)
message(STATUS "Layers respected in ${checked} files")
