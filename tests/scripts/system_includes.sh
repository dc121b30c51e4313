#!/bin/bash
# The system's code (demobase/, rotview/, programs/) includes nothing of the
# platform but dos.h, and no header by a path that climbs out of its folder
# (which no include path could stop).
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
bad=$(grep -rnE '^\s*#\s*include\s*[<"]' "$root/demobase" "$root/rotview" "$root/programs" \
      | grep -E '[<"](platform/|\.\./)' | grep -vE '[<"]platform/dos\.h[">]')
if [ -n "$bad" ]; then
    echo "the system's code reaches past dos.h:"
    echo "$bad"
    exit 1
fi
echo "demobase, rotview, programs: of the platform, only platform/dos.h"
