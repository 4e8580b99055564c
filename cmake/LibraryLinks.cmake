# What each library links. Dependencies point downwards (engine <- cards <-
# rules <- application). A dependency is a target of the build, an imported
# one (NAME::NAME), a library's full path or the system's dl: a misspelt
# library stops the configuration rather than failing or vanishing at link.
function(vellamy_link name)
  foreach(dep ${ARGN})
    if(NOT TARGET ${dep} AND NOT dep MATCHES "::" AND NOT IS_ABSOLUTE "${dep}" AND NOT dep IN_LIST CMAKE_DL_LIBS)
      message(FATAL_ERROR "vellamy_link(${name}): ${dep} is not a library of the build")
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

vellamy_link(eng_core
  PkgConfig::SDL2 PkgConfig::TOMCRYPT PkgConfig::OPENAL PkgConfig::ALUT
  PkgConfig::VORBISFILE PkgConfig::GIO ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
# The dialog toolkit's library is opened at run time, on the first dialog:
# only its headers are used at build time (its calls are forwarded by
# Engine/Platform/EngGtkLibrary_LNX.cpp).
target_include_directories(eng_core SYSTEM PUBLIC ${GTK3_INCLUDE_DIRS})
target_compile_options(eng_core PUBLIC ${GTK3_CFLAGS_OTHER})
# Linked through the link groups below only, never by another library: a
# test binary may link a stand-in in its place.
vellamy_link(eng_display PkgConfig::SDL2 OpenGL::GL)
vellamy_link(eng_render eng_core
  OpenGL::GL OpenGL::GLU GLEW::GLEW Freetype::Freetype JPEG::JPEG PNG::PNG
  ${SOIL_LIBRARY} nlohmann_json::nlohmann_json)
vellamy_link(eng_mwin eng_render eng_core)
vellamy_link(cards eng_render eng_core)
vellamy_link(rules cards eng_render eng_core)
vellamy_link(online vellamy_codec eng_mwin eng_render eng_core ${CMAKE_DL_LIBS})
# The web view's and the transfers' libraries are opened at run time, on the
# first browser and the first transfer: only their headers are used at build
# time (the transfers' calls are forwarded by Online/CurlLibrary_LNX.cpp).
target_include_directories(online SYSTEM PUBLIC ${CURL_INCLUDE_DIRS})
target_include_directories(online SYSTEM PRIVATE ${WEBKIT_INCLUDE_DIRS})
# The deck editor's uploads call the transfer library through online's
# forwarding calls.
vellamy_link(deckeditor cards online eng_mwin eng_render eng_core)
vellamy_link(screens rules cards eng_mwin eng_render eng_core)
vellamy_link(game screens rules cards eng_mwin eng_render eng_core vellamy_codec)

# vellamy_link_group(VAR lib...): the given libraries as one link group (they
# call each other, so the linker rescans them). Each must be a library of the
# build: a name that is none stops the configuration.
function(vellamy_link_group var)
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "vellamy_link_group: ${lib} is not a library of the build")
    endif()
  endforeach()
  string(REPLACE ";" "," _group "${ARGN}")
  set(${var} "$<LINK_GROUP:RESCAN,${_group}>" PARENT_SCOPE)
endfunction()

# The engine's libraries call each other (the log reaches the window, the
# links reach the toolkit's popup), so they are one group.
vellamy_link_group(VELLAMY_ENGINE_LIBS eng_mwin eng_render eng_core eng_display)
vellamy_link_group(VELLAMY_CARDS_LIBS cards eng_mwin eng_render eng_core eng_display)
vellamy_link_group(VELLAMY_RULES_LIBS rules cards eng_mwin eng_render eng_core eng_display)
# The whole application, highest first.
vellamy_link_group(VELLAMY_APP_LIBS game screens deckeditor online rules cards eng_mwin eng_render eng_core eng_display)
