#!/usr/bin/env bash
# Sets up, builds, and runs the program or its tests on a Debian machine.
#   ./build.sh run [program arguments]   install what is missing, build, run the program
#   ./build.sh test                      install what is missing, build, run every test:
#                                        the suite, the suite again shuffled and repeated, the
#                                        suite under AddressSanitizer and UndefinedBehaviorSanitizer
#                                        (clang), the fuzz corpus replay and a short run of each
#                                        fuzz target
#   ./build.sh bench [options]           build with the benchmarks and run them (Google Benchmark's
#                                        options, such as --benchmark_filter=Round)
#   ./build.sh fuzz NAME [SECONDS]       build the fuzz targets and fuzz one reader for longer
#
# PARVELLA_BUILD_DIR chooses the build folder (default ./build); the sanitizer build goes beside
# it, in "<build folder>-sanitize". PARVELLA_JOBS limits the jobs of the builds and of the fuzzing
# (default: every core this process may use); the test runs start two more at a time.
# PARVELLA_QUICK=1 leaves out the sanitizer build and the fuzzing (quicker local runs; CI always
# runs everything). PARVELLA_FUZZ_RUNS sets the number of inputs of each target's short run in
# `test` (default 4000). `test` ends with the time each of its phases took.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${PARVELLA_BUILD_DIR:-$here/build}"
sanitize_build="${build}-sanitize"
jobs="$(nproc)"
if [ -n "${PARVELLA_JOBS:-}" ]; then
    if ! [[ "$PARVELLA_JOBS" =~ ^[1-9][0-9]{0,3}$ ]]; then
        echo "build.sh: PARVELLA_JOBS must be a number of jobs (1 or more), not '$PARVELLA_JOBS'" >&2
        exit 2
    fi
    jobs="$PARVELLA_JOBS"
fi
# The test runs start two more at a time: a test that plays the built program waits on it, and on
# the other programs of a network game, part of the time, and the other runs fill the cores
# meanwhile (on two cores the suite took 157 s two at a time and 138 s four at a time). No more
# than two more: twice the cores overloads a larger machine for nothing (sixteen sanitized runs at
# a time on eight cores, where a LAN run once failed for a cause not found).
test_jobs=$((jobs + 2))

# Each phase of a run is timed; the table is printed when the run ends, passed or failed.
phase_names=()
phase_seconds=()
phase_started=0
phase_name=""
phase() {
    phase_end
    phase_name="$1"
    phase_started=$SECONDS
    echo "== $phase_name"
}
phase_end() {
    if [ -n "$phase_name" ]; then
        phase_names+=("$phase_name")
        phase_seconds+=($((SECONDS - phase_started)))
        phase_name=""
    fi
}
phase_table() {
    phase_end
    [ ${#phase_names[@]} -gt 0 ] || return 0
    echo "Phases (seconds, $jobs jobs, $test_jobs test runs at a time):"
    local i
    for i in "${!phase_names[@]}"; do
        printf '  %-28s %6d\n' "${phase_names[$i]}" "${phase_seconds[$i]}"
    done
    printf '  %-28s %6d\n' "whole run" "$SECONDS"
}
# The window needs SDL2 and OpenGL through Mesa (EGL for drawing without a window, the software
# driver where there is no graphics card); the window tests start their own virtual X server.
packages=(cmake ninja-build g++ clang libclang-rt-dev llvm lld pkg-config libgtest-dev libgmock-dev
    libbenchmark-dev libfreetype-dev libpng-dev fonts-liberation
    libsdl2-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
    librsvg2-dev zlib1g-dev espeak-ng libstrophe-dev libsodium-dev prosody prosody-modules
    libegl-dev libgl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0 xvfb xauth)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            {
                echo "build.sh: these packages are missing: ${missing[*]}"
                echo "There is no sudo here to install them; as root (su -), run:"
                echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
                echo "then run ./build.sh again."
            } >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build TESTS [BENCH]: the tests are built for `test`, the benchmarks only where
# they are run. The debug information is the minimal one (functions and line tables: a crash's
# or a failure's stack with file and line), which compiles and links faster than the full one; a
# build folder of your own configured as RelWithDebInfo has the full picture for a debugger.
configure_and_build() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVELLA_TESTS="$1" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DPARVELLA_BENCH="${2:-OFF}"
    cmake --build "$build" --parallel "$jobs"
}

# The clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets. Its
# reports need file and line, not a debugger's full picture, so it carries line tables only; no
# benchmark is built where nothing runs it.
configure_and_build_sanitized() {
    CC=clang CXX=clang++ cmake -S "$here" -B "$sanitize_build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
        -DPARVELLA_TESTS=ON -DPARVELLA_FUZZ=ON -DPARVELLA_BENCH=OFF
    cmake --build "$sanitize_build" --parallel "$jobs"
}

export_sanitizer_options() {
    # The leak checker's tracking of dynamic TLS guesses the C library's block layout from where a
    # block lands; a block that lands on a page boundary's offset is taken for an old layout, and
    # the tracer then reads a wild range and crashes at exit (a test binary that passed fails).
    # Turning the tracking off can only add reports (a block kept only in a library's dynamic TLS
    # would look lost), never hide one; the suite runs leak-clean without it.
    export ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_leaks=1:intercept_tls_get_addr=0"
    # Only what a library keeps inside itself is suppressed (see the file): our leaks made through
    # the desktop's libraries are reported.
    export LSAN_OPTIONS="suppressions=$here/Tests/lsan-suppressions.txt:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # Mesa's software rasteriser draws on threads of its own, which the leak checker's tracer can
    # crash on at exit; under the sanitizers it draws on the test's thread.
    export LP_NUM_THREADS=0
}

# longest_first SUFFIX NAME... -- PATH...: prints the PATHs, first those whose file name (less
# SUFFIX) is one of the NAMEs, in the NAMEs' order, then the others in their own order. The NAMEs
# are the runs that take longest: started first, none of them starts last and runs alone while the
# other cores wait. Only the order depends on the NAMEs: every PATH is printed once.
longest_first() {
    local suffix="$1" names=() name path
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        names+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    for name in "${names[@]}"; do
        for path in "$@"; do
            [ "$(basename "$path" "$suffix")" = "$name" ] && printf '%s\n' "$path"
        done
    done
    for path in "$@"; do
        [[ " ${names[*]} " == *" $(basename "$path" "$suffix") "* ]] || printf '%s\n' "$path"
    done
}

# Runs every test binary once more with its tests in a random order, twice over in one process,
# so that a test that leans on another's leftovers (or on running first) fails.
shuffled_pass() {
    local dir="$1" log failed=0
    log="$(mktemp -d)"
    local binaries=()
    mapfile -t binaries < <(find "$dir/Tests" -maxdepth 1 -type f -name 'test_*' -perm -u+x | sort)
    if [ ${#binaries[@]} -eq 0 ]; then
        echo "shuffled pass: no test binaries in $dir/Tests" >&2
        return 1
    fi
    # The longest binaries start first (the build's Tests/longest-first.txt).
    local longest=() name
    [ -f "$dir/Tests/longest-first.txt" ] && mapfile -t longest <"$dir/Tests/longest-first.txt"
    mapfile -t binaries < <(longest_first "" "${longest[@]}" -- "${binaries[@]}")
    echo "Shuffled pass: ${#binaries[@]} test binaries, --gtest_shuffle --gtest_repeat=2"
    printf '%s\n' "${binaries[@]}" | xargs -P "$test_jobs" -I{} sh -c \
        'cd "$(dirname "$1")" && "$1" --gtest_shuffle --gtest_repeat=2 --gtest_brief=1 >"$2/$(basename "$1").log" 2>&1 || echo "$(basename "$1")" >>"$2/failed"' \
        _ {} "$log"
    if [ -s "$log/failed" ]; then
        while read -r name; do
            echo "---- $name failed in the shuffled pass:" >&2
            tail -n 60 "$log/$name.log" >&2
        done <"$log/failed"
        failed=1
    fi
    rm -rf "$log"
    [ "$failed" -eq 0 ] && echo "Shuffled pass: all ${#binaries[@]} binaries passed"
    return "$failed"
}

fuzz_targets() {
    find "$sanitize_build/Tests/Fuzz" -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort
}

# Runs one fuzz target on a copy of its corpus, so the repository is never written: for SECONDS,
# or, where a number of RUNS is given, for that many inputs (the same work on a quiet or a busy
# machine; SECONDS is then only a far safety net). An input that fails is kept and named, to be
# added to the corpus once the reader is mended.
fuzz_one() {
    local target="$1" seconds="$2" keep="$3" runs="${4:-}"
    local name work status=0 bound=()
    name="$(basename "$target" _fuzz)"
    work="$(mktemp -d "${TMPDIR:-/tmp}/parvella-fuzz-$name-XXXXXX")"
    mkdir -p "$work/corpus" "$work/artifacts"
    bound=(-max_total_time="$seconds")
    [ -n "$runs" ] && bound+=(-runs="$runs")
    "$target" "${bound[@]}" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" "$here/Tests/Fuzz/corpus/$name" \
        >"$work/log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "---- fuzz target $name failed; the failing input is kept in $work/artifacts:" >&2
        ls "$work/artifacts" >&2 || true
        tail -n 80 "$work/log" >&2
        return 1
    fi
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs, $(find "$work/corpus" -type f | wc -l) new inputs"
    if [ "$keep" = keep ]; then
        echo "fuzz $name: new inputs are in $work/corpus"
    else
        rm -rf "$work"
    fi
}

# The targets whose short runs take longest, longest first: they start first, so that none of
# them starts last and runs alone while the other cores wait. Only the order depends on this list:
# every target runs either way.
fuzz_longest_first=(movie seasonplay xmpplobby gameresume registry lanservice)

# The short run of every target: a fixed number of inputs each, so a busy machine does the same
# work (only slower) instead of running out of time before the corpus is even read.
fuzz_all_briefly() {
    local runs="${PARVELLA_FUZZ_RUNS:-4000}" net="${PARVELLA_FUZZ_SECONDS:-600}" failed=0 targets=()
    mapfile -t targets < <(fuzz_targets)
    if [ ${#targets[@]} -eq 0 ]; then
        echo "fuzzing: no fuzz targets in $sanitize_build/Tests/Fuzz" >&2
        return 1
    fi
    mapfile -t targets < <(longest_first _fuzz "${fuzz_longest_first[@]}" -- "${targets[@]}")
    echo "Fuzzing ${#targets[@]} targets for $runs inputs each, $jobs at a time"
    export -f fuzz_one
    export here
    printf '%s\n' "${targets[@]}" |
        xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" "$2" drop "$3"' _ {} "$net" "$runs" || failed=1
    return "$failed"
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
    trap phase_table EXIT
    phase "install"
    install_missing
    phase "build"
    configure_and_build ON
    phase "suite"
    (cd "$build" && ctest --output-on-failure --parallel "$test_jobs")
    phase "shuffled pass"
    shuffled_pass "$build"
    if [ "${PARVELLA_QUICK:-0}" = 1 ] && [ "${CI:-}" != true ]; then
        echo "PARVELLA_QUICK=1: the sanitizer build and the fuzzing are left out"
        exit 0
    fi
    phase "sanitizer build"
    configure_and_build_sanitized
    export_sanitizer_options
    phase "sanitizer suite"
    echo "The suite under AddressSanitizer and UndefinedBehaviorSanitizer:"
    (cd "$sanitize_build" && ctest --output-on-failure --parallel "$test_jobs" -LE fuzz_replay)
    phase "fuzz corpus replay"
    (cd "$sanitize_build" && ctest --output-on-failure --parallel "$test_jobs" --timeout 600 -L fuzz_replay)
    phase "fuzzing"
    fuzz_all_briefly
    ;;
bench)
    install_missing
    configure_and_build ON ON
    exec "$build/Tests/parvella_bench" "$@"
    ;;
fuzz)
    name="${1:-}"
    seconds="${2:-600}"
    if [ -z "$name" ] || [ ! -f "$here/Tests/Fuzz/${name}_fuzz.cpp" ]; then
        echo "usage: $0 fuzz NAME [SECONDS]; NAME is one of:" >&2
        (cd "$here/Tests/Fuzz" && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//' | sed 's/^/    /') >&2
        exit 2
    fi
    install_missing
    configure_and_build_sanitized
    export_sanitizer_options
    fuzz_one "$sanitize_build/Tests/Fuzz/${name}_fuzz" "$seconds" keep
    ;;
*)
    echo "usage: $0 run [arguments] | test | bench [benchmark options] | fuzz NAME [SECONDS]" >&2
    exit 2
    ;;
esac
