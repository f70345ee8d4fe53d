# Makes the Windows installer from the tree that cpack lays out for the zip,
# so that both hold the same files. Run by cpack's External generator
# (PackagingWindows.cmake) with the build's CPACK_ variables: wixl builds the
# package from nelkor-disk.wxs, then msibuild adds what wixl has no element
# or attribute for.
if(NOT CPACK_NELKOR_WIXL)
  message(FATAL_ERROR "wixl is needed for the Windows installer: install Debian's wixl")
endif()
if(NOT CPACK_NELKOR_MSIBUILD OR NOT CPACK_NELKOR_MSIINFO)
  message(FATAL_ERROR "msibuild and msiinfo are needed for the Windows installer: install Debian's msitools")
endif()

set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
# wixl finds the files by paths relative to the folder it runs in (it takes
# no absolute ones), the laid-out tree.
set(tree ${CPACK_TEMPORARY_DIRECTORY})
file(RELATIVE_PATH icon ${tree} ${CPACK_NELKOR_ICO})
execute_process(COMMAND ${CPACK_NELKOR_WIXL} --arch x64 -D Version=${CPACK_PACKAGE_VERSION}
                        -D "Vendor=${CPACK_PACKAGE_VENDOR}" -D "Summary=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
                        -D Icon=${icon} -o ${msi} ${CPACK_NELKOR_WXS}
                WORKING_DIRECTORY ${tree} RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "wixl made no installer from ${CPACK_NELKOR_WXS}: ${said}")
endif()

execute_process(COMMAND ${CPACK_NELKOR_MSIINFO} export ${msi} Property OUTPUT_VARIABLE properties)
if(NOT properties MATCHES "\nUpgradeCode\t({[-0-9A-F]+})")
  message(FATAL_ERROR "${msi} has no upgrade code")
endif()
set(upgrade_code ${CMAKE_MATCH_1})

# The system's PATH (*) gets the program folder at its end ([~];), set on
# install (=) and taken out again on uninstall (-), by the standard actions
# at their standard places in the sequence. And a package of the version
# installed replaces it (every build has a product code of its own), as it
# would with WiX's AllowSameVersionUpgrades, which wixl does not take: the
# upgrade's highest version counts itself (msidbUpgradeAttributesVersionMaxInclusive,
# beside msidbUpgradeAttributesMigrateFeatures: 513), which takes deleting
# the row and writing it again, since the attributes are part of its key.
execute_process(COMMAND ${CPACK_NELKOR_MSIBUILD} ${msi}
  -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"
  -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('CommandLineOnPath', '=-*PATH', '[~];[INSTALLDIR]', 'PathEntry')"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)"
  -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
  -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${upgrade_code}', '${CPACK_PACKAGE_VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "msibuild could not complete ${msi}: ${said}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
