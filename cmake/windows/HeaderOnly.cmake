# An imported target for a header-only library whose header folder, taken
# from the host's package, is copied into its own include folder in the build
# tree: that folder holds nothing else, so the host's other headers stay out
# of the search path.
function(nelkor_header_only target source_folder name)
  if(TARGET ${target})
    return()
  endif()
  set(include_folder ${CMAKE_BINARY_DIR}/header-only/${name})
  if(NOT EXISTS ${source_folder})
    message(FATAL_ERROR "${source_folder} is missing: install the host's ${name} headers")
  endif()
  file(COPY ${source_folder} DESTINATION ${include_folder})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${include_folder})
endfunction()
