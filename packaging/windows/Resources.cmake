# The Windows programs' resources besides their code: version information in
# both, from the project's version, and nelkor-disk.exe's icon and manifest
# (the window program's are in ui/platform/win32/Program.rc.in). Included by
# PackagingWindows.cmake once both programs are defined.
set(resources ${PROJECT_BINARY_DIR}/packaging/windows)

# A resource script of program's, made from a template of this folder; it is
# compiled again when one of the files it takes in changes.
function(add_program_resources program template)
  get_filename_component(script ${template} NAME_WLE)
  set(script ${resources}/${program}-${script})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${template} ${script} @ONLY)
  target_sources(${program} PRIVATE ${script})
  set_source_files_properties(${script} TARGET_DIRECTORY ${program} PROPERTIES OBJECT_DEPENDS "${ARGN}")
endfunction()

# The description is what Explorer and the task manager show of a program.
set(program_name nelkor-disk)
set(program_description "Nelkor disk investigator command line")
set(NELKOR_ICO ${PROJECT_SOURCE_DIR}/packaging/icons/nelkor-disk.ico)
set(NELKOR_COMMAND_LINE_MANIFEST ${resources}/nelkor-disk.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/nelkor-disk.manifest.in ${NELKOR_COMMAND_LINE_MANIFEST} @ONLY)
add_program_resources(nelkor-disk Version.rc.in)
add_program_resources(nelkor-disk CommandLine.rc.in ${NELKOR_ICO} ${NELKOR_COMMAND_LINE_MANIFEST})

if(TARGET nelkor-disk-investigator)
  set(program_name nelkor-disk-investigator)
  set(program_description "Nelkor disk investigator")
  add_program_resources(nelkor-disk-investigator Version.rc.in)
endif()
