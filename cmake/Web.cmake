# The browser build, with Debian's Emscripten (the `web` preset in CMakePresets.json).
#
# Libraries come from the cache that tools/build-web-deps.sh fills (SANDBOX_WEB_DEPS, its prefix):
# Bullet, pugixml and googletest compiled for wasm with the game's exception model, and links to the
# header-only libraries of /usr/include. They are imported under the names the desktop build's
# packages give them, so the layers are declared once for both builds.
#
#   sandbox_web_page(<target> <source>...) the page: <build>/page/ holds index.html, sandbox.js,
#                                          sandbox.wasm and sandbox.data (content and fonts)
#   sandbox_node_program(<target>)         a program that runs under node on the real file system
#                                          (the command line and the tests)

set(SANDBOX_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH
    "The prefix tools/build-web-deps.sh builds the wasm libraries into")
if(NOT EXISTS ${SANDBOX_WEB_DEPS}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "no wasm libraries in ${SANDBOX_WEB_DEPS}: run tools/build-web-deps.sh (make web does)")
endif()

# Emscripten's optimising link steps need Debian's node modules, whoever starts the build.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Its libc++ has coroutines only as the draft (engine/scene/Routine.h falls back to it); clang
# warns that the draft goes away in a later release than this toolchain's.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# One exception model everywhere (googletest throws); it must match the libraries of the cache.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

function(sandbox_import name kind)
  cmake_parse_arguments(I "" "LIBRARY" "INCLUDES" ${ARGN})
  if(I_LIBRARY)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${SANDBOX_WEB_DEPS}/lib/${I_LIBRARY})
  else()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${I_INCLUDES}")
endfunction()

sandbox_import(glm::glm INTERFACE INCLUDES ${SANDBOX_WEB_DEPS}/headers)
sandbox_import(nlohmann_json::nlohmann_json INTERFACE INCLUDES ${SANDBOX_WEB_DEPS}/headers)
sandbox_import(pugixml::pugixml STATIC LIBRARY libpugixml.a INCLUDES ${SANDBOX_WEB_DEPS}/include)
sandbox_import(GTest::gtest STATIC LIBRARY libgtest.a INCLUDES ${SANDBOX_WEB_DEPS}/include)
set(BULLET_INCLUDE_DIRS ${SANDBOX_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${SANDBOX_WEB_DEPS}/lib/libBulletDynamics.a ${SANDBOX_WEB_DEPS}/lib/libBulletCollision.a
    ${SANDBOX_WEB_DEPS}/lib/libLinearMath.a)
set(SANDBOX_GL_LIBS "")        # WebGL 2 through Emscripten's GL library
set(SANDBOX_AL_LIBS openal)    # Emscripten's OpenAL over Web Audio
set(SANDBOX_STB_INCLUDE ${SANDBOX_WEB_DEPS}/stb)

set(SANDBOX_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2)

function(sandbox_node_program target)
  target_link_options(${target} PRIVATE ${SANDBOX_WEB_LINK_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" CROSSCOMPILING_EMULATOR /usr/bin/node)
endfunction()

# Fonts the interface reads from Debian's font folder, preloaded at the same paths.
set(SANDBOX_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(sandbox_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  add_executable(${target} ${ARGN})
  sandbox_link_layers(${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME sandbox SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  # The fonts go in subset to the scripts the game writes (tools/subset-fonts.sh), where the tool is there.
  set(font_args "")
  set(font_files "")
  foreach(font ${SANDBOX_WEB_FONTS})
    get_filename_component(name ${font} NAME)
    set(packed ${CMAKE_BINARY_DIR}/fonts/${name})
    add_custom_command(OUTPUT ${packed}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tools/subset-font.sh ${font} ${packed}
      DEPENDS ${font} ${CMAKE_SOURCE_DIR}/tools/subset-font.sh VERBATIM)
    list(APPEND font_files ${packed})
    list(APPEND font_args "SHELL:--preload-file ${packed}@${font}")
  endforeach()
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  # The page itself, next to what it loads.
  add_custom_command(OUTPUT ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html VERBATIM)
  add_custom_target(${target}_files DEPENDS ${font_files} ${page}/index.html)
  add_dependencies(${target} ${target}_files)
  target_link_options(${target} PRIVATE ${SANDBOX_WEB_LINK_OPTIONS} -sENVIRONMENT=web -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_sandbox_state]
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" ${font_args})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content} ${font_files})
endfunction()
