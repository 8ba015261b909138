# Installation into the usual places of a Debian system and the .deb made from it by CPack:
#   cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build/package && (cd build/package && cpack -G DEB)
# The manual pages are made from the programs' own --help and --version by help2man, and the
# PNG icons from the SVG by rsvg-convert, so that neither text nor picture is kept twice.

include(GNUInstallDirs)

install(TARGETS furrowbook furrowbook-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The client builds an embedded file from the copies compiled into it; these are for reading
# and for setting up a SQL Server by hand.
install(FILES ${FURROWBOOK_SCHEMA_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/furrowbook/embedded)
file(GLOB FURROWBOOK_SQLSERVER_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/db/sqlserver/*.sql)
install(FILES ${FURROWBOOK_SQLSERVER_FILES}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/furrowbook/sqlserver)

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${generated})

install(FILES ${packaging}/furrowbook.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/com.dorvik.furrowbook.metainfo.xml
               ${generated}/com.dorvik.furrowbook.metainfo.xml @ONLY)
install(FILES ${generated}/com.dorvik.furrowbook.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/furrowbook.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(RSVG_CONVERT rsvg-convert)
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT RSVG_CONVERT OR NOT HELP2MAN OR NOT GZIP)
  message(FATAL_ERROR "Packaging needs rsvg-convert (librsvg2-bin), help2man and gzip: "
                      "scripts/install-deps.sh --package installs them")
endif()

set(icon_outputs "")
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${generated}/icons/${size}x${size}/furrowbook.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${packaging}/furrowbook.svg
    DEPENDS ${packaging}/furrowbook.svg VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(man_outputs "")
foreach(program furrowbook furrowbook-admin)
  set(page ${generated}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --section=1 --include=${packaging}/${program}.h2m
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS ${program} ${packaging}/${program}.h2m VERBATIM)
  list(APPEND man_outputs ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${packaging}/changelog ${generated}/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${GZIP} -9nf ${generated}/changelog
  DEPENDS ${packaging}/changelog VERBATIM)
# GNUInstallDirs names the folder after the project, Debian after the package.
install(FILES ${generated}/changelog.gz ${packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/furrowbook)

add_custom_target(furrowbook_package_files ALL
                  DEPENDS ${icon_outputs} ${man_outputs} ${generated}/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME furrowbook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dorvik Software")
set(CPACK_PACKAGE_CONTACT "Dorvik Software <support@dorvik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crop records and gross-margin reports for cropping farms")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Furrowbook keeps the records of a cropping farm: businesses, farms, fields\n"
    "and the crops of each field per harvest season, with their revenue and\n"
    "expense lines, a price list, and spray and fertiliser diaries whose dated\n"
    "entries become expenses by themselves. It prints crop gross-margin reports,\n"
    "farm and business summaries, field histories and a price and yield\n"
    "sensitivity table, from a shared SQL Server database or from an embedded\n"
    "database file.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.dorvik.example/furrowbook")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the windowing and database plugins,
# the ODBC drivers for SQL Server, and the fonts the reports are measured in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6sql6-odbc, unixodbc, tdsodbc, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
