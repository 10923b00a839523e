# Installs a build into a scratch folder and checks what a desktop gets from it: the
# program, a launcher that passes desktop-file-validate and starts that program, the
# icon the launcher names, metainfo that passes appstreamcli validate offline and the
# man page; then starts the game from the launcher's command line.
# Three layouts are checked: a plain prefix (as for ~/.local), one with a blank in its
# path (which the launcher's command line must quote), and a packager's staged install
# (DESTDIR) whose launcher must name the final location, not the stage.
#
# Run as: cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DBINDIR=<bin folder>
#               -DMANDIR=<man folder> -DDESKTOP_FILE_VALIDATE=<tool>
#               -DAPPSTREAMCLI=<tool> -P CheckInstall.cmake
# BINDIR and MANDIR are the build's install folders relative to the prefix (bin and
# share/man by default; the Debian package's build has games for BINDIR).
cmake_minimum_required(VERSION 3.25)

set(app_id games.velmor.Velmor)
if(NOT BINDIR)
  set(BINDIR bin)
endif()
if(NOT MANDIR)
  set(MANDIR share/man)
endif()

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found: install desktop-file-utils and appstream")
  endif()
endforeach()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}${err}")
  endif()
endfunction()

# launcher_command(<entry> <out>): the command line of a launcher's Exec key as a list
# of arguments. The key's string escapes come off first (a doubled backslash is one),
# then the command line splits on blanks, honouring double quotes and backslashes.
function(launcher_command entry out)
  file(STRINGS "${entry}" exec_line REGEX "^Exec=")
  string(REGEX REPLACE "^Exec=" "" exec "${exec_line}")
  string(REPLACE "\\\\" "\\" exec "${exec}")
  separate_arguments(arguments UNIX_COMMAND "${exec}")
  set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

# check_layout(<name> <prefix> <stage>): installs with the prefix, into the stage
# folder when one is given, and checks the installed files found under stage+prefix.
function(check_layout name prefix stage)
  file(REMOVE_RECURSE "${WORK_DIR}/${name}")
  if(stage)
    set(root "${stage}${prefix}")
    run_checked(${CMAKE_COMMAND} -E env "DESTDIR=${stage}"
                ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
  else()
    set(root "${prefix}")
    run_checked(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
  endif()

  set(program "${root}/${BINDIR}/velmor")
  set(entry "${root}/share/applications/${app_id}.desktop")
  set(metainfo "${root}/share/metainfo/${app_id}.metainfo.xml")
  set(manpage "${root}/${MANDIR}/man6/velmor.6")
  foreach(file program entry metainfo manpage)
    if(NOT EXISTS "${${file}}")
      message(FATAL_ERROR "${name}: ${file} not installed at ${${file}}")
    endif()
  endforeach()

  # desktop-file-validate fails only on errors; its warnings and hints fail here too.
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE remarks ERROR_VARIABLE remarks)
  if(NOT result EQUAL 0 OR NOT remarks STREQUAL "")
    message(FATAL_ERROR "${name}: desktop-file-validate remarks on the launcher:\n${remarks}")
  endif()
  # Strict and offline: everything the validator reports, down to its infos, fails the
  # check, but what it cannot know (dist/validate-metainfo).
  run_checked(sh "${CMAKE_CURRENT_LIST_DIR}/../../dist/validate-metainfo" "${metainfo}")

  launcher_command("${entry}" command)
  file(STRINGS "${entry}" icon_lines REGEX "^Icon=")
  if(NOT command STREQUAL "${prefix}/${BINDIR}/velmor")
    message(FATAL_ERROR "${name}: launcher runs '${command}', program is ${prefix}/${BINDIR}/velmor")
  endif()
  if(NOT icon_lines STREQUAL "Icon=${app_id}")
    message(FATAL_ERROR "${name}: launcher names icon '${icon_lines}', expected Icon=${app_id}")
  endif()
  set(icon "${root}/share/icons/hicolor/scalable/apps/${app_id}.svg")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "${name}: the launcher's icon is not installed at ${icon}")
  endif()

  file(READ "${metainfo}" metainfo_text)
  string(FIND "${metainfo_text}" "<launchable type=\"desktop-id\">${app_id}.desktop</launchable>"
         launchable_at)
  if(launchable_at LESS 0)
    message(FATAL_ERROR "${name}: the metainfo does not launch ${app_id}.desktop")
  endif()

  message(STATUS "${name}: ok")
endfunction()

# start_from_launcher(<prefix>): runs the command line of the installed launcher and
# expects the game to come up and paint its window. The game leaves right after its
# first paint when VELMOR_EXIT_AFTER_FIRST_PAINT is set.
function(start_from_launcher prefix)
  launcher_command("${prefix}/share/applications/${app_id}.desktop" command)
  # The game makes its data folder at start-up: keep it in the scratch folder.
  file(MAKE_DIRECTORY "${WORK_DIR}/data")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                          VELMOR_EXIT_AFTER_FIRST_PAINT=1 "XDG_DATA_HOME=${WORK_DIR}/data"
                          ${command}
                  RESULT_VARIABLE result TIMEOUT 60 OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the launcher's command '${command}' did not start the game: ${result}\n${err}")
  endif()
  message(STATUS "launcher starts the game: ok")
endfunction()

check_layout(prefix "${WORK_DIR}/prefix" "")
check_layout(blank "${WORK_DIR}/with blank" "")
check_layout(staged "/usr" "${WORK_DIR}/staged")
start_from_launcher("${WORK_DIR}/with blank")
