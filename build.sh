#!/usr/bin/env bash
# Sets up, builds, and runs the program or its tests on a Debian machine.
#   ./build.sh run [program arguments]   install what is missing, build, run the program
#   ./build.sh test                      install what is missing, build, run every test
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${PARVELLA_BUILD_DIR:-$here/build}"
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev libpng-dev fonts-liberation)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVELLA_TESTS="$1"
    cmake --build "$build" --parallel "$(nproc)"
}

what="${1:-}"
shift || true
case "$what" in
run)
    install_missing
    configure_and_build OFF
    exec "$build/parvella" "$@"
    ;;
test)
    install_missing
    configure_and_build ON
    cd "$build"
    ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    ;;
*)
    echo "usage: $0 run [arguments] | test" >&2
    exit 2
    ;;
esac
