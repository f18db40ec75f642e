#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and uses it as an application outside the tree
# would: builds the small application once through find_package and once through pkg-config, runs
# both, checks that no installed file names the build or source tree, and compiles every installed
# header alone.
#   check-install.sh <build-dir> <source-dir>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# Installed package files must not point back into the trees they were built from.
for file in "$prefix"/lib/cmake/Footlight/*.cmake "$prefix"/lib/pkgconfig/*.pc; do
  if grep -q -e "$build" -e "$source" "$file"; then
    fail "$file names the build or source tree"
  fi
done
# Move the prefix: a relocated install must work as well as the first.
mv "$prefix" "$work/moved"
prefix=$work/moved

# The application through the CMake package, from a copy, with nothing of the source tree on its paths.
cp -r "$source/tests/Install/app" "$work/app"
cmake -G Ninja -S "$work/app" -B "$work/app-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/app-cmake" >/dev/null
if grep -q "$source" "$work/app-cmake/compile_commands.json"; then
  fail "the application's compile line reaches into the source tree"
fi

# The same application through pkg-config.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
mapfile -t flags < <(pkg-config --cflags --libs footlight footlight-allocoperators | tr ' ' '\n' | sed '/^$/d')
g++ -std=c++17 -O1 "$work/app/hello.cpp" "${flags[@]}" -o "$work/hello-pc"

# The dialog file is the one the application writes.
"$work/app-cmake/hello" --write-dialog "$work/written.xml"
cmp -s "$work/written.xml" "$work/app/hello.xml" ||
  fail "tests/Install/app/hello.xml differs from what 'hello --write-dialog' writes"

for app in "$work/app-cmake/hello" "$work/hello-pc"; do
  out=$(cd "$work" && "$app" "$work/app/hello.xml") || fail "$app failed: $out"
  [ "$out" = "Hello, outside!" ] || fail "$app answered '$out'"
done

# Every installed header compiles alone (with the flags of all the framework's pkg-config files).
mapfile -t cflags < <(pkg-config --cflags footlight footlight-imagedecoder footlight-sound-alsa \
  footlight-customextension | tr ' ' '\n' | sed '/^$/d')
find "$prefix/include/Footlight" -name '*.h' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c 'h=$1; shift
    out=$(printf "#include \"%s\"\n" "$h" | g++ -std=c++17 -fsyntax-only -Wall -Wextra "$@" -x c++ - 2>&1) ||
    { printf "%s\n" "$out"; echo "check-install: $h does not compile alone" >&2; exit 255; }' _ {} "${cflags[@]}"
echo "check-install: installed, both builds ran, $(find "$prefix/include/Footlight" -name '*.h' | wc -l) headers compile alone"
