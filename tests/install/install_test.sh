#!/bin/sh
# Installs the build into a scratch prefix and checks that the installed
# programs run and that their manual pages render.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/akari bin/akari-import share/man/man1/akari.1 share/man/man1/akari-import.1; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

out=$("$prefix/bin/akari" "$source/examples/tiny-3x3.txt" | iconv -f CP932 -t UTF-8)
case $out in
  *"│○４○│"*) ;;
  *) echo "installed akari did not solve the example:"; echo "$out"; exit 1 ;;
esac

"$prefix/bin/akari-import" 'https://puzz.link/p?lightup/3/3/j4j' > "$prefix/p.txt"
"$prefix/bin/akari" "$prefix/p.txt" >/dev/null

for page in akari akari-import; do
  text=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1" 2>&1)
  case $text in
    *NAME*SYNOPSIS*"EXIT STATUS"*) ;;
    *) echo "man page $page did not render:"; echo "$text"; exit 1 ;;
  esac
done
echo "install ok"
