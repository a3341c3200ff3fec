# Keeps the source folders' includes running down the layers. Run as a script:
#   cmake -DRIS_SOURCE_DIR=<top of the repository> -P cmake/LayerCheck.cmake
# and it fails, naming every offending file and include, when a file includes
#   - a folder of a higher layer, or
#   - a window header (frm*.h) of another folder of its own layer
#     (such windows are opened through the window launcher by name).
# A folder includes its own files, any lower layer, and the non-window files of
# the other folders of its layer. A new folder under src/ must be given its
# layer here before anything in it builds.

if(NOT RIS_SOURCE_DIR)
    message(FATAL_ERROR "LayerCheck: RIS_SOURCE_DIR is not set")
endif()

# The layers, lowest first. platform/ holds its own order in its libraries' links.
set(ris_layer_0 platform)
set(ris_layer_1 database)
set(ris_layer_2 state)
set(ris_layer_3 data components)
set(ris_layer_4 lookups pricing)
set(ris_layer_5 requests results worklist buildfiles films accounts reports settings scheduling)
set(ris_layer_6 session)
set(ris_layer_7 app)
set(ris_layer_count 8)

math(EXPR ris_last_layer "${ris_layer_count} - 1")
foreach(layer RANGE ${ris_last_layer})
    foreach(folder IN LISTS ris_layer_${layer})
        set(ris_layer_of_${folder} ${layer})
    endforeach()
endforeach()

set(src "${RIS_SOURCE_DIR}/src")
file(GLOB folders RELATIVE "${src}" "${src}/*")
set(problems "")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${src}/${folder}")
        continue()
    endif()
    if(NOT DEFINED ris_layer_of_${folder})
        string(APPEND problems "\n  src/${folder}/ has no layer: add it to cmake/LayerCheck.cmake")
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT DEFINED ris_layer_of_${folder})
        continue()
    endif()
    set(own_layer ${ris_layer_of_${folder}})
    file(STRINGS "${src}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
        string(REGEX MATCH "^[^/]+" target_folder "${target}")
        if(target_folder STREQUAL folder OR NOT DEFINED ris_layer_of_${target_folder})
            continue()
        endif()
        set(target_layer ${ris_layer_of_${target_folder}})
        get_filename_component(target_name "${target}" NAME)
        if(target_layer GREATER own_layer)
            string(APPEND problems
                "\n  src/${source} includes \"${target}\": ${target_folder}/ lies above ${folder}/")
        elseif(target_layer EQUAL own_layer AND target_name MATCHES "^frm.*\\.h$")
            string(APPEND problems
                "\n  src/${source} includes \"${target}\": a window of another area of its layer"
                " (open it by name through the window launcher)")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes against the layers (cmake/LayerCheck.cmake):${problems}")
endif()
