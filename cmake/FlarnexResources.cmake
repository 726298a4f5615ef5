# The program's resources come from manifests spread over the folders. Each folder registers its
# manifest (and the targets that generate the files it names) with flarnex_add_manifest; at the
# end, flarnex_finish_resources runs the embedder over all of them into the object library
# flarnex_resources, which the program and the tests that need the real resources link.
#
# In a manifest, ${ASSETS} stands for the folder the asset generator writes to.
set(FLARNEX_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "")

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
