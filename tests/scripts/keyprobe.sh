#!/bin/bash
# The keyboard driver under the headless host: Space and keypad 6 pressed,
# held past the keyboard's repeat delay and released by a key script, as the
# key tables show them; then the restored keyboard types an x through getch.
set -u
probe="$1/bin/keyprobe"
expected="t=54 KS57=0 KE57=0 KS77=0 KE77=0 KBHIT=0
t=219 KS57=1 KE57=1 KS77=0 KE77=0 KBHIT=57
t=494 KS57=1 KE57=0 KS77=1 KE77=1 KBHIT=77
t=879 KS57=1 KE57=0 KS77=1 KE77=0 KBHIT=0
t=1153 KS57=0 KE57=0 KS77=1 KE77=0 KBHIT=0
t=1428 KS57=0 KE57=0 KS77=0 KE77=0 KBHIT=0
getch=x"
actual=$(DEMO_HOST=headless DEMO_TIMEOUT=5000 \
    DEMO_KEYS="100:+space 300:+kp6 1000:-space 1300:-kp6 1600:x" "$probe")
status=$?
if [ "$status" -ne 0 ]; then
    echo "keyprobe ended with status $status; its output:"
    echo "$actual"
    exit 1
fi
if [ "$actual" != "$expected" ]; then
    echo "keyprobe's tables differ from what the key script should give:"
    diff <(echo "$expected") <(echo "$actual")
    exit 1
fi
echo "keyprobe: press, hold and release of Space and keypad 6 as scripted; getch read x"
