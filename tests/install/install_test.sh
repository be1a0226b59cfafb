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

for f in bin/akari bin/akari-import bin/akari-export bin/akari-check bin/akari-generate \
         bin/akari-hint share/man/man1/akari.1 share/man/man1/akari-import.1 \
         share/man/man1/akari-export.1 share/man/man1/akari-check.1 \
         share/man/man1/akari-generate.1 share/man/man1/akari-hint.1; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

out=$("$prefix/bin/akari" "$source/examples/tiny-3x3.txt" | iconv -f CP932 -t UTF-8)
case $out in
  *"│○４○│"*) ;;
  *) echo "installed akari did not solve the example:"; echo "$out"; exit 1 ;;
esac

# The README's way from a shared URL to a solved grid: the URL shown there
# is the classic example.
url='https://puzz.link/p?lightup/10/10/h6.h.h.j7.l.j6eb.h.h.g.h116..k6.he.i.jah.m.i.h.gc'
"$prefix/bin/akari-import" "$url" > "$prefix/p.txt"
if [ "$(tr -s ' \n' '  ' < "$prefix/p.txt")" != "$(tr -s ' \n' '  ' < "$source/examples/classic-10x10.txt")" ]; then
  echo "the README's URL is not the classic example"; exit 1
fi
"$prefix/bin/akari" "$prefix/p.txt" | iconv -f CP932 -t UTF-8 | grep -A1 '^解答後:$' | grep -q '^┌' || {
  echo "installed akari did not solve the imported puzzle"; exit 1; }

# And back: the exporter writes the same URL for the example.
[ "$("$prefix/bin/akari-export" "$source/examples/classic-10x10.txt")" = "$url" ] || {
  echo "installed akari-export did not write the README's URL"; exit 1; }
# The README's picture of the solution, which lines up on every terminal.
"$prefix/bin/akari-export" --format text --solution "$source/examples/classic-10x10.txt" |
  grep -qx ' 1 | \* \. 1 \* # \* \. # \. \* |' || {
  echo "installed akari-export did not draw the README's picture"; exit 1; }

# A generated puzzle, checked unique; the imported classic example too.
"$prefix/bin/akari-generate" --size 8x8 --seed 1 > "$prefix/g.txt" || { echo "installed akari-generate failed"; exit 1; }
"$prefix/bin/akari-check" "$prefix/g.txt" | grep -qx 'Solutions: exactly one' || {
  echo "installed akari-check does not find the generated puzzle unique"; exit 1; }
"$prefix/bin/akari-import" "$url" | "$prefix/bin/akari-check" --json - | grep -q '"solutions":1,' || {
  echo "installed akari-check does not find the imported puzzle unique"; exit 1; }

# A hint on the imported classic example: nothing marked yet.
"$prefix/bin/akari-import" "$url" | "$prefix/bin/akari-hint" --json - | grep -q '^{"status":"in progress",' || {
  echo "installed akari-hint gives no hint on the imported puzzle"; exit 1; }

# Each tool names the version of the build, which its manual page names too.
for tool in akari-import akari-export akari-check akari-generate akari-hint; do
  version=$("$prefix/bin/$tool" --version)
  case $version in
    "$tool "[0-9]*.[0-9]*.[0-9]*) ;;
    *) echo "installed $tool --version printed '$version'"; exit 1 ;;
  esac
  grep -q "^\.TH .* \"akari ${version#* }\"" "$prefix/share/man/man1/$tool.1" || {
    echo "man page $tool.1 does not name version ${version#* }"; exit 1; }
done

# A program of its own built against the installed library alone.
for f in include/akari/puzzle.h include/akari/notation.h include/akari/solve.h \
         include/akari/analyse.h include/akari/generate.h include/akari/hint.h \
         include/akari/version.h \
         lib/cmake/akari/akariConfig.cmake; do
  [ -e "$prefix/$f" ] || [ -e "$prefix/$(echo "$f" | sed 's|^lib/|lib64/|')" ] ||
    { echo "not installed: $f"; exit 1; }
done
# With the build's own compiler and flags: a sanitizer build's libraries need
# the sanitizer's runtime in the program too.
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cmake -S "$source/examples/library" -B "$prefix/example" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$(setting CMAKE_CXX_COMPILER)" \
  -DCMAKE_CXX_FLAGS="$(setting CMAKE_CXX_FLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(setting CMAKE_EXE_LINKER_FLAGS)" >"$prefix/example.log" 2>&1 &&
  cmake --build "$prefix/example" >>"$prefix/example.log" 2>&1 ||
  { echo "the library example did not build against the installed package:"; cat "$prefix/example.log"; exit 1; }
example=$("$prefix/example/solve_any" "$url")
case $example in
  *"1 solution(s), level"*"first step: "*"*.1*#*.#.*"*) ;;
  *) echo "the library example did not solve the README's URL:"; echo "$example"; exit 1 ;;
esac

for page in akari akari-import akari-export akari-check akari-generate akari-hint; do
  text=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1" 2>&1)
  case $text in
    *NAME*SYNOPSIS*"EXIT STATUS"*) ;;
    *) echo "man page $page did not render:"; echo "$text"; exit 1 ;;
  esac
done
echo "install ok"
