#!/usr/bin/env bash
# A layer's link check over the symbols:
#
#   link_check.sh ARCHIVE... -- FORBIDDEN_ARCHIVE...
#
# Fails, naming each, when the archives before "--" call or read a symbol
# that they do not define themselves and that one of the archives after it
# defines: a library that links only the layers below it uses nothing of
# the libraries above it or beside it. Symbols defined weakly (inline
# functions and templates, which every user carries) are no one's.
set -euo pipefail
checked=()
forbidden=()
past=0
for arg in "$@"; do
  if [ "$arg" = "--" ]; then
    past=1
  elif [ "$past" -eq 0 ]; then
    checked+=("$arg")
  else
    forbidden+=("$arg")
  fi
done
if [ "${#checked[@]}" -eq 0 ] || [ "${#forbidden[@]}" -eq 0 ]; then
  echo "usage: link_check.sh ARCHIVE... -- FORBIDDEN_ARCHIVE..." >&2
  exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
defined() {
  nm -g --defined-only "$@" | awk 'NF == 3 && $2 !~ /^[uvVwW]$/ { print $3 }' | sort -u
}
nm -g --undefined-only "${checked[@]}" | awk '$1 == "U" { print $2 }' | sort -u >"$tmp/used"
defined "${checked[@]}" >"$tmp/own"
defined "${forbidden[@]}" >"$tmp/forbidden"
comm -23 "$tmp/used" "$tmp/own" | comm -12 - "$tmp/forbidden" >"$tmp/wrong"
if [ -s "$tmp/wrong" ]; then
  echo "$(basename "${checked[0]}") uses what a library it may not link defines:"
  c++filt <"$tmp/wrong" | sed 's/^/  /'
  exit 1
fi
echo "$(basename "${checked[0]}") uses nothing of: ${forbidden[*]##*/}"
