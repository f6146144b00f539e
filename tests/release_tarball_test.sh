#!/bin/sh
# The release tarball is the same, byte for byte, when made again from its
# own files unpacked elsewhere: new times, other modes, no
# git; and its SHA-256 file checks. A tree that is not a git checkout (an
# unpacked release, where builds leave their files among the sources) is
# skipped: what a release holds is what git tracks.
#
#   release_tarball_test.sh SOURCE_DIR
set -eu
source=$1
if [ "$(git -C "$source" rev-parse --show-toplevel 2> /dev/null)" != "$(cd "$source" && pwd)" ]; then
  echo "skipped: $source is not a git checkout"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first=$("$source/scripts/make-dist" "$source" "$work/first")
(cd "$work/first" && sha256sum --check --quiet "${first##*/}.sha256") || { echo "FAIL: the SHA-256 file does not match"; exit 1; }
mkdir "$work/unpacked"
tar -xf "$first" -C "$work/unpacked" --touch --no-same-owner
chmod -R g+w "$work/unpacked"
again=$("$source/scripts/make-dist" "$work/unpacked"/* "$work/again")
cmp "$first" "$again" || { echo "FAIL: the tarball made again differs"; exit 1; }
echo "PASS: $(sha256sum < "$first" | cut -c 1-64), $(tar -tf "$first" | wc -l) files, made twice"
