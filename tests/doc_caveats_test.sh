#!/usr/bin/env bash
# The caveats a user of the package reads in `man vantrel` are the README's:
# each of the README's Security notes leads a paragraph of the manual page's
# SECURITY section, in the same order, and its BUGS section gives the
# README's address for reports, which is the package's maintainer's.
#
#   doc_caveats_test.sh SOURCE_DIR
set -uo pipefail
source=$1
readme=$source/README.md man=$source/doc/vantrel.1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# section FILE START END: the lines from START's line up to END's.
section() { sed -n "/$2/,/$3/p" "$1"; }

# The bold lead of each note, without the colon that may follow it.
readme_notes=$(section "$readme" '^## Security notes' '^## [^S]' | sed -n 's/^- \*\*\(.*\)\*\*.*/\1/p')
man_notes=$(section "$man" '^\.SH SECURITY' '^\.SH [^S]' | sed -n '/^\.TP/{n;s/^\.B //p}')
[ -n "$readme_notes" ] || fail "the README has no Security notes"
[ "$readme_notes" = "$man_notes" ] ||
  fail "the manual page's SECURITY notes are not the README's:$(diff <(echo "$readme_notes") <(echo "$man_notes"))"

address=$(sed -n 's/^Maintainer: .*<\(.*\)>$/\1/p' "$source/debian/control")
[ -n "$address" ] || fail "debian/control names no maintainer's address"
section "$readme" '^## Reporting a problem' '^## [^R]' | grep -qF "$address" ||
  fail "the README's Reporting a problem does not give $address"
section "$man" '^\.SH BUGS' '^\.SH [^B]' | grep -qxF ".MT $address" ||
  fail "the manual page's BUGS section does not give $address"

exit $((failures > 0))
