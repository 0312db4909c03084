# Sourced by the scripts that show the program without a display: starts
# an Xvfb of their own on a free display number. It does not reset when its
# last client leaves (-noreset): the scripts run one program after another,
# and a program that connects during a reset is dropped.
#   kx_start_xvfb LOGFILE   sets DISPLAY and xvfb_pid (the caller ends it);
#                           1 when no display could be started
kx_start_xvfb() {
  local log=$1 n owner up
  xvfb_pid=""
  for n in $(seq $((200 + $$ % 300)) $((240 + $$ % 300))); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -nolisten tcp -noreset -br -screen 0 1024x768x24 > "$log" 2>&1 &
    xvfb_pid=$!
    # Ours once its lock names it and it answers a client: another program
    # may have taken the same free number a moment earlier, whose socket
    # then shows while ours is still failing, and goes with that program.
    up=0
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      owner=$({ tr -d ' \n' < "/tmp/.X$n-lock"; } 2>/dev/null || true)
      if [ "$owner" = "$xvfb_pid" ] && xdpyinfo -display ":$n" > /dev/null 2>&1; then
        up=1
        break
      fi
      sleep 0.1
    done
    if [ "$up" = 1 ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  return 1
}

#   kx_xvfb_state LOGFILE   says how the display kx_start_xvfb started stands
#                           (for a program that could not open it)
kx_xvfb_state() {
  local log=$1 n=${DISPLAY#:} state
  [ -n "${xvfb_pid:-}" ] || return 0
  state="Xvfb $xvfb_pid on $DISPLAY"
  kill -0 "$xvfb_pid" 2>/dev/null && state="$state running" || state="$state ended"
  state="$state; its lock names $({ tr -d ' \n' < "/tmp/.X$n-lock"; } 2>/dev/null || echo nobody)"
  [ -S "/tmp/.X11-unix/X$n" ] && state="$state; its socket is there" || state="$state; its socket is missing"
  xdpyinfo > /dev/null 2>&1 && state="$state; it answers" || state="$state; it does not answer"
  echo "$state; its log ends with:"
  tail -n 5 "$log" 2>/dev/null || true
}
