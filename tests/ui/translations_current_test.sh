#!/usr/bin/env bash
# The translations in the tree are those of the code as it stands, each of
# them translated, and exactly as the update_translations target writes them,
# so that a translator's first update changes nothing but what the code did:
#  - lupdate, run over the window's sources as that target runs it, finds in
#    each .ts file every text the code marks for translation, and none that
#    the code no longer has, and leaves the file as it is;
#  - translations/update_po.sh leaves each .po file of the menu entry and the
#    metainfo as it is, and none holds an untranslated or fuzzy text;
#  - French keeps each ':', ';', '?', '!' and guillemet on the line of its
#    word, with a no-break space where it has a space.
# A text added to the code without its translation fails here, as lupdate
# sees the code, not only as the window shows it.
#
#   translations_current_test.sh LUPDATE SOURCE_DIR 'UI_SOURCES'
# UI_SOURCES: the window library's sources, in its order, ';' between them.
set -uo pipefail
lupdate=$1 source=$2
IFS=';' read -r -a sources <<< "$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The project file that Qt's CMake functions give lupdate, for the copies.
json_list() { printf '%s\n' "$@" | sed 's/.*/"&"/' | paste -sd, -; }
ui_files=()
for file in "${sources[@]}"; do
  [ -f "$source/ui/$file" ] && ui_files+=("$source/ui/$file")
done
ts_files=()
for ts in "$source"/translations/vantrel_*.ts; do
  cp "$ts" "$work/"
  ts_files+=("$work/$(basename "$ts")")
done
cat > "$work/project.json" <<JSON
{"projectFile": "$source/ui/CMakeLists.txt", "includePaths": [$(json_list "$source")],
 "sources": [$(json_list "${ui_files[@]}")], "translations": [$(json_list "${ts_files[@]}")]}
JSON
"$lupdate" -project "$work/project.json" -no-obsolete -locations none -source-language en > "$work/lupdate.log" 2>&1 ||
  fail "lupdate failed: $(cat "$work/lupdate.log")"
for ts in "${ts_files[@]}"; do
  name=$(basename "$ts")
  grep -q "Updating '.*$name'" "$work/lupdate.log" || fail "lupdate did not update $name"
  ! grep -q 'type="unfinished"' "$ts" ||
    fail "$name leaves texts untranslated: $(grep -B1 'type="unfinished"' "$ts" | grep -o '<source>.*</source>')"
  diff -u "$source/translations/$name" "$ts" > "$work/diff" ||
    fail "$name is not as update_translations writes it (new or removed texts, or another order):
$(head -n 40 "$work/diff")"
done
grep -E 'Found|obsolete' "$work/lupdate.log"

cp "$source"/translations/LINGUAS "$source"/translations/*.po "$work/"
"$source/translations/update_po.sh" "$source" "$work" || fail "update_po.sh failed"
for po in "$work"/*.po; do
  name=$(basename "$po")
  diff -u "$source/translations/$name" "$po" > "$work/diff" ||
    fail "$name is not as update_po.sh writes it: $(head -n 40 "$work/diff")"
  left=$(msgattrib --untranslated --only-fuzzy --no-wrap "$po"; msgattrib --untranslated --no-wrap "$po")
  [ -z "$left" ] || fail "$name leaves texts untranslated or fuzzy: $(grep '^msgid' <<< "$left")"
done

for file in "$source/translations/vantrel_fr.ts" "$source/translations/fr.po"; do
  loose=$(if [[ $file == *.po ]]; then msgcat --no-wrap "$file" | grep '^msgstr'; else grep '<translation' "$file"; fi |
    grep -E ' [:;?!»]|« ')
  [ -z "$loose" ] || fail "$(basename "$file") has a plain space at a colon, a mark or a guillemet:
$loose"
done
exit $((failures > 0))
