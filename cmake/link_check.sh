#!/usr/bin/env bash
# A layer's link check over the symbols:
#
#   link_check.sh [--declared-in DIR]... ARCHIVE... -- FORBIDDEN_ARCHIVE...
#
# Fails, naming each, when the archives before "--" call or read a symbol
# that they do not define themselves and that one of the archives after it
# defines: a library that links only the layers below it uses nothing of
# the libraries above it or beside it. Symbols defined weakly (inline
# functions and templates, which every user carries) are no one's.
#
# With --declared-in, what the headers directly in DIR declare may be taken
# from the forbidden archives all the same: a function (a name followed by
# "(" outside comments) or a variable (a name of an "extern" line). So a
# game library takes from another game library only what the services
# (game/services) declare, and a hand-written declaration of anything else
# fails the check. Names are compared without their namespaces, classes and
# parameters.
set -euo pipefail
checked=()
forbidden=()
declared_dirs=()
past=0
while [ $# -gt 0 ]; do
  arg=$1
  shift
  if [ "$past" -eq 0 ] && [ "$arg" = "--declared-in" ]; then
    [ $# -gt 0 ] || { echo "link_check.sh: --declared-in needs a folder" >&2; exit 2; }
    [ -d "$1" ] || { echo "link_check.sh: no folder $1" >&2; exit 2; }
    declared_dirs+=("$1")
    shift
  elif [ "$arg" = "--" ]; then
    past=1
  elif [ "$past" -eq 0 ]; then
    checked+=("$arg")
  else
    forbidden+=("$arg")
  fi
done
if [ "${#checked[@]}" -eq 0 ] || [ "${#forbidden[@]}" -eq 0 ]; then
  echo "usage: link_check.sh [--declared-in DIR]... ARCHIVE... -- FORBIDDEN_ARCHIVE..." >&2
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
comm -23 "$tmp/used" "$tmp/own" | comm -12 - "$tmp/forbidden" >"$tmp/taken"
if [ "${#declared_dirs[@]}" -gt 0 ]; then
  headers=()
  for dir in "${declared_dirs[@]}"; do
    for h in "$dir"/*.h; do
      [ -e "$h" ] && headers+=("$h")
    done
  done
  # The names the headers declare: comments dropped, then each name before
  # a "(" and every name of an "extern" line.
  if [ "${#headers[@]}" -gt 0 ]; then
    cat "${headers[@]}" |
      sed -e 's://.*$::' | awk '
        { line = $0
          while (in_comment || index(line, "/*")) {
            if (in_comment) {
              end = index(line, "*/")
              if (!end) { line = ""; break }
              line = substr(line, end + 2); in_comment = 0
            } else {
              start = index(line, "/*")
              rest = substr(line, start + 2)
              end = index(rest, "*/")
              if (end) { line = substr(line, 1, start - 1) " " substr(rest, end + 2) }
              else { line = substr(line, 1, start - 1); in_comment = 1 }
            }
          }
          if (line ~ /^[ \t]*extern[ \t]/) {
            n = split(line, words, /[^A-Za-z0-9_]+/)
            for (i = 1; i <= n; i++) if (words[i] ~ /^[A-Za-z_]/) print words[i]
          }
          while (match(line, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
            name = substr(line, RSTART, RLENGTH)
            sub(/[ \t]*\($/, "", name)
            print name
            line = substr(line, RSTART + RLENGTH)
          }
        }'
  fi | sort -u >"$tmp/declared"
  # Each symbol taken with its bare name: the demangled name without its
  # parameters, namespaces and classes.
  c++filt <"$tmp/taken" | sed -e 's/(.*$//' -e 's/^.*:://' -e 's/^.* //' >"$tmp/bare"
  paste "$tmp/taken" "$tmp/bare" | awk -F'\t' 'NR == FNR { declared[$1] = 1; next }
    !($2 in declared) { print $1 }' "$tmp/declared" - >"$tmp/wrong"
else
  cp "$tmp/taken" "$tmp/wrong"
fi
if [ -s "$tmp/wrong" ]; then
  echo "$(basename "${checked[0]}") uses what a library it may not link defines:"
  c++filt <"$tmp/wrong" | sed 's/^/  /'
  [ "${#declared_dirs[@]}" -eq 0 ] || echo "(only what ${declared_dirs[*]} declare may be taken)"
  exit 1
fi
if [ "${#declared_dirs[@]}" -gt 0 ]; then
  echo "$(basename "${checked[0]}") takes of ${forbidden[*]##*/} only what" \
    "${declared_dirs[*]} declare ($(wc -l <"$tmp/taken") symbols)"
else
  echo "$(basename "${checked[0]}") uses nothing of: ${forbidden[*]##*/}"
fi
