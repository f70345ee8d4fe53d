# Makes the Windows release (the zip and the installer) of a build in a
# folder of its own and reads the installer back with msitools: it holds
# exactly the zip's files, byte for byte; it is a 64-bit package whose every
# component is 64-bit, installing below the 64-bit Program Files; each file
# type's extension names a type that the window opens and draws with its
# icon; the Start menu has the window; the PATH entry is there, on by
# default; a newer package or another build of the same version replaces
# it. Run by CTest as
#   cmake -DCPACK=... -DBUILD=... -DOUTPUT=... -DVERSION=... "-DEXPECTED=a;b" -P CheckInstaller.cmake
foreach(tool msiinfo msiextract)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is needed for the installer check: install Debian's msitools")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${OUTPUT}
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(GLOB msi ${OUTPUT}/*.msi)
file(GLOB zip ${OUTPUT}/*.zip)
if(failed OR NOT msi OR NOT zip)
  message(FATAL_ERROR "cpack made no zip and installer: ${said}")
endif()

# The same files as the zip, whose top folder is the package's name.
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${OUTPUT}/zip)
get_filename_component(top ${zip} NAME_WLE)
execute_process(COMMAND ${found_msiextract} -C ${OUTPUT}/msi ${msi} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "msiextract cannot unpack ${msi}")
endif()
set(program_folder "Nelkor disk investigator")
file(GLOB_RECURSE unpacked LIST_DIRECTORIES false RELATIVE ${OUTPUT}/msi/${program_folder} ${OUTPUT}/msi/*)
list(SORT unpacked)
list(SORT EXPECTED)
if(NOT unpacked STREQUAL EXPECTED)
  message(FATAL_ERROR "${msi} installs\n  ${unpacked}\nnot\n  ${EXPECTED}")
endif()
foreach(file IN LISTS EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/msi/${program_folder}/${file}
                          ${OUTPUT}/zip/${top}/${file} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${file} differs between ${msi} and ${zip}")
  endif()
endforeach()

# A table as msiinfo exports it: a line of column names, one of their
# types, one of the table's name and keys, then a line a row, its fields
# separated by tabs. Given with "\n" ending each line and before the first.
function(read_table table out)
  execute_process(COMMAND ${found_msiinfo} export ${msi} ${table} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${msi} has no table ${table}")
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  set(${out} "\n${text}" PARENT_SCOPE)
endfunction()

# A row of the table, given as its fields separated by "|", each field a
# regular expression.
function(expect_row table row)
  read_table(${table} text)
  string(REPLACE "|" "\t" pattern "${row}")
  if(NOT text MATCHES "\n${pattern}\n")
    message(FATAL_ERROR "${msi}: no row ${row} in its ${table} table:${text}")
  endif()
endfunction()

# A text as a regular expression that matches it alone.
function(literally text out)
  string(REGEX REPLACE "([][\\.+*?^$()|])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(field "[^\t\n]*")
execute_process(COMMAND ${found_msiinfo} suminfo ${msi} OUTPUT_VARIABLE summary)
if(NOT summary MATCHES "\nTemplate: x64;1033\n")
  message(FATAL_ERROR "${msi} is not a 64-bit package:\n${summary}")
endif()
literally(${VERSION} version)
expect_row(Property "ProductVersion|${version}")
expect_row(Property "ALLUSERS|1")
expect_row(Directory "INSTALLDIR|ProgramFiles64Folder|${program_folder}")
# A newer package replaces this one, and so does another build of the same
# version (up to this version, this one included: VersionMaxInclusive, 512);
# a newer one installed keeps this one out.
expect_row(Upgrade "${field}||${version}|${field}|513|${field}|WIX_UPGRADE_DETECTED")
expect_row(Upgrade "${field}|${version}||${field}|2|${field}|WIX_DOWNGRADE_DETECTED")
expect_row(LaunchCondition "NOT WIX_DOWNGRADE_DETECTED|${field}")

# msidbComponentAttributes64bit: the component's files and registry values go
# where 64-bit programs look for them.
read_table(Component components)
string(REGEX MATCHALL "\n${field}\t${field}\t${field}\t[0-9]+\t" rows "${components}")
if(NOT rows)
  message(FATAL_ERROR "${msi} has no components:${components}")
endif()
foreach(row IN LISTS rows)
  string(REGEX MATCH "([0-9]+)\t$" attributes "${row}")
  math(EXPR bit "${CMAKE_MATCH_1} & 256")
  if(NOT bit)
    message(FATAL_ERROR "${msi}: this component is not 64-bit:${row}")
  endif()
endforeach()

# The window program as the Registry and Shortcut tables name it.
read_table(File files)
if(NOT files MATCHES "\n(${field})\t${field}\tnelkor-disk-investigator\\.exe\t")
  message(FATAL_ERROR "${msi} holds no nelkor-disk-investigator.exe:${files}")
endif()
set(window "[#${CMAKE_MATCH_1}]")

# extension | its type. Root 2 is HKEY_LOCAL_MACHINE: the machine's own
# types, for every user.
set(types ssd|DfsImage dsd|DfsImage adf|AdfsImage adl|AdfsImage adm|AdfsImage ads|AdfsImage mmb|MmbFile
          hfe|HfeImage)
foreach(extension_and_type IN LISTS types)
  string(REPLACE "|" ";" extension_and_type "${extension_and_type}")
  list(GET extension_and_type 0 extension)
  list(GET extension_and_type 1 type)
  set(type Nelkor.${type})
  # key | value name | value
  foreach(value
          "Software\\Classes\\.${extension}||${type}"
          "Software\\Classes\\.${extension}\\OpenWithProgids|${type}|"
          "Software\\Classes\\${type}\\shell\\open\\command||\"${window}\" \"%1\""
          "Software\\Classes\\${type}\\DefaultIcon||\"${window}\",0")
    literally("${value}" pattern)
    string(REPLACE "\\|" "\t" pattern "${pattern}")
    read_table(Registry registry)
    if(NOT registry MATCHES "\n${field}\t2\t${pattern}\t${field}\n")
      message(FATAL_ERROR "${msi}: .${extension} lacks the registry value ${value} (key|name|value)")
    endif()
  endforeach()
endforeach()

literally("${window}" target)
expect_row(Shortcut "${field}|ProgramMenuFolder|Nelkor disk investigator|${field}|${target}|.*")

# The PATH entry: in the system's PATH, at its end, taken out on uninstall,
# in a feature below the programs' that is installed unless declined.
expect_row(Environment "CommandLineOnPath|=-\\*PATH|\\[~\\];\\[INSTALLDIR\\]|PathEntry")
expect_row(FeatureComponents "CommandLineOnPath|PathEntry")
expect_row(Feature "CommandLineOnPath|Programs|${field}|${field}|[0-9]+|1|${field}|${field}")
expect_row(InstallExecuteSequence "WriteEnvironmentStrings|${field}|[0-9]+")
expect_row(InstallExecuteSequence "RemoveEnvironmentStrings|${field}|[0-9]+")
