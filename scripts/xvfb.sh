# A private Xvfb for the tests and benchmarks, sourced by scripts/test and
# scripts/bench. Another run on the machine may start an X server on the
# same display number at the same moment: the display is taken only once its
# lock file names this run's server, else the next free number is tried.
#
#   xvfb_start FIRST LAST SCREEN LOG   starts one on the first free display
#                                      of FIRST..LAST (SCREEN as -screen 0
#                                      takes it, its output to LOG); sets
#                                      xvfb_display and xvfb_pid; says so and
#                                      returns 1 when none could start

xvfb_display=""
xvfb_pid=""

xvfb_start() {
  local n _
  for n in $(seq "$1" "$2"); do
    if [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; then continue; fi
    # -noreset: without it the server resets whenever its last client
    # leaves, and a client connecting during that reset is refused.
    Xvfb ":$n" -screen 0 "$3" +extension GLX -nolisten tcp -noreset >"$4" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X${n}-lock")" = "$xvfb_pid" ] &&
         xdpyinfo -display ":$n" >/dev/null 2>&1; then
        xvfb_display=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  echo "$(basename "$0"): no X server could start on a display of $1 to $2 (see $4)" >&2
  return 1
}
