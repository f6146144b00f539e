#!/usr/bin/env bash
# The caveats a user reads are the same wherever they are read: each note of
# doc/security.md, led by its bold words, also leads a note of the README's
# Security in brief and a paragraph of the manual page's SECURITY section, in
# the same order. And the README's Reporting a problem and the manual page's
# BUGS section give the same address for reports, the package's maintainer's.
#
#   doc_caveats_test.sh SOURCE_DIR
set -uo pipefail
source=$1
readme=$source/README.md security=$source/doc/security.md man=$source/doc/vantrel.1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# section FILE START END: the lines from START's line up to END's.
section() { sed -n "/$2/,/$3/p" "$1"; }
# The bold lead of each note of a Markdown list, without what follows it.
bold_leads() { sed -n 's/^- \*\*\([^*]*\)\*\*.*/\1/p'; }

notes=$(bold_leads < "$security")
readme_notes=$(section "$readme" '^## Security in brief' '^## [^S]' | bold_leads)
man_notes=$(section "$man" '^\.SH SECURITY' '^\.SH [^S]' | sed -n '/^\.TP/{n;s/^\.B //p}')
[ -n "$notes" ] || fail "doc/security.md has no notes"
[ "$notes" = "$readme_notes" ] ||
  fail "the README's Security in brief is not doc/security.md's notes:$(diff <(echo "$notes") <(echo "$readme_notes"))"
[ "$notes" = "$man_notes" ] ||
  fail "the manual page's SECURITY notes are not doc/security.md's:$(diff <(echo "$notes") <(echo "$man_notes"))"

address=$(sed -n 's/^Maintainer: .*<\(.*\)>$/\1/p' "$source/debian/control")
[ -n "$address" ] || fail "debian/control names no maintainer's address"
section "$readme" '^## Reporting a problem' '^## [^R]' | grep -qF "$address" ||
  fail "the README's Reporting a problem does not give $address"
section "$man" '^\.SH BUGS' '^\.SH [^B]' | grep -qxF ".MT $address" ||
  fail "the manual page's BUGS section does not give $address"

exit $((failures > 0))
