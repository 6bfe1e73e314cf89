# Layers as build targets. Each folder is an OBJECT library that sees only the public headers of
# the layers it names (and its own folder whole), so an include that points the wrong way, or into
# another layer's internal/ folder, fails to compile.
#
#   sandbox_layer(<target> <folder> [DEPENDS layer...] [SEES layer...] [PUBLIC_LIBS lib...]
#                 [PRIVATE_LIBS lib...] [PRIVATE_INCLUDES dir...] [EXCLUDE subfolder...])
#
# A layer named under DEPENDS is passed on: whoever names this layer sees it too (the engine's
# layers build on each other so). A layer named under SEES is seen by this layer alone (the game's
# folders each name every folder they see).
#
# Public headers are the .h files directly in <folder>; its internal/ folder and excluded
# subfolders (layers of their own) stay private. Includes are written from the project root
# ("engine/physics/Rigidbody.h"): every layer gets an include root of its own under the build tree
# with links to exactly the headers it may see.


function(sandbox_layer target folder)
  cmake_parse_arguments(L "" "" "DEPENDS;SEES;PUBLIC_LIBS;PRIVATE_LIBS;PRIVATE_INCLUDES;EXCLUDE" ${ARGN})
  set(src ${CMAKE_SOURCE_DIR}/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${src}/*.h)
  foreach(sub ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${src}/${sub}/")
  endforeach()

  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/public/${folder})
  foreach(h ${headers})
    get_filename_component(name ${h} NAME)
    file(CREATE_LINK ${h} ${root}/public/${folder}/${name} SYMBOLIC)
  endforeach()
  get_filename_component(parent ${root}/private/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${src} ${root}/private/${folder} SYMBOLIC)

  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${root}/public PRIVATE ${root}/private ${L_PRIVATE_INCLUDES})
  target_link_libraries(${target} PUBLIC ${L_DEPENDS} ${L_PUBLIC_LIBS} PRIVATE ${L_SEES} ${L_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY SANDBOX_LAYERS ${target})
  set_property(GLOBAL PROPERTY SANDBOX_VIEW_${target} ${target} ${L_DEPENDS} ${L_SEES})
endfunction()

# Links `target` to what a source file of the layer `layer` sees besides its own folder (a probe
# that must fail to compile is built with this view).
function(sandbox_layer_view target layer)
  get_property(view GLOBAL PROPERTY SANDBOX_VIEW_${layer})
  target_link_libraries(${target} PRIVATE ${view})
endfunction()

# Links every layer's objects into an executable (object files are not passed on transitively;
# components register themselves from static initialisers, so nothing may be dropped either).
function(sandbox_link_layers target)
  get_property(layers GLOBAL PROPERTY SANDBOX_LAYERS)
  target_link_libraries(${target} PRIVATE ${layers})
endfunction()

# An include root holding links to just the named headers (paths from the project root), for a
# layer that may use one internal header of another: sets <var> to the root.
function(sandbox_header_root var name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(h ${ARGN})
    get_filename_component(dir ${root}/${h} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${root}/${h} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()
