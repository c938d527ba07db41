# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# kormeth_zip(FOLDER ZIP DAY): FOLDER, under its own name, in ZIP. Every
# file gets DAY ("2026-12-22", UTC) as its time and the entries one order,
# so the same files give the same bytes.
function(kormeth_zip folder zip day)
    file(GLOB_RECURSE everything LIST_DIRECTORIES true "${folder}/*")
    execute_process(COMMAND touch -h -d "${day} 00:00:00 UTC" "${folder}" ${everything}
        COMMAND_ERROR_IS_FATAL ANY)
    cmake_path(GET folder PARENT_PATH parent)
    cmake_path(GET folder FILENAME name)
    file(REMOVE "${zip}")
    execute_process(COMMAND sh -c "find '${name}' | LC_ALL=C sort | TZ=UTC zip -q -X -@ '${zip}'"
        WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
