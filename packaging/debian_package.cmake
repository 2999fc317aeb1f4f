# cpack -G DEB: one package, vantori, installed under /usr. dpkg-shlibdeps
# reads the programs' libraries and declares the packages they come from
# (libc6, libstdc++6, libncursesw6, libtinfo6 ...). The package is laid out
# as Debian's checker (lintian) expects: compressed man pages, a
# machine-readable copyright file and a Debian changelog in the
# documentation folder, programs stripped of their debugging information
# and of the compiler's notes.
set(VANTORI_PACKAGE_MAINTAINER "Vantori developers <vantori@vantori.org>"
    CACHE STRING "The package's Maintainer field: a name and an address")
# The package's own revision of the upstream version: 1.6-1 is the first
# package of Vantori 1.6.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

set(CPACK_PACKAGE_NAME vantori)
set(CPACK_PACKAGE_VENDOR "Vantori developers")
set(CPACK_PACKAGE_CONTACT "${VANTORI_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu-code generator for QuickBASIC and QBasic programmers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTORI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary heads the description; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vantgen runs full-screen in a terminal as an 80x25 colour text screen and
writes QuickBASIC menu SUBs into KORBELIN.BAS. vantrun runs such a file at
once in the terminal, and five sample programs show each kind of menu.")
set(CPACK_STRIP_FILES ON)

# Stripping leaves the compilers' version notes (.comment), which a program
# never reads; Debian's packages drop them too.
foreach(program vantgen vantrun ${VANTORI_SAMPLES})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()

# The changelog names this version; its date is the build's, or
# SOURCE_DATE_EPOCH's when that is set, for a reproducible package.
set(PACKAGE_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(PACKAGE_MAINTAINER "${VANTORI_PACKAGE_MAINTAINER}")
string(TIMESTAMP PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND gzip -9nkf ${changelog}
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
set(CPACK_VANTORI_DEBIAN_DOCS ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog}.gz)
set(CPACK_VANTORI_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake)

include(CPack)
