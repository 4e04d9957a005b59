# Reads one XDG desktop entry as a launcher does, for the login-item scripts, which put their
# own END rule after it: the keys of [Desktop Entry] go into values[key] (the first of a
# repeated key wins; localised keys such as Exec[de] fail the key pattern), and the functions
# below decode them. Lines longer than 64 KiB are skipped: no entry that the program writes
# comes near that, and the work stays in proportion to the file.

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
# The application name that a bundle folder gives, as the program names itself: the folder
# name without its first ".app".
function application(folder,    at) {
    at = index(folder, ".app")
    return at ? substr(folder, 1, at - 1) substr(folder, at + 4) : folder
}
# Whether the path is an executable in Contents/MacOS of a bundle that gives the name.
function inbundle(path, name,    parts, n) {
    n = split(path, parts, "/")
    return n >= 5 && parts[1] == "" && parts[n] != "" && parts[n - 1] == "MacOS" &&
        parts[n - 2] == "Contents" && parts[n - 3] != "" && application(parts[n - 3]) == name
}
# Whether the entry is one of the application's of that name: its Name is the name and its
# Exec starts the executable of a bundle of that name, wherever the bundle lies.
function ours(name) {
    return ("Name" in values) && unescape(values["Name"]) == name && ("Exec" in values) &&
        inbundle(program(unescape(values["Exec"])), name)
}
length($0) > 65536 { next }
/^\[/ { group = $0; next }
group == "[Desktop Entry]" && /^[A-Za-z0-9-]+ *=/ {
    key = $0; sub(/ *=.*/, "", key)
    value = $0; sub(/^[^=]*= */, "", value)
    if (!(key in values)) values[key] = value
}
