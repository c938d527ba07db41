# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A static Qt for another platform, built from Debian's own qt6-base source,
# the version of its qt6-base-dev, once: the first configure builds it into
# the cache outside the tree, which takes minutes, and a later one finds it
# there.

# What every Qt built here leaves out: only what the game and its tests use
# (Core, Gui, Widgets and Test, the platform's plugin and style, Qt's own
# copies of the libraries it bundles), and none of D-Bus, SQL, network,
# printing or XML.
set(kormeth_qt_common_options
    -release -static -optimize-size
    -nomake examples -nomake tests
    -no-dbus -no-icu -no-glib
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-testlib_selfcover
    -no-feature-tabletevent -no-feature-androiddeployqt -no-feature-windeployqt
    -no-feature-jpeg -no-feature-gif -no-feature-movie
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog
    -no-feature-errormessage -no-feature-progressdialog
    -no-feature-wizard -no-feature-mdiarea -no-feature-calendarwidget -no-feature-dockwidget
    -no-feature-splashscreen -no-feature-lcdnumber -no-feature-dial -no-feature-undoview
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion)

# kormeth_cached_qt(OUT PLATFORM NAME [RUN COMMAND...] [OPTIONS...]
#                   [CMAKE_ARGS...] [PATCHES...] [INPUTS...])
# Sets OUT to the prefix of the Qt for NAME, with Qt's configure OPTIONS
# beyond the common ones, CMAKE_ARGS for its CMake, and PATCHES applied to
# its source. RUN, if given, runs each step of the build (the web's tools).
# The Qt lives in a folder named after its version and a hash of all that
# and of the INPUTS files, and counts as built only once its stamp, written
# last, exists: a failed or interrupted build leaves nothing a later
# configure takes for finished.
function(kormeth_cached_qt out)
    cmake_parse_arguments(PARSE_ARGV 1 qt "" PLATFORM "RUN;OPTIONS;CMAKE_ARGS;PATCHES;INPUTS")
    set(platform_dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
    execute_process(COMMAND ${qt_RUN} dpkg-query -W -f=\${Version} qt6-base-dev
        OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
    set(options ${kormeth_qt_common_options} ${qt_OPTIONS})
    # Named by what the files hold, not where the checkout lies: every
    # clone finds the same Qt.
    string(REPLACE "${platform_dir}" "platform" arguments "${qt_CMAKE_ARGS}")
    set(made_of "${version} ${options} ${arguments}")
    set(build_hook "${platform_dir}/qt-unity-build.cmake")
    set(inputs ${qt_PATCHES} ${qt_INPUTS} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        "${platform_dir}/debian/debian-source.sh" "${platform_dir}/qt-licences.py" "${build_hook}")
    # A change to any of them is another Qt, which the next build configures for.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
    foreach(input IN LISTS inputs)
        file(SHA256 "${input}" sum)
        string(APPEND made_of " ${sum}")
    endforeach()
    string(SHA256 hash "${made_of}")
    string(SUBSTRING "${hash}" 0 12 hash)
    string(REGEX REPLACE "[^A-Za-z0-9.]" "_" version_name "${version}")
    set(cache_root "$ENV{XDG_CACHE_HOME}")
    if(cache_root STREQUAL "")
        set(cache_root "$ENV{HOME}/.cache")
    endif()
    set(cache "${cache_root}/kormeth/qt-${qt_PLATFORM}-${version_name}-${hash}")
    set(prefix "${cache}/install")
    set(${out} "${prefix}" PARENT_SCOPE)
    # Two configures at once, as of two build folders, build it once: the
    # second waits and finds it built.
    file(MAKE_DIRECTORY "${cache_root}/kormeth")
    file(LOCK "${cache}.lock" GUARD FUNCTION)
    if(EXISTS "${cache}/stamp")
        return()
    endif()
    message(STATUS "Building Qt ${version} for ${qt_PLATFORM} once, into ${cache}")
    string(TIMESTAMP started "%s")
    file(REMOVE_RECURSE "${cache}")
    set(work "${cache}/work")
    file(MAKE_DIRECTORY "${work}/build")

    # Each step logs into the cache; the sources and the build folder go,
    # whatever happens.
    macro(qt_step name)
        execute_process(COMMAND ${ARGN} OUTPUT_FILE "${cache}/${name}.log"
            ERROR_FILE "${cache}/${name}.log" RESULT_VARIABLE status
            WORKING_DIRECTORY "${work}/build")
        if(NOT status EQUAL 0)
            file(REMOVE_RECURSE "${work}")
            file(STRINGS "${cache}/${name}.log" lines)
            list(LENGTH lines count)
            if(count GREATER 40)
                math(EXPR first "${count} - 40")
                list(SUBLIST lines ${first} 40 lines)
            endif()
            list(JOIN lines "\n" lines)
            message(FATAL_ERROR "${lines}\nQt's ${name} failed; its log is ${cache}/${name}.log")
        endif()
    endmacro()
    qt_step(source ${qt_RUN} "${platform_dir}/debian/debian-source.sh" qt6-base "${version}"
        "${work}")
    file(GLOB source LIST_DIRECTORIES true "${work}/qt6-base-*")
    # Qt's own files as the platform needs them (each patch says why); a
    # patch that no longer applies exactly stops the build.
    foreach(change IN LISTS qt_PATCHES)
        cmake_path(GET change STEM patch)
        qt_step(patch-${patch} ${qt_RUN} patch --directory=${source} --strip=1 --forward
            --batch --fuzz=0 --input=${change})
    endforeach()
    execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
        OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    qt_step(configure ${qt_RUN} "${source}/configure" -prefix "${prefix}" ${options}
        -qt-host-path /usr -- -G Ninja -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
        "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/${multiarch}/cmake"
        "-DCMAKE_PROJECT_QtBase_INCLUDE=${build_hook}" ${qt_CMAKE_ARGS})
    qt_step(build ${qt_RUN} cmake --build .)
    qt_step(install ${qt_RUN} cmake --install .)

    # Qt's licences and its statement of the code it bundles, for the
    # licence texts shipped beside the game, and the source package itself,
    # to publish beside what is built from it.
    qt_step(licences /usr/bin/python3 "${platform_dir}/qt-licences.py" "${source}" "${prefix}")
    file(GLOB source_package "${work}/*.dsc" "${work}/*.tar.*")
    file(COPY ${source_package} DESTINATION "${cache}/source")
    file(WRITE "${cache}/version" "${version}\n")
    file(REMOVE_RECURSE "${work}")
    string(TIMESTAMP finished "%s")
    math(EXPR seconds "${finished} - ${started}")
    message(STATUS "Qt ${version} for ${qt_PLATFORM} built in ${seconds} s")
    file(TOUCH "${cache}/stamp")
endfunction()
