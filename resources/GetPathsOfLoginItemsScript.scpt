#!/bin/sh
# Prints the program of each of the user's login items (XDG autostart entries), one a line:
# the first argument of the entry's Exec key, decoded as a launcher reads it.
set -eu
if [ "$#" -ne 0 ]; then
    echo "usage: $0" >&2
    exit 2
fi
# Byte-wise matching: paths need not be valid text in the user's locale.
LC_ALL=C
export LC_ALL

case ${XDG_CONFIG_HOME:-} in
    /*) dir=$XDG_CONFIG_HOME/autostart ;;
    *) dir=${HOME:?HOME is not set}/.config/autostart ;;
esac

# Entries are read by the awk beside this script; Hidden=true means the user switched the entry
# off.
reader=$(cat -- "$(dirname -- "$0")/DesktopEntryReader.awk")
# shellcheck disable=SC2016 # awk's own $ fields
lister='
END {
    hidden = ("Hidden" in values) ? values["Hidden"] : ""
    sub(/[ \t]+$/, "", hidden)
    if (hidden == "true" || !("Exec" in values)) exit
    path = program(unescape(values["Exec"]))
    # A path with a line break cannot be told apart from two lines.
    if (path != "" && path !~ /[\n\r]/) print path
}'

[ -d "$dir" ] || exit 0
for entry in "$dir"/*.desktop; do
    # An unmatched pattern stays as it is; an unreadable entry does not stop the listing.
    [ -f "$entry" ] || continue
    [ -r "$entry" ] || continue
    awk "$reader$lister" "$entry"
done
