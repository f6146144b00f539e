#!/usr/bin/env bash
# The translations in the tree are those of the code as it stands: lupdate,
# run over the program's sources, finds in each .ts file every text the
# code marks for translation, and none that the code no longer has, and
# each of them translated. A text added to the code without its translation
# fails here, as lupdate sees the code, not only as the window shows it.
#
#   translations_current_test.sh LUPDATE SOURCE_DIR
set -uo pipefail
lupdate=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for ts in "$source"/translations/vantrel_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  (cd "$source" && "$lupdate" -I . -locations none -no-obsolete ui -ts "$work/$name") > "$work/lupdate.log" 2>&1 ||
    fail "lupdate failed on $name: $(cat "$work/lupdate.log")"
  grep -q ' (0 new and ' "$work/lupdate.log" || fail "$name lacks texts of the code: $(grep Found "$work/lupdate.log")"
  ! grep -q 'obsolete entries' "$work/lupdate.log" || fail "$name has texts the code no longer has: $(grep obsolete "$work/lupdate.log")"
  ! grep -q 'type="unfinished"' "$work/$name" ||
    fail "$name leaves texts untranslated: $(grep -B1 'type="unfinished"' "$work/$name" | grep -o '<source>.*</source>')"
done
exit $((failures > 0))
