#!/usr/bin/env bash
# The real program on an X display, as a user drives it: a password typed, a
# message of 700 KB pasted through the clipboard, Encrypt, Decrypt, then
# every box emptied. A core taken by gcore before the clearing must hold the
# message, the password and the key (the check's own proof that it sees
# them), and one taken after it none of them, in UTF-8 or UTF-16.
#
#   tests/ui/on_x11.sh tests/ui/core_residue_test.sh PROGRAM
#
# Exits 77 (skipped) without gcore, xdotool or xclip, or without the right
# to read a process that forbids it (root's CAP_SYS_PTRACE).
set -euo pipefail
program=$1
for tool in gcore xdotool xclip python3; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "SKIP: only root may read a process that forbids reading"; exit 77; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

password=pw-CORE-6d1e0b9c4a27f538
# Under Simple the key is the password's first 16 bytes.
key_hex=$(printf %s "${password:0:16}" | od -An -tx1 | tr -d ' \n')
phrase=msg-CORE-a4f2c81e9b07d365-msg
python3 -c "import sys; sys.stdout.write(('$phrase ' * 23 + '\n') * 1000)" > "$work/message"

"$program" & pid=$!
window=$(timeout 30 xdotool search --sync --name '^Tessarine Vantrel')
xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
keys() { xdotool key --clearmodifiers --delay 30 "$@"; }

# The focus starts in the message box; the password box comes next.
xclip -selection clipboard -i < "$work/message"
keys ctrl+v Tab
xdotool type --delay 20 "$password"
keys alt+e alt+d
sleep 2

# Counts of the marks in a core: message, password and key, UTF-8 and UTF-16.
# One live copy is out of every program's reach and counted apart: the X
# connection's receive buffer (libxcb's, a few KB) keeps the UTF-8 of the
# last piece of a clipboard transfer until the next read overwrites it.
count() {
  rm -f "$work/core".*
  gcore -o "$work/core" "$pid" > /dev/null 2>&1
  python3 - "$work"/core.* "$phrase" "$password" "$key_hex" <<'PY'
import sys
core = open(sys.argv[1], 'rb').read()
phrase, password, key_hex = sys.argv[2:5]

def find(needle):
    at, found = core.find(needle), []
    while at >= 0:
        found.append(at)
        at = core.find(needle, at + 1)
    return found

message = find(phrase.encode())
if message and message[-1] - message[0] < 4096:
    print(f"message in one stretch of {message[-1] - message[0] + len(phrase)} bytes (the X receive buffer): "
          f"{len(message)} UTF-8")
    message = []
print(f"message: {len(message)} UTF-8, {len(find(phrase.encode('utf-16-le')))} UTF-16")
for name, text in {'password': password, 'key in hexadecimal': key_hex}.items():
    print(f"{name}: {len(find(text.encode()))} UTF-8, {len(find(text.encode('utf-16-le')))} UTF-16")
print(f"key: {len(find(bytes.fromhex(key_hex)))} bytes")
PY
}

echo "before clearing:"
count | tee "$work/before"
for mark in message password "key in hexadecimal"; do
  if grep -q "^$mark: 0 UTF-8, 0 UTF-16" "$work/before"; then
    echo "FAIL: the $mark is not in the first core: the check would see nothing"
    exit 1
  fi
done

# Every box emptied as a user empties them: the editable ones by hand; the
# key and IV boxes by an Encrypt of nothing under another password; the
# decryption's boxes by a Decrypt of nothing, whose refusal is closed.
keys shift+Tab ctrl+a Delete Tab ctrl+a BackSpace
xdotool type --delay 20 x
keys alt+e Tab ctrl+a Delete alt+d
sleep 1
keys Return
sleep 1
keys shift+Tab shift+Tab ctrl+a BackSpace
sleep 2

echo "after clearing:"
count | tee "$work/after"
if grep -v "X receive buffer" "$work/after" | grep -vq ": 0 UTF-8, 0 UTF-16$\|: 0 bytes$"; then
  echo "FAIL: a secret outlived its box"
  exit 1
fi
echo "PASS"
