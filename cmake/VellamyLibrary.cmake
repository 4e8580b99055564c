# vellamy_library(NAME DIR...): a static library of every .cpp/.c directly in
# the given folders (not sub-folders). EngMainEntry.cpp holds main() and goes
# into the executable only.
set(VELLAMY_ALL_LIBS "")
function(vellamy_library name)
  set(sources "")
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/EngMainEntry\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set(VELLAMY_ALL_LIBS ${VELLAMY_ALL_LIBS} ${name} PARENT_SCOPE)
  endif()
endfunction()
