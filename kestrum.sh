#!/usr/bin/env bash
# kestrum.sh run   - install what is missing, build, start the program on its delivered data
# kestrum.sh test  - install what is missing, build, run the whole test suite
# With CI=true the build uses AddressSanitizer and UBSan in its own folder.
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build qt6-base-dev libgl-dev libjpeg62-turbo-dev libshp-dev libgtest-dev libbenchmark-dev fonts-liberation zlib1g-dev locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A German Latin-1 locale for the test that number and RTF helpers ignore the desktop's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.iso88591$'; then
  localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1 >/dev/null 2>&1 || true
fi

jobs=$(nproc)
if [ "${CI:-}" = "true" ]; then
  dir=build-ci
  # Qt keeps process-wide caches until exit; leak reports would be about those, not our code.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRUM_SANITIZE=ON -DKESTRUM_BENCH=OFF >/dev/null
else
  dir=build
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j "$jobs" | grep -v '^\[' || true
cmake --build "$dir" -j "$jobs" >/dev/null   # fails loudly if the first pass did

case "${1:-run}" in
  run)
    exec "$dir/bin/kestrum" "${@:2}" ;;
  test)
    cd "$dir" && ctest --output-on-failure -j "$jobs" ;;
  *)
    echo "usage: $0 run|test" >&2; exit 2 ;;
esac
