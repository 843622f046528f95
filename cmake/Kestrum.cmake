# One static library per source folder; every .cpp in the folder belongs to it, so a new
# source file needs no edit here.
function(kestrum_library name)
  cmake_parse_arguments(K "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/leer.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${K_DEPENDS})
endfunction()

# Modules register commands and state resets from static objects, so the final link keeps
# every object of the libraries.
set(KESTRUM_ALL_LIBS platform core fenster plan fooddb diets clients anthro survey)
function(kestrum_link_all target)
  kestrum_link_libs(${target} ${KESTRUM_ALL_LIBS})
endfunction()
function(kestrum_link_libs target)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive
                        ${ARGN} Qt6::Widgets Qt6::PrintSupport JPEG::JPEG)
  foreach(lib ${ARGN})
    add_dependencies(${target} ${lib})
  endforeach()
endfunction()

# Every subfolder of tools/ with a CMakeLists.txt is one tool.
function(kestrum_add_subfolders)
  file(GLOB subs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT subs)
  foreach(s ${subs})
    get_filename_component(d ${s} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# A tool that builds a delivered file: kestrum_data_file(OUTPUT name TOOL target ARGS ...
# DEPENDS sources...). The tool runs at build time and writes ${KESTRUM_DELIVERED}/name (which
# its ARGS name); data/ copies it on into bin/.
function(kestrum_data_file)
  cmake_parse_arguments(K "" "OUTPUT;TOOL" "ARGS;DEPENDS" ${ARGN})
  set(out ${KESTRUM_DELIVERED}/${K_OUTPUT})
  add_custom_command(OUTPUT ${out}
    COMMAND $<TARGET_FILE:${K_TOOL}> ${K_ARGS}
    DEPENDS ${K_TOOL} ${K_DEPENDS}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KESTRUM_DATA_OUTPUTS ${out})
  # A custom command's rule exists only for targets of its own folder, so each output gets a
  # target here, which kestrum_data (data/) depends on.
  string(MAKE_C_IDENTIFIER "${K_OUTPUT}" id)
  add_custom_target(kestrum_data_${id} DEPENDS ${out})
  set_property(GLOBAL APPEND PROPERTY KESTRUM_DATA_TARGETS kestrum_data_${id})
endfunction()
