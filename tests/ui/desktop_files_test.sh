#!/usr/bin/env bash
# The files that desktops and software centres read: the menu entry and the
# metainfo, as the build writes them, validate and speak every language of
# translations/LINGUAS; they, the icons, the manual page, NEWS and the Debian
# package agree on the one ID and the one version, that of project() in
# CMakeLists.txt.
#
#   desktop_files_test.sh SOURCE_DIR BUILT_UI_DIR APP_ID VERSION
set -uo pipefail
source=$1 built=$2 id=$3 version=$4
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop=$built/$id.desktop metainfo=$built/$id.metainfo.xml
# field FILE SED-EXPRESSION: the first value the expression prints.
field() { sed -n "$2" "$1" | head -n 1; }
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# Strictly, every hint counted. An AppStream older than the developer element
# (Debian 12's) knows the same author as developer_name: the rest is still
# checked strictly, on a copy that names the author that way.
validate() { appstreamcli validate --no-net --strict --pedantic --explain "$1"; }
report=$(validate "$metainfo" 2>&1) || {
  if printf '%s\n' "$report" | grep -q 'unknown-tag developer$'; then
    older=$(mktemp --suffix=.metainfo.xml)
    trap 'rm -f "$older"' EXIT
    sed -e '/<developer id=/,/<\/developer>/{s|.*<name>\(.*\)</name>.*|  <developer_name>\1</developer_name>|p;d}' \
      "$metainfo" > "$older"
    report=$(validate "$older" 2>&1)
  else
    false
  fi
} || { printf '%s\n' "$report" >&2; fail "appstreamcli rejects $metainfo"; }
grep -q '<url type="homepage">https://tessarine\.org/' "$metainfo" || fail "the metainfo has no homepage on tessarine.org"
# Software centres find the window's texts by the domain of its .qm files.
domain=$(field "$metainfo" 's|.*<translation type="qt">\(.*\)</translation>.*|\1|p')
ls "$source"/translations/"${domain:-none}"_*.ts > /dev/null 2>&1 ||
  fail "the metainfo's Qt translation domain '$domain' names no translations/<domain>_<language>.ts"

# Each language's texts, as many as English has, from its .po file; the
# releases' notes stay in English.
about=$(sed '/<releases>/,$d' "$metainfo")
english_texts=$(grep -cE '^ *<(summary|p|li)>' <<< "$about")
for language in $(sed 's/#.*//' "$source/translations/LINGUAS"); do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$language\]=" "$desktop" || fail "the menu entry has no $key[$language]"
  done
  texts=$(grep -cE "^ *<(summary|p|li) xml:lang=\"$language\">" <<< "$about")
  [ "$texts" -eq "$english_texts" ] ||
    fail "the metainfo has $texts texts in $language, not the $english_texts of English"
done

expect() { [ "$2" = "$3" ] || fail "$1 is '$2', not '$3'"; }
expect "the metainfo's ID" "$(field "$metainfo" 's|.*<id>\(.*\)</id>.*|\1|p')" "$id"
expect "the metainfo's launchable" \
  "$(field "$metainfo" 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p')" "$id.desktop"
expect "the newest release in the metainfo" "$(field "$metainfo" 's|.*<release version="\([^"]*\)".*|\1|p')" "$version"
expect "the menu entry's icon" "$(field "$desktop" 's|^Icon=||p')" "$id"
# An unpacked release tarball has no debian/.
if [ -f "$source/debian/changelog" ]; then
  expect "the upstream version in debian/changelog" \
    "$(field "$source/debian/changelog" '1s/^vantrel (\([^)]*\)-[^-)]*).*/\1/p')" "$version"
fi
expect "the newest release in NEWS" "$(field "$source/NEWS" '1s/^Tessarine Vantrel \([^,]*\), .*/\1/p')" "$version"
expect "the date of the newest release in the metainfo" \
  "$(field "$metainfo" 's|.*<release version="[^"]*" date="\([^"]*\)".*|\1|p')" \
  "$(field "$source/NEWS" '1s/^Tessarine Vantrel [^,]*, //p')"
expect "the manual page's version" "$(field "$source/doc/vantrel.1" 's|^\.TH .*"Tessarine Vantrel \([^"]*\)".*|\1|p')" "$version"

# Each icon is as large as its name says.
for png in "$source"/ui/icons/vantrel-*.png; do
  size=${png##*-}
  size=${size%.png}
  expect "the size of $(basename "$png")" \
    "$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")" "${size}x${size}"
done
[ -f "$source/ui/icons/vantrel.svg" ] || fail "no scalable icon"

exit $((failures > 0))
