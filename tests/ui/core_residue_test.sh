#!/usr/bin/env bash
# The real program on an X display, as a user drives it: a password typed, a
# message of 700 KB pasted through the clipboard, Encrypt, Decrypt, then
# every box emptied. A core taken by gcore before the clearing must hold the
# message, the password and the key (the check's own proof that it sees
# them), and one taken after it none of them, in UTF-8 or UTF-16.
#
# The program wipes everything it owns, but glibc hands the memory that Qt
# and the libraries free back to the heap as it was. So the check runs with
# glibc filling each block as it is freed (its documented perturb setting,
# with the per-thread cache off, whose blocks it would not fill): what the
# core still holds then is held by live storage. A second run, with glibc as
# it is, gives the counts of what stays in that freed memory, for the
# security notes; it is not judged.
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

keys() { xdotool key --clearmodifiers --delay 30 "$@"; }

# Counts of the marks in a core: message, password and key, UTF-8 and UTF-16,
# in the process's memory and in its threads' registers (the core's notes).
# Two live copies of the message are out of every program's reach and
# counted apart:
# - libxcb's receive buffer, a 4 KB array inside its connection, keeps the
#   last piece of a clipboard transfer, in UTF-8, until the next read
#   overwrites it: all of the message's UTF-8 copies in memory within one
#   stretch of less than 4 KB;
# - the vector registers of Qt's own threads, which the window's code never
#   runs on: the X event thread (QXcbEventQueue), which read that piece, and
#   the threads of Qt's pool ("Thread (pooled)") keep the last bytes they
#   copied, UTF-8 or UTF-16, until that thread's next large copy: Debian 13's
#   C library copies through the upper AVX-512 registers, which little other
#   code touches.
count() {
  rm -f "$work/core".*
  gcore -o "$work/core" "$pid" > /dev/null 2>&1
  python3 - "$work"/core.* "$phrase" "$password" "$key_hex" "$pid" <<'PY'
import struct, sys
core = open(sys.argv[1], 'rb').read()
phrase, password, key_hex = sys.argv[2:5]
window_thread = int(sys.argv[5])

# The core's memory (its PT_LOAD segments) and its notes (PT_NOTE: each
# thread's NT_PRSTATUS, then that thread's register sets), each note with
# the thread it follows.
memory, notes = [], []
phoff, = struct.unpack_from('<Q', core, 0x20)
phentsize, phnum = struct.unpack_from('<HH', core, 0x36)
for i in range(phnum):
    kind, _, offset, _, _, size = struct.unpack_from('<IIQQQQ', core, phoff + i * phentsize)
    if kind == 1:
        memory.append(core[offset:offset + size])
    elif kind == 4:
        at, thread = offset, None
        while at < offset + size:
            namesz, descsz, note = struct.unpack_from('<III', core, at)
            desc = at + 12 + (namesz + 3 & ~3)
            if note == 1:
                thread, = struct.unpack_from('<i', core, desc + 32)
            notes.append((thread, note, core[desc:desc + descsz]))
            at = desc + (descsz + 3 & ~3)

def find(needle, pieces):
    found = []
    for base, piece in pieces:
        at = piece.find(needle)
        while at >= 0:
            found.append(base + at)
            at = piece.find(needle, at + 1)
    return found

# Each piece at a base of its own, so that no stretch spans two of them.
in_memory = [(i << 40, piece) for i, piece in enumerate(memory)]
in_notes = [(0, piece) for _, _, piece in notes]
def everywhere(needle):
    return len(find(needle, in_memory)) + len(find(needle, in_notes))

utf8 = phrase.encode()
buffer = find(utf8, in_memory)
message = len(buffer)
if buffer and buffer[-1] - buffer[0] < 4096:
    print(f"apart: message in one stretch of {buffer[-1] - buffer[0] + len(phrase)} bytes "
          f"(libxcb's receive buffer): {len(buffer)} UTF-8")
    message = 0
NT_X86_XSTATE = 0x202
qt_registers = [(0, piece) for thread, note, piece in notes
                if thread != window_thread and note == NT_X86_XSTATE]
utf16 = phrase.encode('utf-16-le')
held8, held16 = len(find(utf8, qt_registers)), len(find(utf16, qt_registers))
if held8 or held16:
    print(f"apart: message in the vector registers of Qt's own threads: {held8} UTF-8, {held16} UTF-16")
message += len(find(utf8, in_notes)) - held8
print(f"message: {message} UTF-8, {everywhere(utf16) - held16} UTF-16")
for name, text in {'password': password, 'key in hexadecimal': key_hex}.items():
    print(f"{name}: {everywhere(text.encode())} UTF-8, {everywhere(text.encode('utf-16-le'))} UTF-16")
print(f"key: {everywhere(bytes.fromhex(key_hex))} bytes")
PY
}

# One run of the program, under the environment given as arguments (env's
# NAME=VALUE), to the core after clearing, whose counts go to $work/after.
session() {
  env "$@" "$program" & pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Tessarine Vantrel')
  xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"

  # The focus starts in the message box; the password box comes next.
  xclip -selection clipboard -i < "$work/message"
  keys ctrl+v Tab
  xdotool type --delay 20 "$password"
  keys alt+e alt+d
  sleep 2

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
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  pid=
}

echo "== with glibc filling what is freed"
session GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.perturb=165
if grep -v "^apart: " "$work/after" | grep -vq ": 0 UTF-8, 0 UTF-16$\|: 0 bytes$"; then
  echo "FAIL: a secret outlived its box"
  exit 1
fi
echo "== with glibc as it is: what stays in memory that Qt and the libraries freed"
session
echo "PASS"
