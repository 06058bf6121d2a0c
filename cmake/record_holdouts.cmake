# The files above the operations that still include data/record.h, the repository's untyped row:
# their pages do not take typed values from the operations yet. The list only shrinks: a file of
# src/ui, src/pages, src/app or src/sidebar (or their twins under src/unwired) not in it must not
# include the row, and one in it that no longer does must leave it.
set(files_still_on_records
)
