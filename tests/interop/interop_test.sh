#!/usr/bin/env bash
# Messages cross between this program's engine and the stock openssl command
# line, both ways, for every key derivation, with the very commands that
# doc/interop.md shows (scripts/openssl-message); and no command that the
# recipe runs is ever given the password on its command line.
#
#   interop_test.sh MESSAGE_TOOL OPENSSL_MESSAGE_SCRIPT INTEROP_DOC
set -euo pipefail
tool=$1 script=$2 doc=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The document's recipe is the tested script, character for character: the
# first block of shell in it that starts with #!.
awk '/^```sh$/ { getline; inside = /^#!/ }
     inside && /^```$/ { exit }
     inside' "$doc" > "$work/doc-recipe"
diff -u "$script" "$work/doc-recipe" > "$work/recipe.diff" ||
  fail "the recipe in $doc differs from $script:$(printf '\n'; cat "$work/recipe.diff")"

# Every command the recipe runs is found first in a folder of shims, each of
# which writes its arguments to one log, one a line, and runs the real one.
mkdir "$work/shims"
for command in openssl python3 od tr head tail cat mktemp rm; do
  real=$(command -v "$command")
  printf '#!/bin/sh\nprintf "%%s\\n" %s "$@" >> "%s"\nexec "%s" "$@"\n' \
    "$command" "$work/arguments.log" "$real" > "$work/shims/$command"
  chmod +x "$work/shims/$command"
done
recipe() { PATH="$work/shims:$PATH" "$script" "$@"; }

# Message and password pairs: ASCII, multi-line with CR LF, non-ASCII UTF-8,
# empty, and exactly one block with a 16-byte password.
messages=(
  'Attack at dawn.'
  $'Dear Bob,\r\nthe key is under the mat.\r\n\r\nAlice\r\n'
  'Grüße aus Köln — 5 € · 日本語 · 🔐'
  ''
  '0123456789abcdef'
)
passwords=(
  'correct horse battery staple'
  'p w'
  'pässwörd🔑'
  ''
  'sixteen byte key'
)

for method in Simple PBKDF1 PBKDF2; do
  for i in "${!messages[@]}"; do
    printf %s "${messages[$i]}" > "$work/text"
    password=${passwords[$i]}
    printf '%s\n' "$password" > "$work/password"
    case="$method, message $((i + 1))"

    # This program encrypts, openssl decrypts.
    "$tool" encrypt "$method" "$password" < "$work/text" > "$work/ours"
    if recipe decrypt "$method" --password-file "$work/password" < "$work/ours" > "$work/back"; then
      cmp -s "$work/text" "$work/back" || fail "$case: openssl read another text from this program's message"
    else
      fail "$case: openssl could not decrypt this program's message"
    fi

    # openssl encrypts, this program decrypts, the message also wrapped at 76.
    # The password file is read through a descriptor here, as a shell script would pass it.
    recipe encrypt "$method" --password-file /dev/fd/3 3< "$work/password" < "$work/text" > "$work/theirs"
    for form in one-line wrapped; do
      if [ $form = wrapped ]; then fold -w 76 "$work/theirs" > "$work/input"; else cp "$work/theirs" "$work/input"; fi
      if "$tool" decrypt "$method" "$password" < "$work/input" > "$work/back"; then
        cmp -s "$work/text" "$work/back" || fail "$case: this program read another text from openssl's $form message"
      else
        fail "$case: this program could not decrypt openssl's $form message"
      fi
    done
  done
done

# Passwords are chosen so that no path or hexadecimal digit string can
# contain one by chance (each has a space or a letter beyond f).
grep -qx openssl "$work/arguments.log" && grep -qx python3 "$work/arguments.log" ||
  fail "the shims recorded no run of openssl and python3"
for password in "${passwords[@]}"; do
  [ -z "$password" ] && continue
  if grep -qF -- "$password" "$work/arguments.log"; then
    fail "the password '$password' was on a command line: $(grep -F -- "$password" "$work/arguments.log" | head -1)"
  fi
done

if [ $failures -gt 0 ]; then echo "$failures interoperability check(s) failed" >&2; exit 1; fi
echo "interoperability: all messages crossed both ways"
