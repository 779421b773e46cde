# A ready shared folder: both programs and an empty results table, in <build>/dist.
set(VT_DIST "${CMAKE_BINARY_DIR}/dist")
add_custom_target(dist ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${VT_DIST}/zvd"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different $<TARGET_FILE:veltrask> $<TARGET_FILE:pelvorin>
          "${VT_DIST}"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_BINARY_DIR}/db/empty/Results.db" "${VT_DIST}/Results.db"
  DEPENDS veltrask pelvorin empty_results_db
  COMMENT "Laying out the shared folder in ${VT_DIST}")
