# Timing whole processes for bench/compare and bench/window-figures. Sourced,
# not run.

# timed_rounds JSON RUNS WARMUP HYPERFINE-ARGUMENTS...: RUNS runs of each
# command, in five rounds of hyperfine that take the commands in turn, so
# that a machine whose speed drifts (other work on it) slows all of them
# alike; every command without a shell, its output to /dev/null. Leaves in
# JSON the times of all rounds, {"results": [{"command": NAME, "times":
# [SECONDS...]}...], "rounds": [[{"command": NAME, "median": SECONDS}...]...]},
# and prints the rounds' summaries.
timed_rounds() {
  local json=$1 runs=$2 warmup=$3 round
  shift 3
  local per_round=$(( (runs + 4) / 5 ))
  for round in 1 2 3 4 5; do
    hyperfine -N --style basic --export-json "$json.$round" --runs "$per_round" --warmup "$warmup" "$@" |
      grep -E '^(Benchmark|  Time)'
  done
  jq -s '{results: [map(.results) | add | group_by(.command)[] | {command: .[0].command, times: (map(.times) | add)}],
          rounds: map([.results[] | {command, median}])}' \
    "$json".[1-5] >"$json"
  rm -f "$json".[1-5]
}

# timing JSON NAME: "MEDIAN SPREAD" of a command of timed_rounds: the median
# in seconds and half the interquartile range as a share of it.
timing() {
  jq -r --arg name "$2" '
    def at(q): .[((length - 1) * q) | floor];
    .results[] | select(.command == $name) | .times | sort
    | "\(at(0.5)) \((at(0.75) - at(0.25)) / 2 / at(0.5))"' "$1"
}

# round_ratios JSON NAME REFERENCE-NAME: "LOWEST HIGHEST" of the ratios of
# NAME's median to the reference's, round by round.
round_ratios() {
  jq -r --arg name "$2" --arg reference "$3" '
    [.rounds[] | (map(select(.command == $name))[0].median) / (map(select(.command == $reference))[0].median)]
    | "\(min) \(max)"' "$1"
}
