#!/bin/sh
# Makes the bundle given as the argument a login item: writes the XDG autostart entry
# <autostart>/<name>.desktop that starts the bundle's executable, replacing the application's
# own entry there. Another program's entry of that file name stays: ours then takes the first
# free name of <name>-2.desktop, <name>-3.desktop ...
# A name that starts with "." would make a hidden file, which the other two scripts pass over:
# its leading dots become "_" in the file's name (the entry's Name keeps them).
set -eu
fail() {
    printf '%s\n' "$*" >&2
    exit 1
}
# A path that cannot be a login item is refused without an error: nothing is written, so the
# program finds no login item afterwards and tells the user that it could not be added.
refuse() {
    printf 'not added: %s\n' "$*" >&2
    exit 0
}
[ "$#" -eq 1 ] || fail "usage: $0 BUNDLE_PATH"
# Byte-wise matching: paths need not be valid text in the user's locale.
LC_ALL=C
export LC_ALL

bundle=$1
# An entry's line cannot hold a control character, and a relative path would start nothing.
case $bundle in
    '') refuse "the bundle path is empty" ;;
    *[[:cntrl:]]*) refuse "the bundle path holds a line break or other control character" ;;
    /*) ;;
    *) refuse "the bundle path is not absolute: $bundle" ;;
esac
while :; do
    case $bundle in
        */) bundle=${bundle%/} ;;
        *) break ;;
    esac
done
# The application's name is the bundle folder's without its first ".app", as the program
# names itself; the entry carries it, so that removal by that name finds the entry.
folder=${bundle##*/}
case $folder in
    *.app*) name=${folder%%.app*}${folder#*.app} ;;
    *) name=$folder ;;
esac
[ -n "$name" ] || refuse "the bundle path names no application: $1"

# The executable is named after the bundle; failing that, the only one there is.
macos=$bundle/Contents/MacOS
program=$macos/$name
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    program=
    for candidate in "$macos"/*; do
        [ -f "$candidate" ] || continue
        [ -x "$candidate" ] || continue
        [ -z "$program" ] || refuse "more than one executable and none named $name in $macos"
        program=$candidate
    done
    [ -n "$program" ] || refuse "no executable in $macos"
    case $program in
        *[[:cntrl:]]*) refuse "the executable's name holds a control character: $program" ;;
    esac
fi

# Name: the string escapes, with \s for a space at either end, which readers trim.
name_value=$(printf '%s' "$name" | sed -e 's/\\/\\\\/g' -e 's/^ /\\s/' -e 's/ $/\\s/')
# Exec: the path as one quoted argument, where " ` $ \ take a backslash and % is doubled;
# then the string escapes double every backslash again. Nothing in the path can end the
# quotes, so the login starts this one program and passes it nothing.
exec_value=$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')

case ${XDG_CONFIG_HOME:-} in
    /*) dir=$XDG_CONFIG_HOME/autostart ;;
    *) dir=${HOME:?HOME is not set}/.config/autostart ;;
esac
file=$name
lead=
while :; do
    case $file in
        .*) file=${file#.} lead=${lead}_ ;;
        *) break ;;
    esac
done
base=$lead$file
mkdir -p -- "$dir"

# Whether the entry at the path is the application's own, read as the removal reads it; the
# name goes in through the environment, as there.
reader=$(cat -- "$(dirname -- "$0")/DesktopEntryReader.awk")
# shellcheck disable=SC2016 # awk's own $ fields
matcher='
END { exit !ours(ENVIRON["NAME"]) }'
ours() {
    [ -f "$1" ] && NAME=$name awk "$reader$matcher" "$1" 2>/dev/null
}
file=$base.desktop
number=1
while { [ -e "$dir/$file" ] || [ -L "$dir/$file" ]; } && ! ours "$dir/$file"; do
    number=$((number + 1))
    file=$base-$number.desktop
done

# Written beside the entry and renamed over it, so no half-written entry is ever seen; the
# temporary name does not end in .desktop, so it never counts as an entry itself.
tmp=$(mktemp -- "$dir/.login-item.XXXXXX")
trap 'rm -f -- "$tmp"' EXIT
trap 'exit 1' HUP INT TERM
printf '[Desktop Entry]\nType=Application\nName=%s\nExec="%s"\nTerminal=false\n' \
    "$name_value" "$exec_value" >"$tmp"
chmod 644 -- "$tmp"
mv -fT -- "$tmp" "$dir/$file"
