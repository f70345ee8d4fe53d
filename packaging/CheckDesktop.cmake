# The window's desktop files in an installed tree, included by
# CheckInstall.cmake with share, scratch and run_quietly set: the desktop
# entry, the AppStream metadata and the file types valid to the desktop's own
# tools; the sample disks, and files that only share their names, known as
# the right types; each icon drawn at the size its folder says.

# Each tool these checks run, with the Debian package that brings it.
foreach(tool_and_package
        desktop-file-validate:desktop-file-utils appstreamcli:appstream update-mime-database:shared-mime-info
        xdg-mime:xdg-utils gio:libglib2.0-bin)
  string(REPLACE ":" ";" tool_and_package ${tool_and_package})
  list(GET tool_and_package 0 tool)
  list(GET tool_and_package 1 package)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is needed for the install check: install Debian's ${package}")
  endif()
endforeach()

run_quietly("the desktop entry is not valid"
            ${found_desktop-file-validate} ${share}/applications/nelkor-disk-investigator.desktop)
file(GLOB metainfo ${share}/metainfo/*.metainfo.xml)
# It says how the validation went in any case; errors, warnings and notes
# (not its pedantic remarks) are lines of their own, E:, W: and I:.
execute_process(COMMAND ${found_appstreamcli} validate --no-net --no-color ${metainfo}
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR said MATCHES "(^|\n)[EWI]:")
  message(FATAL_ERROR "the AppStream metadata is not valid: ${said}")
endif()

# The file types, looked up as a desktop session would, with no user's own,
# where ours meet the system's (among them those that share our names) in
# the two ways an install brings them together: layered, the installed
# tree's database before the system's, as after a cmake --install into a
# prefix; and merged, both in one database, as the Debian package's file
# joins the system's in /usr/share/mime.
set(system_types /usr/share/mime/packages/freedesktop.org.xml)
if(NOT EXISTS ${system_types})
  message(FATAL_ERROR "${system_types} is needed for the install check: install Debian's shared-mime-info")
endif()
set(merged ${scratch}/merged)
file(COPY ${share}/mime/packages/nelkor-disk.xml ${system_types} DESTINATION ${merged}/mime/packages)
set(session ${CMAKE_COMMAND} -E env HOME=${scratch}/home XDG_DATA_HOME=${scratch}/home/.local/share
            XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local)
set(layered_session ${session} XDG_DATA_DIRS=${share}:/usr/local/share:/usr/share)
set(merged_session ${session} XDG_DATA_DIRS=${merged})
run_quietly("update-mime-database failed on the installed types"
            ${layered_session} ${found_update-mime-database} ${share}/mime)
run_quietly("update-mime-database failed on the installed types beside the system's"
            ${merged_session} ${found_update-mime-database} ${merged}/mime)

# Files to ask about: the two samples under other names (with no suffix only
# the content can tell), and files that share our names but not our content:
# a freshly formatted disk of another computer (every byte 0xE5), an Amiga
# disk's signature and an Ada source.
set(samples ${share}/doc/nelkor-disk/examples)
string(ASCII 229 filler)
string(REPEAT "${filler}" 102400 formatted)
file(WRITE ${scratch}/formatted "${formatted}")
find_program(PRINTF printf REQUIRED)
execute_process(COMMAND ${PRINTF} "DOS\\000" OUTPUT_FILE ${scratch}/amiga)
file(WRITE ${scratch}/ada "package Disk is\n   Sector_Size : constant := 256;\nend Disk;\n")
# name | made from | the type it must be known as
set(cases
    "sample-adfs.adf|${samples}/sample-adfs.adf|application/x-nelkor-adfs-image"
    "sample-dfs.img|${samples}/sample-dfs.img|application/x-nelkor-dfs-image"
    "Disk.ADL|${samples}/sample-adfs.adf|application/x-nelkor-adfs-image"
    "image.ads|${samples}/sample-adfs.adf|application/x-nelkor-adfs-image"
    "disk.adm|${samples}/sample-adfs.adf|application/x-nelkor-adfs-image"
    "disk.ssd|${samples}/sample-dfs.img|application/x-nelkor-dfs-image"
    "disk.dsd|${samples}/sample-dfs.img|application/x-nelkor-dfs-image"
    "dfs-with-no-suffix|${samples}/sample-dfs.img|application/x-nelkor-dfs-image"
    "adfs-with-no-suffix|${samples}/sample-adfs.adf|application/x-nelkor-adfs-image"
    "formatted.img|${scratch}/formatted|application/x-raw-disk-image"
    "amiga.adf|${scratch}/amiga|application/x-amiga-disk-format"
    "disk.ads|${scratch}/ada|text/x-adasrc")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 source)
  list(GET case 2 expected)
  file(COPY_FILE ${source} ${scratch}/files/${name})
  foreach(way layered merged)
    execute_process(COMMAND ${${way}_session} ${found_xdg-mime} query filetype ${scratch}/files/${name}
                    OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT type STREQUAL expected)
      message(FATAL_ERROR "${name}, made from ${source}, is known as '${type}' (${way}), not ${expected}")
    endif()
  endforeach()
endforeach()

# A PNG's width and height stand big-endian at bytes 16 and 20.
file(GLOB pngs ${share}/icons/hicolor/*/apps/*.png)
foreach(png IN LISTS pngs)
  get_filename_component(folder ${png} DIRECTORY)
  get_filename_component(folder ${folder} DIRECTORY)
  get_filename_component(size ${folder} NAME)
  file(READ ${png} header HEX LIMIT 24)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT header MATCHES "^89504e470d0a1a0a" OR NOT "${width}x${height}" STREQUAL size)
    message(FATAL_ERROR "${png} is not a ${size} PNG")
  endif()
endforeach()
