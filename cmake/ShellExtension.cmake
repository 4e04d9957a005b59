# The program's GNOME Shell extension, which sends the pointer's position on the session bus
# under Wayland and shows the program's status item in the top bar where no status-notifier host
# does. Its uuid and its bus name (also its interface and, as a path, its object) are derived
# from the application's name and the maker's host, and so is the name the program takes while
# it wants the top bar:
#   pointerodometer@lumibrook.example, example.lumibrook.PointerOdometer.Pointer,
#   example.lumibrook.PointerOdometer.StatusItem
string(REGEX REPLACE ":.*$" "" website_domain "${WEBSITE_HOST}")
string(TOLOWER "${APP_NAME}" uuid_name)
string(REGEX REPLACE "[^a-z0-9]" "" uuid_name "${uuid_name}")
set(SHELL_EXTENSION_UUID "${uuid_name}@${website_domain}")

# Each element of a bus name is an identifier that does not start with a digit.
string(REPLACE "." ";" host_labels "${website_domain}")
list(REVERSE host_labels)
set(bus_name_elements)
foreach(element IN LISTS host_labels ITEMS "${APP_NAME}")
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" element "${element}")
    if(element MATCHES "^[0-9]" OR element STREQUAL "")
        string(PREPEND element "_")
    endif()
    list(APPEND bus_name_elements "${element}")
endforeach()
list(JOIN bus_name_elements "." app_bus_name)
set(SHELL_EXTENSION_BUS_NAME "${app_bus_name}.Pointer")
set(SHELL_TOP_BAR_ITEM_BUS_NAME "${app_bus_name}.StatusItem")
list(JOIN bus_name_elements "/" object_path)
set(SHELL_EXTENSION_OBJECT_PATH "/${object_path}/Pointer")

# One variant per module style, in the bundle under the first shell version that loads it:
# Contents/Resources/gnome-shell-extension/<version>/. Both share one body; each variant adds
# its own imports before it and its own entry point after it.
function(add_shell_extension_variants bundle_resources)
    set(sources "${PROJECT_SOURCE_DIR}/resources/gnome-shell-extension")
    file(READ "${sources}/body.js.in" body)
    foreach(first_version 43 45)
        set(source "${sources}/${first_version}")
        set(target "${bundle_resources}/gnome-shell-extension/${first_version}")
        file(READ "${source}/imports.js.in" imports)
        file(READ "${source}/entry.js.in" entry)
        string(CONFIGURE "${imports}\n${body}\n${entry}" extension @ONLY)
        file(WRITE "${target}/extension.js" "${extension}")
        configure_file("${source}/metadata.json.in" "${target}/metadata.json" @ONLY)
    endforeach()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${sources}/body.js.in" "${sources}/43/imports.js.in" "${sources}/43/entry.js.in"
        "${sources}/45/imports.js.in" "${sources}/45/entry.js.in")
endfunction()
