# The program's resources come from manifests spread over the folders. Each folder registers its
# manifest (and the targets that generate the files it names) with flarnex_add_manifest; at the
# end, flarnex_finish_resources runs the embedder over all of them into the object library
# flarnex_resources, which the program and the tests that need the real resources link. On
# Windows the embedder writes a resource script instead, which windres compiles into the module,
# and the table is read back from the module through the system.
#
# In a manifest, ${ASSETS} stands for the folder the asset generator writes to.
if(WIN32)
  # A cross build can run neither the asset generator nor an embedder it builds; it takes both from
  # the plain build for this machine, which is built first, as the fuzz targets' seeds are made.
  set(FLARNEX_HOST_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
      "The plain build whose generated pictures, sounds and icons and whose resource embedder the Windows build uses")
  set(FLARNEX_ASSETS_DIR ${FLARNEX_HOST_BUILD}/assets CACHE INTERNAL "")
else()
  set(FLARNEX_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "")
endif()

function(flarnex_add_manifest manifest)
  cmake_parse_arguments(M "" "" "DEPENDS;FILES" ${ARGN})
  get_filename_component(abs ${manifest} ABSOLUTE)
  set_property(GLOBAL APPEND PROPERTY FLARNEX_MANIFESTS ${abs})
  set_property(GLOBAL APPEND PROPERTY FLARNEX_RESOURCE_TARGETS ${M_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY FLARNEX_RESOURCE_FILES ${M_FILES})
endfunction()

function(flarnex_finish_resources)
  get_property(manifests GLOBAL PROPERTY FLARNEX_MANIFESTS)
  get_property(targets GLOBAL PROPERTY FLARNEX_RESOURCE_TARGETS)
  get_property(files GLOBAL PROPERTY FLARNEX_RESOURCE_FILES)
  # Not every generator makes a custom command's output folder, so it is made here.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
  set(out ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
  # Files named in manifests that live in the source tree, so editing one rebuilds.
  set(sources "")
  foreach(m ${manifests})
    list(APPEND sources ${m})
    file(STRINGS ${m} lines)
    get_filename_component(mdir ${m} DIRECTORY)
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$" OR line MATCHES "=")
        continue()
      endif()
      string(REGEX REPLACE "^[^ \t]+[ \t]+[^ \t]+[ \t]+" "" path "${line}")
      string(STRIP "${path}" path)
      if(NOT path MATCHES "\\\${ASSETS}")
        list(APPEND sources ${mdir}/${path})
      endif()
    endforeach()
  endforeach()
  if(WIN32)
    flarnex_windows_resources("${manifests}" "${sources};${files}")
    return()
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND flarnex-embed --assets ${FLARNEX_ASSETS_DIR} --out ${out} ${manifests}
    DEPENDS flarnex-embed ${sources} ${targets} ${files}
    COMMENT "Embedding the program's resources"
    VERBATIM)
  add_library(flarnex_resources OBJECT ${out})
  target_link_libraries(flarnex_resources PUBLIC platform_win)
  # The generated file includes the resource files with .incbin; rebuild when any changes.
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${sources};${files}")
endfunction()

# The resource script made by the plain build's embedder, the program's version and manifest, and
# the reader of the module's resources.
function(flarnex_windows_resources manifests inputs)
  set(embedder ${FLARNEX_HOST_BUILD}/tools/flarnex-embed)
  if(NOT EXISTS ${embedder} OR NOT EXISTS ${FLARNEX_ASSETS_DIR}/BITMAP1.bmp)
    message(FATAL_ERROR "No embedder or generated pictures in ${FLARNEX_HOST_BUILD}: build the plain build first "
                        "(./run.sh or cmake --build build), or name it with -DFLARNEX_HOST_BUILD=...")
  endif()
  set(script ${CMAKE_BINARY_DIR}/generated/resources.rc)
  add_custom_command(
    OUTPUT ${script}
    COMMAND ${embedder} --assets ${FLARNEX_ASSETS_DIR} --rc ${script} ${manifests}
    DEPENDS ${embedder} ${inputs}
    COMMENT "Writing the program's resource script"
    VERBATIM)
  set(FLARNEX_MANIFEST ${CMAKE_BINARY_DIR}/generated/flarnex.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/flarnex.manifest.in ${FLARNEX_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/program.rc.in ${CMAKE_BINARY_DIR}/generated/program.rc @ONLY)
  add_library(flarnex_resources OBJECT ${script} ${CMAKE_BINARY_DIR}/generated/program.rc
    ${PROJECT_SOURCE_DIR}/platform/win/windows/module_resources.cpp
    ${PROJECT_SOURCE_DIR}/platform/win/windows/module_resources_system.cpp)
  target_link_libraries(flarnex_resources PUBLIC platform_win)
  # The project's warning options are the compiler's; windres takes none of them.
  get_target_property(options flarnex_resources COMPILE_OPTIONS)
  set_target_properties(flarnex_resources PROPERTIES COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:CXX>:${options}>")
  # windres reads the files the script names; rebuild when any changes.
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${inputs}")
  set_source_files_properties(${CMAKE_BINARY_DIR}/generated/program.rc PROPERTIES OBJECT_DEPENDS ${FLARNEX_MANIFEST})
endfunction()
