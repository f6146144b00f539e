#!/usr/bin/env bash
# Messages cross between this program's engine and the stock openssl command
# line, both ways, for every key derivation, with the very commands the README
# shows (scripts/openssl-message).
#
#   interop_test.sh MESSAGE_TOOL OPENSSL_MESSAGE_SCRIPT README
set -euo pipefail
tool=$1 script=$2 readme=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The README's recipe is the tested script, character for character.
awk '/^## / { section = /^## Reading a message without this program$/ }
     section && /^```sh$/ { getline; inside = /^#!/ }
     inside && /^```$/ { exit }
     inside' "$readme" > "$work/readme-recipe"
diff -u "$script" "$work/readme-recipe" > "$work/recipe.diff" ||
  fail "README's recipe differs from $script:$(printf '\n'; cat "$work/recipe.diff")"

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
  'pw'
  'pässwörd🔑'
  ''
  'sixteen byte key'
)

for method in Simple PBKDF1 PBKDF2; do
  for i in "${!messages[@]}"; do
    printf %s "${messages[$i]}" > "$work/text"
    password=${passwords[$i]}
    case="$method, message $((i + 1))"

    # This program encrypts, openssl decrypts.
    "$tool" encrypt "$method" "$password" < "$work/text" > "$work/ours"
    if "$script" decrypt "$method" "$password" < "$work/ours" > "$work/back"; then
      cmp -s "$work/text" "$work/back" || fail "$case: openssl read another text from this program's message"
    else
      fail "$case: openssl could not decrypt this program's message"
    fi

    # openssl encrypts, this program decrypts, the message also wrapped at 76.
    "$script" encrypt "$method" "$password" < "$work/text" > "$work/theirs"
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

if [ $failures -gt 0 ]; then echo "$failures interoperability check(s) failed" >&2; exit 1; fi
echo "interoperability: all messages crossed both ways"
