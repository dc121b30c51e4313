# Sourced by the window tests that record. recorded_frames FILM WxH: prints
# how many frames the animated WebP FILM holds when every one is WxH;
# otherwise prints the sizes it found and fails.
recorded_frames() {
    local frames
    frames="$(identify -format '%W %H\n' "$1" | sort | uniq -c)"
    if [ "$(echo "$frames" | awk '{print $2 "x" $3}')" != "$2" ]; then
        echo "frames of other sizes than $2: $frames"
        return 1
    fi
    echo "$frames" | awk '{print $1}'
}
