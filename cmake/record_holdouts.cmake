# The files above the operations that still include data/record.h, the repository's untyped row:
# their pages do not take typed values from the operations yet. The list only shrinks: a file of
# src/ui, src/pages, src/app or src/sidebar (or their twins under src/unwired) not in it must not
# include the row, and one in it that no longer does must leave it.
set(files_still_on_records
  pages/diagnostic_tests/diagnostic_tests_page.h
  pages/diagnostic_tests/group_widget.h
  pages/diagnostic_tests/parameter_input_row.h
  pages/diagnostic_tests/parameter_order.h
  pages/diagnostic_tests/report_type_sections/culture_section.h
  pages/diagnostic_tests/report_type_sections/descriptive_row.h
  pages/diagnostic_tests/report_type_sections/descriptive_section.h
  pages/diagnostic_tests/report_type_sections/graded_row.h
  pages/diagnostic_tests/report_type_sections/graded_section.h
  pages/diagnostic_tests/report_type_sections/parameter_rows.h
  pages/diagnostic_tests/report_type_sections/pos_neg_row.h
  pages/diagnostic_tests/report_type_sections/pos_neg_section.h
  pages/diagnostic_tests/report_type_sections/section_kit.h
  pages/diagnostic_tests/report_type_sections/stored_parameter.h
  pages/diagnostic_tests/report_type_sections/titration_section.h
  pages/diagnostic_tests/test_form_widget.h
  pages/forms/new_report_wizard_form.h
  pages/reports/parameter_result_row.h
  pages/reports/report_form_widget.h
  pages/reports/result_choices.h
  pages/reports/result_rows_block.h
  pages/reports/result_section.h
  pages/reports/titration_result_table.h
)
