#!/usr/bin/env bash
# Benchmark, not a test: how long the window goes without answering in the tests that watch it, against the goal
# of 100 ms. The tests fail only on a freeze (kWindowStallMs in tests/common/TimeBound.h), which a busy machine
# does not reach; the goal is held here, on a machine left to it. Run it after ./build.sh test.
#   bench/windowgaps.sh     uses BUILD_DIR (default build); RUNS rounds (default 5); GOAL_MS (default 100)
# A round runs, each in a process of its own, every test function that holds a gap against the bound
# (WindowAnswered() in tests/), with the environment that ctest gives its suite, on a virtual display where the
# suite needs one. Such a test prints every gap as "window gap N ms at PLACE". This prints, per test row, the
# median and the largest over the rounds of the row's largest gap, and whether the median is within the goal; it
# ends non-zero when a test failed or a median is over the goal.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-5}
GOAL_MS=${GOAL_MS:-100}
[ -d "$BUILD_DIR/tests/bin" ] || { echo "build the tests first (./build.sh test)" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/windowgaps-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# "suite function" for every test function that calls WindowAnswered().
mapfile -t FUNCTIONS < <(awk '/^void [A-Za-z_]+::[A-Za-z_]+\(\) \{/ { f = $2; sub(/\(.*/, "", f); sub(/.*::/, "", f) }
                              /WindowAnswered\(/ { s = FILENAME; sub(/.*\//, "", s); sub(/\.cpp$/, "", s); print s, f }' \
                         tests/*/tst_*.cpp | sort -u)

# Each suite's environment as ctest gives it, one VAR=value a line, in $WORK/<suite>.env.
ctest --test-dir "$BUILD_DIR" --show-only=json-v1 >"$WORK/tests.json"
python3 - "$WORK" <<'PY'
import json, re, sys
work = sys.argv[1]
for test in json.load(open(work + "/tests.json"))["tests"]:
    suite = re.sub(r"_[0-9]+of[0-9]+$", "", test["name"])
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            with open(f"{work}/{suite}.env", "w") as out:
                out.write("".join(v + "\n" for v in prop["value"]))
PY

touch "$WORK/gaps"
for round in $(seq 1 "$RUNS"); do
    echo "round $round of $RUNS..." >&2
    for entry in "${FUNCTIONS[@]}"; do
        read -r suite function <<<"$entry"
        mapfile -t environment <"$WORK/$suite.env"
        command=(env "${environment[@]}" "$BUILD_DIR/tests/bin/$suite" "$function")
        if ! printf '%s\n' "${environment[@]}" | grep -q '^QT_QPA_PLATFORM='; then
            command=(xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "${command[@]}")
        fi
        if ! "${command[@]}" >"$WORK/out" 2>&1; then
            echo "$suite $function failed in round $round:" >&2
            grep -E '^(FAIL!|   Loc)' "$WORK/out" >&2 || tail -5 "$WORK/out" >&2
            touch "$WORK/failed"
        fi
        # "QINFO  : TestClass::function(row) window gap N ms at PLACE" becomes "round, test row, place, N".
        sed -n "s/^QINFO  : \(.*\) window gap \([0-9]*\) ms at \(.*\)\$/$round\t\1\t\3\t\2/p" "$WORK/out" \
            >>"$WORK/gaps"
    done
done

status=0
python3 - "$WORK/gaps" "$GOAL_MS" <<'PY' || status=1
import statistics, sys
goal = int(sys.argv[2])
largest = {}  # (test row, round): (gap, place), the row's largest gap in that round
for line in open(sys.argv[1]):
    round_, row, place, ms = line.rstrip("\n").split("\t")
    if int(ms) >= largest.get((row, round_), (-1, ""))[0]:
        largest[(row, round_)] = (int(ms), place)
rows = {}
for (row, _), gap in largest.items():
    rows.setdefault(row, []).append(gap)
print(f"{'median':>7} {'max':>7}  goal {goal} ms  test row (where its largest gap was)")
over = False
for row, gaps in rows.items():
    median = statistics.median(g for g, _ in gaps)
    most, place = max(gaps)
    over = over or median > goal
    print(f"{median:>7g} {most:>7}  {'ok' if median <= goal else 'OVER':<12} {row} ({place})")
sys.exit(1 if over else 0)
PY
[ ! -e "$WORK/failed" ] && [ "$status" = 0 ]
