# Sourced by ./demo (and its test): the settings in effect, as the programs
# read them from the environment and the settings file.
#
# read_settings FOLDER PROGRAM: runs `PROGRAM --settings` in FOLDER, where the
# program runs (one "name = value ; origin" line per setting) and fills SETTING[name] with the
# value and GIVEN[name] when the user gave it (the origin is not "default").
# A bad setting is the program's message and status 2.
declare -A SETTING=() GIVEN=()
read_settings() {
    local text line name rest
    text="$(cd "$1" && "$2" --settings)" || return 2
    SETTING=()
    GIVEN=()
    while IFS= read -r line; do
        name="${line%% *}"
        rest="${line#* = }"
        SETTING[$name]="${rest% ; *}"
        [ "${rest##* ; }" = default ] || GIVEN[$name]=1
    done <<<"$text"
}
