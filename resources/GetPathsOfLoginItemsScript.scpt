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

# Only keys of [Desktop Entry] count; the first of a repeated key wins. Localised keys
# (Exec[de]) fail the key pattern. Hidden=true means the user switched the entry off.
# Lines longer than 64 KiB are skipped: no entry that the program writes comes near that, and
# the work stays in proportion to the file.
# shellcheck disable=SC2016 # awk's own $ fields
parser='
# The pieces 1..n joined in pairs, round after round: each character is copied about log2(n)
# times, where appending one at a time to a growing text would copy it n times.
function join(parts, n,    i, m) {
    while (n > 1) {
        m = 0
        for (i = 1; i < n; i += 2) parts[++m] = parts[i] parts[i + 1]
        if (i == n) parts[++m] = parts[n]
        n = m
    }
    return n ? parts[1] : ""
}
function unescape(s,    out, n, c, i, len) {
    len = length(s)
    for (i = 1; i <= len; i++) {
        c = substr(s, i, 1)
        if (c == "\\" && i < len) {
            c = substr(s, ++i, 1)
            if (c == "s") c = " "
            else if (c == "n") c = "\n"
            else if (c == "t") c = "\t"
            else if (c == "r") c = "\r"
            else if (c != "\\") c = "\\" c
        }
        out[++n] = c
    }
    return join(out, n)
}
# The first argument of a command line: quotes removed, \" \` \$ \\ inside them and
# any \x outside them stand for the character, and %% for %.
function program(s,    out, n, c, i, len, quoted, started) {
    len = length(s)
    for (i = 1; i <= len; i++) {
        c = substr(s, i, 1)
        if (c == "\"") { quoted = !quoted; started = 1; continue }
        if (!quoted && (c == " " || c == "\t")) { if (started) break; continue }
        if (c == "\\" && i < len && (!quoted || index("\"`$\\", substr(s, i + 1, 1))))
            c = substr(s, ++i, 1)
        out[++n] = c
        started = 1
    }
    s = join(out, n)
    gsub(/%%/, "%", s)
    return s
}
length($0) > 65536 { next }
/^\[/ { group = $0; next }
group == "[Desktop Entry]" && /^[A-Za-z0-9-]+ *=/ {
    key = $0; sub(/ *=.*/, "", key)
    value = $0; sub(/^[^=]*= */, "", value)
    if (!(key in values)) values[key] = value
}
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
    awk "$parser" "$entry"
done
