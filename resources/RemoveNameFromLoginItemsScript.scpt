#!/bin/sh
# Removes every login item (XDG autostart entry) whose Name is the argument, so that the
# application no longer starts at login. Nothing to remove is no error.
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

# Succeeds when the entry's Name in [Desktop Entry], unescaped, is $NAME. The name goes in
# through the environment: awk -v would read backslashes in it as escapes.
# shellcheck disable=SC2016 # awk's own $ fields
matcher='
function unescape(s,    out, c, i) {
    out = ""
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\\" && i < length(s)) {
            c = substr(s, ++i, 1)
            if (c == "s") c = " "
            else if (c == "n") c = "\n"
            else if (c == "t") c = "\t"
            else if (c == "r") c = "\r"
            else if (c != "\\") c = "\\" c
        }
        out = out c
    }
    return out
}
/^\[/ { group = $0; next }
group == "[Desktop Entry]" && !found && /^Name *=/ {
    value = $0; sub(/^[^=]*= */, "", value)
    found = 1
}
END { exit !(found && unescape(value) == ENVIRON["NAME"]) }'

[ -d "$dir" ] || exit 0
status=0
# The entries are found by their content, never by a file name made from the argument.
for entry in "$dir"/*.desktop; do
    [ -f "$entry" ] || continue
    if NAME=$1 awk "$matcher" "$entry" 2>/dev/null; then
        rm -f -- "$entry" || status=1
    fi
done
exit "$status"
