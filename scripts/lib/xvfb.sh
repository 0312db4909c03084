# Sourced by the scripts that show the program without a display: starts
# an Xvfb of their own on a free display number.
#   kx_start_xvfb LOGFILE   sets DISPLAY and xvfb_pid (the caller ends it);
#                           1 when no display could be started
kx_start_xvfb() {
  local log=$1 n
  xvfb_pid=""
  for n in $(seq $((200 + $$ % 300)) $((240 + $$ % 300))); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -nolisten tcp -br -screen 0 1024x768x24 > "$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
    xvfb_pid=""
  done
  return 1
}
