# What `cmake --install` puts beside the desktop files (desktop/CMakeLists.txt), and the Debian package CPack makes
# of it (scripts/package). Tests, benchmarks and fuzz targets are never installed.
include(GNUInstallDirs)

foreach(program lockwell lockwell-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

set(LOCKWELL_PACKAGE_MAINTAINER "Lockwell developers <developers@lockwell.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lockwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lockwell developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password manager with encrypted databases")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LOCKWELL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the first line of the package's description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lockwell keeps logins, cards, licences, identities, bank accounts, files and documents as entries in a folder tree
inside one encrypted database file, protected by a master password, a key file, or both. It generates passwords,
enforces a database's access policy, clears the clipboard after a countdown and locks itself when idle.
.
The package holds the desktop program and lockwell-cli, a command-line client for the same databases.")
# The libraries follow from the programs; the desktop's own packages pick up the launcher, icons and file types
# through their triggers, so the package needs no maintainer scripts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, shared-mime-info, desktop-file-utils")
include(CPack)
