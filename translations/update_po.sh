#!/bin/sh
# Brings the .po files of the menu entry and the metainfo up to date with
# their English sources in ui/: every text to translate extracted with
# xgettext, merged into each language's .po with msgmerge (a changed text
# kept, marked fuzzy, beside its former English), and a .po made for a
# language of LINGUAS that has none. The update_translations target runs
# it on translations/; the tests on a copy, to see that nothing changes.
#
#   update_po.sh SOURCE_DIR [PO_DIR]
set -eu
source=$1 po_dir=${2:-$1/translations}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No header, no line numbers: the .po files change only when a text does.
xgettext --language=Desktop -k -kGenericName -kComment -kKeywords --add-comments=Translators: --no-location --omit-header \
  --from-code=UTF-8 -o "$work/desktop.pot" "$source/ui/org.tessarine.vantrel.desktop.in"
xgettext --its="$source/translations/its/metainfo.its" --no-location --omit-header \
  -o "$work/metainfo.pot" "$source/ui/org.tessarine.vantrel.metainfo.xml.in"
msgcat --use-first -o "$work/vantrel.pot" "$work/desktop.pot" "$work/metainfo.pot"

for language in $(sed 's/#.*//' "$po_dir/LINGUAS"); do
  po=$po_dir/$language.po
  if [ ! -s "$po" ]; then
    printf '%s\n' 'msgid ""' 'msgstr ""' "\"Language: $language\\n\"" '"MIME-Version: 1.0\n"' \
      '"Content-Type: text/plain; charset=UTF-8\n"' '"Content-Transfer-Encoding: 8bit\n"' > "$po"
  fi
  msgmerge --quiet --update --backup=none --no-location --previous "$po" "$work/vantrel.pot"
done
