# The layer check on a copy of src/: the copy as it is passes; a copy with one planted file is
# refused, and the refusal names that file, or is let through where the include or text is allowed.
# Run as: cmake -DSOURCE_DIR=<project> -DWIDGETS_INCLUDE_DIR=<Qt's QtWidgets header folder>
#   -DWORK_DIR=<scratch folder> -P tests/layers/planted_sources.cmake
set(copy ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${copy})
file(MAKE_DIRECTORY ${copy})
file(COPY ${SOURCE_DIR}/src DESTINATION ${copy})
set(failures "")

function(run_check out_passed out_output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${copy} -DWIDGETS_INCLUDE_DIR=${WIDGETS_INCLUDE_DIR}
            -P ${SOURCE_DIR}/cmake/check_layers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(${out_passed} TRUE PARENT_SCOPE)
  else()
    set(${out_passed} FALSE PARENT_SCOPE)
  endif()
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

# Plants src/<planted> holding `text`, runs the check, and removes the file again. `expected` is
# "refused" or "passed".
function(expect planted text expected)
  file(WRITE ${copy}/src/${planted} "${text}\n")
  run_check(passed output)
  file(REMOVE ${copy}/src/${planted})
  if(expected STREQUAL "refused")
    string(FIND "${output}" "  ${planted} " named)
    if(passed OR named EQUAL -1)
      string(APPEND failures "\n  ${planted} with '${text}' was not refused by name:\n${output}")
    endif()
  elseif(NOT passed)
    string(APPEND failures "\n  ${planted} with '${text}' was refused:\n${output}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

run_check(passed output)
if(NOT passed)
  string(APPEND failures "\n  the unchanged copy was refused:\n${output}")
endif()

# A widget header in the operations, by every spelling Qt offers.
expect(operations/planted.cpp "#include <QWidget>" refused)
expect(operations/reports/planted.h "  #  include <QLineEdit>" refused)
expect(operations/planted.cpp "#include <QtWidgets/QComboBox>" refused)
expect(operations/planted.cpp "#include <QtWidgets>" refused)
expect(operations/planted.cpp "#include <qwidget.h>" refused)
# A higher layer's header.
expect(operations/planted.cpp "#include \"ui/theme.h\"" refused)
expect(ui/planted.cpp "#include \"pages/base/list_page.h\"" refused)
expect(ui/widgets/planted.h "#include \"app/main_window.h\"" refused)
expect(ui/planted.cpp "#include \"sidebar/sidebar.h\"" refused)
expect(services/planted.cpp "#include \"operations/reports/report_saving.h\"" refused)
expect(permissions/planted.cpp "#include \"auth/auth_manager.h\"" refused)
# A part the program does not link, from the program; and, from an unwired part, a header above
# the layer it keeps.
expect(planted.cpp "#include \"unwired/ui/planted.h\"" refused)
expect(pages/planted.cpp "#include \"unwired/pages/page_design/planted.h\"" refused)
expect(render/planted.h "#include \"unwired/data/models.h\"" refused)
expect(unwired/render/planted.cpp "#include \"ui/theme.h\"" refused)
expect(unwired/ui/planted.cpp "#include \"unwired/pages/page_design/planted.h\"" refused)
expect(unwired/pages/planted.cpp "#include \"data/repositories/patients.h\"" refused)
expect(unwired/operations/planted.cpp "#include <QWidget>" refused)
# A repository from the painters or above the operations, which reach the data through them.
expect(pages/planted.cpp "#include \"data/repositories/patients.h\"" refused)
expect(ui/widgets/planted.h "#include \"data/repositories/settings.h\"" refused)
expect(app/planted.cpp "#include \"data/repositories/users.h\"" refused)
expect(sidebar/planted.cpp "#include \"data/repositories/tests.h\"" refused)
expect(render/page/planted.cpp "#include \"data/repositories/reports.h\"" refused)
# What the layers allow: Qt's non-widget headers and lower layers in the operations, widgets and
# the operations in the ui.
expect(operations/planted.cpp "#include <QString>\n#include <QtCore>\n#include <QImage>\n#include \"services/service_hub.h\"" passed)
expect(ui/planted.cpp "#include <QWidget>\n#include \"operations/reports/report_saving.h\"" passed)
expect(pages/planted.cpp "#include \"app/main_window.h\"\n#include \"sidebar/sidebar.h\"" passed)
expect(operations/planted.cpp "#include \"data/repositories/patients.h\"" passed)
expect(unwired/ui/planted.cpp "#include \"unwired/render/planted.h\"\n#include \"operations/reports/report_saving.h\"" passed)
expect(unwired/data/planted.cpp "const QString sql = \"SELECT 1\";" passed)
expect(services/planted.cpp "#include \"data/repositories/settings.h\"" passed)
expect(pages/planted.cpp "#include \"data/reference_range.h\"\n#include \"operations/reports/stored_report_pages.h\"" passed)

# SQL text above the data layer, as statements are written there.
expect(operations/planted.cpp "conn.query(QStringLiteral(\"SELECT * FROM reports WHERE id = ?\"), {id});" refused)
expect(core/planted.cpp "const QString sql = \"  SELECT 1\";" refused)
expect(auth/planted.cpp "conn.execute(\"INSERT INTO users (username) VALUES (?)\", {name});" refused)
expect(ui/planted.cpp "execute(u\"INSERT OR IGNORE INTO report_tests (report_id) VALUES (?)\");" refused)
expect(pages/planted.cpp "execute(\"REPLACE INTO settings (key) VALUES (?)\");" refused)
expect(services/planted.cpp "execute(QStringLiteral(\"UPDATE reports SET file_path = ?\"));" refused)
expect(operations/planted.cpp "execute(QStringLiteral(\"UPDATE reports \"\n  \"SET file_path = ?\"));" refused)
expect(app/planted.cpp "execute(\"DELETE FROM reports WHERE id = ?\");" refused)
expect(sidebar/planted.h "const char* sql = R\"(CREATE TABLE notes (id INTEGER))\";" refused)
expect(render/planted.cpp "execute(R\"sql(DROP INDEX idx_notes)sql\");" refused)
expect(permissions/planted.cpp "execute(\"ALTER TABLE users ADD COLUMN note TEXT\");" refused)
expect(planted.cpp "execute(\"CREATE UNIQUE INDEX idx ON users (username)\");" refused)
expect(services/planted.cpp "conn.execute(QStringLiteral(\"PRAGMA secure_delete = ON\"));" refused)
expect(ui/planted.cpp "conn.rows(\"PRAGMA wal_checkpoint(TRUNCATE)\");" refused)
# What is not SQL text above the data layer, and SQL in the data layer itself.
expect(ui/planted.cpp "button->setText(QStringLiteral(\"Select Logo\"));\nlabel(\"Update available\");\nlabel(\"Delete from list\");" passed)
expect(pages/planted.cpp "label(\"UPDATE NOW\");\n// reads SELECT rows through the repository" passed)
expect(data/planted.cpp "conn.execute(QStringLiteral(\"DELETE FROM reports WHERE id = ?\"), {id});" passed)
expect(data/repositories/planted.cpp "conn.query(\"SELECT * FROM users\");" passed)
expect(data/planted.cpp "conn.execute(QStringLiteral(\"PRAGMA secure_delete = ON\"));" passed)

# A call up the layers by name: a method named to invokeMethod, an object out of a property.
expect(pages/planted.cpp "QMetaObject::invokeMethod(main_window, \"switch_page\", Qt::QueuedConnection);" refused)
expect(app/planted.cpp "QMetaObject::invokeMethod(\n    page,\n    method.constData());" refused)
expect(ui/planted.cpp "const char* name = \"reload\";\nQMetaObject::invokeMethod(target, name);" refused)
expect(ui/planted.cpp "QObject* controller = app->property(\"controller\").value<QObject*>();" refused)
expect(permissions/planted.cpp "return qvariant_cast<const AuthManager *>(value);" refused)
expect(planted.cpp "QMetaObject::invokeMethod(window, \"show\");" refused)
# Typed calls and plain property values are let through.
expect(ui/planted.cpp "QMetaObject::invokeMethod(\n    app, [url] { open(url); }, Qt::QueuedConnection);" passed)
expect(services/planted.cpp "QMetaObject::invokeMethod(worker, std::move(work), Qt::QueuedConnection);\nQMetaObject::invokeMethod(this, &Page::reload);" passed)
expect(ui/planted.cpp "return !target->property(\"readOnly\").toBool();\nconst QString id = value.value<QString>();" passed)
# A header above the operations that names the connection or a unit of work, unless its feature
# is still listed as on a connection; sources and other words are let through.
expect(pages/planted.h "class Db;" refused)
expect(ui/widgets/planted.h "void save(Transaction& write);" refused)
expect(app/planted.h "explicit Planted(Db& conn);" refused)
expect(sidebar/planted.h "Db* conn = nullptr;" refused)
expect(pages/planted.cpp "Transaction save(conn);" passed)
expect(operations/planted.h "class Db;" passed)
expect(pages/planted.h "// DbError and Transactions are words, not the types" passed)
expect(ui/planted.h "QString path() { return store.get_connection().file_path(); }" refused)
# A source above the operations that reaches the connection: names it, or asks for it; other
# words pass.
expect(pages/planted.cpp "Services own(auth_manager.db.get_connection());" refused)
expect(app/planted.cpp "const std::unique_ptr<Db> own = get_db();" refused)
expect(sidebar/planted.cpp "Db& conn = *connection;" refused)
expect(unwired/pages/planted.cpp "std::unique_ptr<Db> _own;" refused)
expect(ui/planted.cpp "// DbError, get_connections and a Dbs column are other words" passed)

# A listed header that no longer names either must leave the list; the first listed one stands in.
file(STRINGS ${SOURCE_DIR}/cmake/headers_on_a_connection.cmake listed_headers REGEX "^  [^ #]+\\.h$")
if(listed_headers)
  list(GET listed_headers 0 listed)
  string(STRIP "${listed}" listed)
  file(READ ${copy}/src/${listed} kept_header)
  file(WRITE ${copy}/src/${listed} "#pragma once\n")
  run_check(passed output)
  file(WRITE ${copy}/src/${listed} "${kept_header}")
  string(FIND "${output}" "  ${listed} no longer names the connection" named)
  if(passed OR named EQUAL -1)
    string(APPEND failures "\n  a listed header that names no connection was not refused:\n${output}")
  endif()
endif()

# The repository's untyped row above the operations, also from an unwired twin; the operations
# and the layers below may still read it.
expect(pages/planted.h "#include \"data/record.h\"" refused)
expect(ui/widgets/planted.cpp "#include \"data/record.h\"" refused)
expect(app/planted.cpp "  #  include \"data/record.h\"" refused)
expect(sidebar/planted.h "#include \"data/record.h\"" refused)
expect(unwired/pages/planted.h "#include \"data/record.h\"" refused)
expect(unwired/ui/planted.cpp "#include \"unwired/data/record.h\"" refused)
expect(operations/planted.cpp "#include \"data/record.h\"" passed)
expect(services/planted.h "#include \"data/record.h\"" passed)
expect(pages/planted.cpp "// a Record is no longer what a page reads: data/record.h" passed)

# A hex colour outside the palettes, in any of its lengths, also in a sheet's builder; one more in a
# file that still holds some.
expect(pages/planted.cpp "label->setStyleSheet(\"color: #1F2D3D;\");" refused)
expect(ui/style/planted_rules.cpp "sheet.rule(\"QLabel\", {{\"color\", \"#FFFFFF\"}});" refused)
expect(ui/widgets/planted.cpp "const QColor shade(QStringLiteral(\"#fff\"));" refused)
expect(render/planted.cpp "painter.setPen(QColor(\"#80FFFFFF\"));" refused)
file(READ ${copy}/src/app/login/login_window.cpp login_window)
file(APPEND ${copy}/src/app/login/login_window.cpp "// #123456\n")
run_check(passed output)
file(WRITE ${copy}/src/app/login/login_window.cpp "${login_window}")
string(FIND "${output}" "  app/login/login_window.cpp writes" named)
if(passed OR named EQUAL -1)
  string(APPEND failures "\n  one more colour in a file that holds some was not refused:\n${output}")
endif()
# What is no colour: preprocessor lines, character entities, longer words; and colours where the
# palettes write them.
expect(ui/planted.cpp "#include <QColor>\n#define PLANTED 1\nconst auto space = \"&#160;\";\nauto tag = \"#abcdefg\";" passed)
expect(ui/named_colours.h "inline const QString PLANTED = QStringLiteral(\"#123456\");" passed)
expect(render/print_palette.h "inline const QString PLANTED_INK = QStringLiteral(\"#222222\");" passed)
# Beside the theme's roles a colour is refused too: they name the table's.
expect(ui/theme_colors.cpp "const QString shade = QStringLiteral(\"#0B5ED7\");" refused)

# A repository that ends or opens a write of its own, in each way it could; a repository running
# its statements on the write it is handed, and a service opening the write, pass.
expect(data/repositories/planted.cpp "void f(Db& conn) { conn.commit(); }" refused)
expect(data/repositories/planted.cpp "void f(Db* conn) { conn->rollback(); }" refused)
expect(data/repositories/planted.cpp "Savepoint keep(conn, QStringLiteral(\"keep\"));" refused)
expect(data/repositories/planted.cpp "return committed_write(conn, [&] { return 1; });" refused)
expect(data/repositories/planted.cpp "Transaction write(conn);" refused)
expect(unwired/data/repositories/planted.cpp "conn.execute(QStringLiteral(\"BEGIN IMMEDIATE\"));" refused)
expect(data/repositories/planted.cpp "void f(const Transaction& write) { write.connection().execute(kSql); }" passed)
expect(operations/planted/planted_service.cpp "Transaction write(db());\nwrite.complete();" passed)

# A write opened in the operations outside a feature's service, as a transaction or a savepoint;
# the service's own and code running on the write it is handed pass.
expect(operations/reports/planted.cpp "Transaction write(conn);" refused)
expect(operations/report_templates/planted_library.cpp "  Savepoint keep(conn, QStringLiteral(\"keep\"));" refused)
expect(unwired/operations/planted.cpp "Transaction save{db()};" refused)
expect(operations/planted/planted_service.h "Transaction write(db());" refused)
expect(operations/planted/planted_service.cpp "Savepoint keep(db(), QStringLiteral(\"keep\"));" passed)
expect(operations/planted.cpp "void f(const Transaction& write, Savepoint& kept);\n// a Transaction opened by the service" passed)

file(READ ${copy}/src/data/repositories/system_settings.cpp system_settings)
file(APPEND ${copy}/src/data/repositories/system_settings.cpp "void planted(Db& conn) { conn.commit(); }\n")
run_check(passed output)
file(WRITE ${copy}/src/data/repositories/system_settings.cpp "${system_settings}")
string(FIND "${output}" "  data/repositories/system_settings.cpp ends or opens a write" named)
if(passed OR named EQUAL -1)
  string(APPEND failures "\n  a second commit in the settings repository was not refused:\n${output}")
endif()

file(REMOVE_RECURSE ${copy})
if(failures)
  message(FATAL_ERROR "The layer check let through or refused the wrong includes:${failures}")
endif()
message(STATUS "The layer check refuses every planted file it should")
