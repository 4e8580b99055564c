# vellamy_prepared_step(NAME SOURCE STAMP COMMENT): a build step that runs the
# tool NAME (built from SOURCE with the program's libraries) on build/Resources
# once the other resources are there, and marks it done by the stamp file
# build/Resources/STAMP; the target NAME_prepared builds it.
function(vellamy_prepared_step name source stamp comment)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${VELLAMY_APP_LIBS})
  set(stamp_file ${CMAKE_BINARY_DIR}/Resources/${stamp})
  add_custom_command(
    OUTPUT ${stamp_file}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}> ${CMAKE_BINARY_DIR}/Resources
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp_file}
    DEPENDS ${name} vellamy_resources ${CMAKE_BINARY_DIR}/Resources/.generated
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${name}_prepared ALL DEPENDS ${stamp_file})
endfunction()
