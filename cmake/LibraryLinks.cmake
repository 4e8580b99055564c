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
  PkgConfig::VORBISFILE PkgConfig::GTK3 ZLIB::ZLIB Threads::Threads)
vellamy_link(eng_render eng_core
  OpenGL::GL OpenGL::GLU GLEW::GLEW Freetype::Freetype JPEG::JPEG
  ${SOIL_LIBRARY} nlohmann_json::nlohmann_json)
vellamy_link(eng_mwin eng_render eng_core)
vellamy_link(cards eng_render eng_core)
vellamy_link(rules cards eng_render eng_core)
vellamy_link(online eng_mwin eng_render eng_core CURL::libcurl)
vellamy_link(deckeditor cards eng_mwin eng_render eng_core CURL::libcurl)
vellamy_link(screens rules cards eng_mwin eng_render eng_core)
vellamy_link(game screens rules cards eng_mwin eng_render eng_core)

# The application's libraries in link order (highest first).
set(VELLAMY_APP_LIBS "")
foreach(lib game screens deckeditor online rules cards eng_mwin eng_render eng_core)
  if(TARGET ${lib})
    list(APPEND VELLAMY_APP_LIBS ${lib})
  endif()
endforeach()
# The application libraries call each other, so they are linked as a group.
if(VELLAMY_APP_LIBS)
  string(REPLACE ";" "," _group "${VELLAMY_APP_LIBS}")
  set(VELLAMY_APP_LIBS "$<LINK_GROUP:RESCAN,${VELLAMY_APP_LIBS}>")
endif()
