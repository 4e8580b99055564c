# What each library links. Dependencies point downwards (engine <- cards <-
# rules <- online <- game <- deckeditor <- screens; in the engine eng_core <-
# eng_display <- eng_render <- eng_mwin). A dependency is a target of the build, an imported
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

vellamy_link(eng_core PkgConfig::SDL2 PkgConfig::TOMCRYPT ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
# The dialog toolkit's library is opened at run time, on the first dialog,
# the desktop's base libraries (GLib, GIO) on their first use and the sound
# libraries at the first sound: only their headers are used at build time
# (their calls are forwarded by Engine/Platform/EngGtkLibrary_LNX.cpp,
# EngGLibLibrary_LNX.cpp and EngSoundLibrary_LNX.cpp).
target_include_directories(eng_core SYSTEM PUBLIC ${GTK3_INCLUDE_DIRS} ${GIO_INCLUDE_DIRS} ${OPENAL_INCLUDE_DIRS}
                           ${ALUT_INCLUDE_DIRS} ${VORBISFILE_INCLUDE_DIRS})
target_compile_options(eng_core PUBLIC ${GTK3_CFLAGS_OTHER})
# Linked through the link lists below only, never by another library: a
# test binary may link a stand-in in its place.
vellamy_link(eng_display eng_core PkgConfig::SDL2 OpenGL::GL X11::X11)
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
vellamy_link(game online rules cards eng_mwin eng_render eng_core vellamy_codec)
vellamy_link(deckeditor game cards online eng_mwin eng_render eng_core)
vellamy_link(screens deckeditor game online rules cards eng_mwin eng_render eng_core)

# vellamy_link_order(VAR lib...): the given libraries in link order, highest
# first: each calls only libraries after it, so the linker takes them in one
# pass. Each must be a library of the build: a name that is none stops the
# configuration. scripts/check-layers.py checks the order against what the
# built libraries call.
function(vellamy_link_order var)
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "vellamy_link_order: ${lib} is not a library of the build")
    endif()
  endforeach()
  set(${var} ${ARGN} PARENT_SCOPE)
endfunction()

vellamy_link_order(VELLAMY_ENGINE_LIBS eng_mwin eng_render eng_display eng_core)
vellamy_link_order(VELLAMY_CARDS_LIBS cards ${VELLAMY_ENGINE_LIBS})
vellamy_link_order(VELLAMY_RULES_LIBS rules ${VELLAMY_CARDS_LIBS})
vellamy_link_order(VELLAMY_ONLINE_LIBS online ${VELLAMY_ENGINE_LIBS})
# The hub reaches its screens through an interface they implement
# (Game/GameScreens.h): the game links without them.
vellamy_link_order(VELLAMY_GAME_LIBS game online ${VELLAMY_RULES_LIBS})
vellamy_link_order(VELLAMY_DECKEDITOR_LIBS deckeditor ${VELLAMY_GAME_LIBS})
# The whole application, highest first.
vellamy_link_order(VELLAMY_APP_LIBS screens ${VELLAMY_DECKEDITOR_LIBS})
