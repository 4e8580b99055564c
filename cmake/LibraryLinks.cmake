# What each library links. Dependencies point downwards (engine <- cards <-
# rules <- application).
function(vellamy_link name)
  if(TARGET ${name})
    foreach(dep ${ARGN})
      if(TARGET ${dep} OR NOT dep MATCHES "^(eng_core|eng_render|eng_mwin|cards|rules|game|screens|deckeditor|online)$")
        target_link_libraries(${name} PUBLIC ${dep})
      endif()
    endforeach()
  endif()
endfunction()

vellamy_link(eng_core
  PkgConfig::SDL2 PkgConfig::TOMCRYPT PkgConfig::OPENAL PkgConfig::ALUT
  PkgConfig::VORBISFILE PkgConfig::GIO ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
# The dialog toolkit's library is opened at run time, on the first dialog:
# only its headers are used at build time (its calls are forwarded by
# Engine/Platform/EngGtkLibrary_LNX.cpp).
if(TARGET eng_core)
  target_include_directories(eng_core SYSTEM PUBLIC ${GTK3_INCLUDE_DIRS})
  target_compile_options(eng_core PUBLIC ${GTK3_CFLAGS_OTHER})
endif()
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
if(TARGET online)
  target_include_directories(online SYSTEM PUBLIC ${CURL_INCLUDE_DIRS})
  target_include_directories(online SYSTEM PRIVATE ${WEBKIT_INCLUDE_DIRS})
endif()
# The deck editor's uploads call the transfer library through online's
# forwarding calls.
vellamy_link(deckeditor cards online eng_mwin eng_render eng_core)
vellamy_link(screens rules cards eng_mwin eng_render eng_core)
vellamy_link(game screens rules cards eng_mwin eng_render eng_core vellamy_codec)

# vellamy_link_group(VAR lib...): the given libraries that exist, as one link
# group (they call each other, so the linker rescans them).
function(vellamy_link_group var)
  set(libs "")
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  if(libs)
    string(REPLACE ";" "," _group "${libs}")
    set(${var} "$<LINK_GROUP:RESCAN,${_group}>" PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()

# The engine's three libraries call each other (the log reaches the window, the
# links reach the toolkit's popup), so they are one group.
vellamy_link_group(VELLAMY_ENGINE_LIBS eng_mwin eng_render eng_core)
vellamy_link_group(VELLAMY_CARDS_LIBS cards eng_mwin eng_render eng_core)
vellamy_link_group(VELLAMY_RULES_LIBS rules cards eng_mwin eng_render eng_core)
# The whole application, highest first.
vellamy_link_group(VELLAMY_APP_LIBS game screens deckeditor online rules cards eng_mwin eng_render eng_core)
