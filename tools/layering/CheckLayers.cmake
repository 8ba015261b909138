# Fails when a source file #includes a header of a layer it may not depend on.
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file written on success>] -P CheckLayers.cmake
#
# Each folder may include headers under the prefixes listed for it (paths relative to src/; a
# prefix ending in "/" names a folder, anything else one header). The most specific folder
# rule applies. exceptions.txt lists "file -> include" pairs the check tolerates for now; the
# platform layers, data/ and tools/ may have none.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: SOURCE_DIR is not set")
endif()

set(subsystem_shared "selection/" "reporting/" "data/" "platform/" "shell/TabPage.h")
set(rule_platform/rtl "platform/rtl/")
set(rule_platform/db "platform/db/" "platform/rtl/")
set(rule_platform/os "platform/os/" "platform/rtl/")
set(rule_platform/ui "platform/ui/" "platform/db/" "platform/rtl/")
# The report engine draws on Qt Gui only; its preview window is the widget part beside it.
set(rule_platform/report "platform/report/" "platform/db/" "platform/rtl/")
set(rule_platform/preview "platform/preview/" "platform/report/" "platform/ui/" "platform/db/"
    "platform/rtl/")
# No widgets below the windows: the data module and the admin tool see these platform layers.
set(rule_data "data/" "platform/rtl/" "platform/db/" "platform/os/")
# The report definitions and launchers: no widgets, so that the admin tool can export reports.
set(rule_reporting "reporting/" "data/" "platform/report/" "platform/rtl/" "platform/db/"
    "platform/os/")
# A tool's own headers beside it read as "../tools/..." from src/.
set(rule_tools "../tools/" "reporting/" "data/" "platform/report/" "platform/rtl/" "platform/db/"
    "platform/os/")
set(rule_selection "selection/" "reporting/" "data/" "platform/" "shell/TabPage.h")
set(rule_setup "setup/" ${subsystem_shared})
set(rule_finance "finance/" ${subsystem_shared})
set(rule_diaries "diaries/" ${subsystem_shared})
set(rule_reports "reports/" ${subsystem_shared})
set(rule_shell "*")
set(folders platform/rtl platform/db platform/os platform/ui platform/report platform/preview data
            reporting selection setup finance diaries reports shell)
set(strict_prefixes "src/platform/" "src/data/" "src/reporting/" "tools/")

# The tolerated exceptions, "src/setup/FarmsTab.cpp -> shell/MainForm2.h"; # starts a comment.
set(exceptions "")
set(exceptions_file "${SOURCE_DIR}/tools/layering/exceptions.txt")
set(failures "")
if(EXISTS "${exceptions_file}")
  file(STRINGS "${exceptions_file}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([^ ]+) -> ([^ ]+)$")
      list(APPEND failures "exceptions.txt: not \"file -> include\": ${line}")
      continue()
    endif()
    set(file "${CMAKE_MATCH_1}")
    foreach(prefix IN LISTS strict_prefixes)
      string(FIND "${file}" "${prefix}" at)
      if(at EQUAL 0)
        list(APPEND failures "exceptions.txt: ${prefix} may have no exceptions: ${line}")
      endif()
    endforeach()
    list(APPEND exceptions "${line}")
  endforeach()
endif()

function(allowed include prefixes out)
  set(ok FALSE)
  foreach(prefix IN LISTS prefixes)
    if(prefix STREQUAL "*" OR include STREQUAL prefix)
      set(ok TRUE)
    elseif(prefix MATCHES "/$")
      string(FIND "${include}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# Scans the files of one folder against its rule; an include is read relative to src/, or to
# the including file's folder when it names a file there.
function(check_files files rule_name)
  foreach(path IN LISTS files)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
    get_filename_component(here "${path}" DIRECTORY)
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" include "${line}")
      if(EXISTS "${here}/${include}" AND NOT EXISTS "${SOURCE_DIR}/src/${include}")
        get_filename_component(target "${here}/${include}" ABSOLUTE)
        file(RELATIVE_PATH include "${SOURCE_DIR}/src" "${target}")
      endif()
      allowed("${include}" "${${rule_name}}" ok)
      if(NOT ok)
        list(FIND exceptions "${relative} -> ${include}" tolerated)
        if(tolerated EQUAL -1)
          list(APPEND failures "${relative}: #include \"${include}\" crosses the layers")
        else()
          list(APPEND used "${relative} -> ${include}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
  set(used "${used}" PARENT_SCOPE)
endfunction()

set(used "")
set(claimed "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.cpp" "${SOURCE_DIR}/src/${folder}/*.h")
  check_files("${files}" "rule_${folder}")
  list(APPEND claimed ${files})
endforeach()
file(GLOB_RECURSE tool_files "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.h")
check_files("${tool_files}" rule_tools)

# Every source file under src/ belongs to a folder with a rule.
file(GLOB_RECURSE all_sources "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
foreach(path IN LISTS all_sources)
  list(FIND claimed "${path}" at)
  if(at EQUAL -1)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
    list(APPEND failures "${relative}: in no folder the layer check knows")
  endif()
endforeach()

foreach(exception IN LISTS exceptions)
  list(FIND used "${exception}" at)
  if(at EQUAL -1)
    message(STATUS "Layer check: the exception \"${exception}\" is no longer needed")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
