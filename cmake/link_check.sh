#!/usr/bin/env bash
# A layer's link check over the symbols:
#
#   link_check.sh [--declared-in DIR]... ARCHIVE... -- FORBIDDEN_ARCHIVE...
#                 [--and [--declared-in DIR]... ARCHIVE... -- FORBIDDEN_ARCHIVE...]...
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
#
# "--and" starts another check of the same kind; every check is made and
# each archive's symbols are read once.
set -euo pipefail
usage() {
  echo "usage: link_check.sh [--declared-in DIR]... ARCHIVE... -- FORBIDDEN_ARCHIVE..." \
    "[--and ...]" >&2
  exit 2
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The symbols an archive defines (strongly) and those it uses, read once:
# symbols_of sets $symbols to the stem of the two lists' files.
archives=()
symbols=
symbols_of() {
  local i
  for i in "${!archives[@]}"; do
    if [ "${archives[$i]}" = "$1" ]; then
      symbols=$tmp/archive$i
      return
    fi
  done
  i=${#archives[@]}
  archives+=("$1")
  symbols=$tmp/archive$i
  nm -g "$1" | awk -v defined="$symbols.defined.all" -v used="$symbols.used.all" '
    NF == 3 && $2 !~ /^[uvVwW]$/ { print $3 > defined }
    NF == 2 && $1 == "U" { print $2 > used }'
  sort -u "$symbols.defined.all" >"$symbols.defined" 2>/dev/null || : >"$symbols.defined"
  sort -u "$symbols.used.all" >"$symbols.used" 2>/dev/null || : >"$symbols.used"
}

# The names the headers directly in the folders declare: comments dropped,
# then each name before a "(" and every name of an "extern" line.
declared_names() {
  local dir h headers=()
  for dir in "$@"; do
    for h in "$dir"/*.h; do
      [ -e "$h" ] && headers+=("$h")
    done
  done
  [ "${#headers[@]}" -gt 0 ] || return 0
  sed -e 's://.*$::' "${headers[@]}" | awk '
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
}

# One check: its folders, archives and forbidden archives. Prints what it
# found; false when a symbol is taken that may not be.
check() {
  local -n dirs=$1 checked=$2 forbidden=$3
  local a used=() own=() others=()
  [ "${#checked[@]}" -gt 0 ] && [ "${#forbidden[@]}" -gt 0 ] || usage
  for a in "${checked[@]}"; do
    symbols_of "$a"
    used+=("$symbols.used")
    own+=("$symbols.defined")
  done
  for a in "${forbidden[@]}"; do
    symbols_of "$a"
    others+=("$symbols.defined")
  done
  # What the archives use and do not define, then which of it the forbidden
  # archives define.
  sort -u "${used[@]}" | comm -23 - <(sort -u "${own[@]}") >"$tmp/needed"
  awk 'NR == FNR { needed[$1] = 1; next } $1 in needed { print $1 }' "$tmp/needed" \
    "${others[@]}" | sort -u >"$tmp/taken"
  if [ "${#dirs[@]}" -gt 0 ]; then
    declared_names "${dirs[@]}" | sort -u >"$tmp/declared"
    # Each symbol taken by its bare name: the demangled name without its
    # parameters, namespaces and classes.
    c++filt <"$tmp/taken" | sed -e 's/(.*$//' -e 's/^.*:://' -e 's/^.* //' -e 's/^~//' >"$tmp/bare"
    paste "$tmp/taken" "$tmp/bare" | awk -F'\t' 'NR == FNR { declared[$1] = 1; next }
      !($2 in declared) { print $1 }' "$tmp/declared" - >"$tmp/wrong"
  else
    cp "$tmp/taken" "$tmp/wrong"
  fi
  if [ -s "$tmp/wrong" ]; then
    echo "$(basename "${checked[0]}") uses what a library it may not link defines:"
    c++filt <"$tmp/wrong" | sed 's/^/  /'
    [ "${#dirs[@]}" -eq 0 ] || echo "(only what ${dirs[*]} declare may be taken)"
    return 1
  fi
  if [ "${#dirs[@]}" -gt 0 ]; then
    echo "$(basename "${checked[0]}") takes of ${forbidden[*]##*/} only what" \
      "${dirs[*]} declare ($(wc -l <"$tmp/taken") symbols)"
  else
    echo "$(basename "${checked[0]}") uses nothing of: ${forbidden[*]##*/}"
  fi
}

status=0
declared_dirs=()
checked_archives=()
forbidden_archives=()
past=0
while true; do
  if [ $# -eq 0 ] || [ "$1" = "--and" ]; then
    check declared_dirs checked_archives forbidden_archives || status=1
    [ $# -gt 0 ] || break
    shift
    declared_dirs=()
    checked_archives=()
    forbidden_archives=()
    past=0
    continue
  fi
  arg=$1
  shift
  if [ "$past" -eq 0 ] && [ "$arg" = "--declared-in" ]; then
    [ $# -gt 0 ] || usage
    [ -d "$1" ] || { echo "link_check.sh: no folder $1" >&2; exit 2; }
    declared_dirs+=("$1")
    shift
  elif [ "$arg" = "--" ]; then
    past=1
  elif [ "$past" -eq 0 ]; then
    checked_archives+=("$arg")
  else
    forbidden_archives+=("$arg")
  fi
done
exit "$status"
