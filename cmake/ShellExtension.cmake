# The program's GNOME Shell extension, which gives the pointer's position on the session bus
# under Wayland. Its uuid and its bus name (also its interface and, as a path, its object) are
# derived from the application's name and the maker's host:
#   pointerodometer@lumibrook.example, example.lumibrook.PointerOdometer.Pointer
string(REGEX REPLACE ":.*$" "" website_domain "${WEBSITE_HOST}")
string(TOLOWER "${APP_NAME}" uuid_name)
string(REGEX REPLACE "[^a-z0-9]" "" uuid_name "${uuid_name}")
set(SHELL_EXTENSION_UUID "${uuid_name}@${website_domain}")

# Each element of a bus name is an identifier that does not start with a digit.
string(REPLACE "." ";" host_labels "${website_domain}")
list(REVERSE host_labels)
set(bus_name_elements)
foreach(element IN LISTS host_labels ITEMS "${APP_NAME}" Pointer)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" element "${element}")
    if(element MATCHES "^[0-9]" OR element STREQUAL "")
        string(PREPEND element "_")
    endif()
    list(APPEND bus_name_elements "${element}")
endforeach()
list(JOIN bus_name_elements "." SHELL_EXTENSION_BUS_NAME)
list(JOIN bus_name_elements "/" object_path)
set(SHELL_EXTENSION_OBJECT_PATH "/${object_path}")

# One variant per module style, in the bundle under the first shell version that loads it:
# Contents/Resources/gnome-shell-extension/<version>/.
function(add_shell_extension_variants bundle_resources)
    foreach(first_version 43 45)
        set(source "${PROJECT_SOURCE_DIR}/resources/gnome-shell-extension/${first_version}")
        set(target "${bundle_resources}/gnome-shell-extension/${first_version}")
        configure_file("${source}/metadata.json.in" "${target}/metadata.json" @ONLY)
        configure_file("${source}/extension.js.in" "${target}/extension.js" @ONLY)
    endforeach()
endfunction()
