# vellamy_unity(TARGET SOURCES...): the target's sources compile in batches of
# eight (a cold build spends most of its time in the headers every source
# includes, and in the inline functions each of them compiles again). Sources
# that include the X11 or plain GL headers compile alone: X11's macros (None,
# Bool, Status) and GL/gl.h ahead of GLEW's header break their neighbours in a
# batch. The stand-ins for a system library the program opens at run time
# (*Library_LNX.cpp) compile alone too: the check for functions only tests
# call tells their C functions, which are the library's, by their object.
# File-local names (static functions and constants, anonymous namespaces)
# must differ between the sources of one target.
function(vellamy_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  foreach(source ${ARGN})
    file(STRINGS ${source} alone REGEX "#include [<\"](GL/gl\\.h|GL/glx\\.h|X11/|.*RealWindowDriver\\.h|.*XWindowFind\\.h|.*XKeymap\\.h)")
    if(source MATCHES "Library_LNX\\.cpp$")
      set(alone ON)
    endif()
    if(alone)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# vellamy_library(NAME DIR...): a static library of every .cpp/.c directly in
# the given folders (not sub-folders). EngMainEntry.cpp holds main() and goes
# into the executable only.
function(vellamy_library name)
  set(sources "")
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/EngMainEntry\\.cpp$")
  if(NOT sources)
    message(FATAL_ERROR "vellamy_library(${name}): no sources in ${ARGN}")
  endif()
  add_library(${name} STATIC ${sources})
  vellamy_unity(${name} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  # A sanitized Debug build (the tests') optimises the libraries lightly: the
  # tests spend most of their processor time in the program's code (drawing,
  # card pictures, screens), a fifth to a third less of it at -O1, for an
  # eighth more of compiling. The sanitizers check as before, and their
  # reports still name the file and line. Nothing is inlined: every call the
  # program makes stays in its objects, where the check for functions only
  # tests call looks for it.
  if(VELLAMY_SANITIZE)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O1 -fno-inline>)
  endif()
endfunction()
