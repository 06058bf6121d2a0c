# The headers above the operations that may still name the connection (`Db`) or open a unit of
# work (`Transaction`): their features do not hand pages a service yet. The list only shrinks: a
# header of src/pages, src/ui, src/app or src/sidebar not in it must name neither, and one in it
# that names neither any longer must leave it, so a converted feature cannot slide back.
set(headers_still_on_a_connection
)
