#!/bin/sh
# Removes the login items (XDG autostart entries) of the application of that name, so that it
# no longer starts at login: the entries whose Name is the argument and whose Exec starts the
# executable of a bundle of that name (<folder>/<name>.app/Contents/MacOS/<file>), wherever the
# bundle lies. Another program's entry that shares the name stays. Nothing to remove is no error.
set -eu
if [ "$#" -ne 1 ]; then
    echo "usage: $0 APPLICATION_NAME" >&2
    exit 2
fi
# Byte-wise matching: names need not be valid text in the user's locale.
LC_ALL=C
export LC_ALL

case ${XDG_CONFIG_HOME:-} in
    /*) dir=$XDG_CONFIG_HOME/autostart ;;
    *) dir=${HOME:?HOME is not set}/.config/autostart ;;
esac

# Succeeds when the entry is one of the application's, read by the awk beside this script. The
# name goes in through the environment: awk -v would read backslashes in it as escapes.
reader=$(cat -- "$(dirname -- "$0")/DesktopEntryReader.awk")
# shellcheck disable=SC2016 # awk's own $ fields
matcher='
END { exit !ours(ENVIRON["NAME"]) }'

[ -d "$dir" ] || exit 0
status=0
# The entries are found by their content, never by a file name made from the argument.
for entry in "$dir"/*.desktop; do
    [ -f "$entry" ] || continue
    if NAME=$1 awk "$reader$matcher" "$entry" 2>/dev/null; then
        rm -f -- "$entry" || status=1
    fi
done
exit "$status"
