# shellcheck shell=bash
# An X display and a session bus of the test's own, so that tests that open
# windows run side by side (ctest -j) and keys and clicks never reach another
# test's window; no test then depends on the display or bus ctest runs under,
# and ctest needs neither. One line at the top of the script, after
# `set -euo pipefail`, before anything that makes files or processes:
#
#   . "$(dirname "$0")/display_lib.sh" && own_display "$@"
#
# (training_lib.sh sources this file, so a script that sources that one
# calls just `own_display "$@"`). A script that needs a window manager calls
# `own_display_with_window_manager "$@"` instead, which starts openbox on the
# display and waits until it manages windows.
#
# The script then runs again, with its arguments, as a child of this shell,
# which waits for it and exits with its status (77 where it is skipped). For
# the child, Xvfb takes the first free display number itself (-displayfd), so
# tests starting at the same moment never race for one, and DISPLAY names it;
# DBUS_SESSION_BUS_ADDRESS names a private session bus, started with DISPLAY
# set. That bus starts no service the machine has installed (a notification
# daemon, the accessibility bus): it starts only those the script declares
# with `bus_service` (accessibility_bus.sh declares the accessibility bus).
# HOME, the XDG folders of data, configuration, cache, state and runtime are
# empty folders of the test's own, so that nothing the person chose, saved or
# runs outside the test (a language chosen in the menu, a desktop's user
# manager, its accessibility bus) reaches the program; PULSE_SERVER names a
# sound server that is not there, so that the program never plays through a
# desktop's PulseAudio nor has one started for it.
# The server never resets when its last client leaves (-noreset): a program
# started after xdotool left finds it up. Xvfb, openbox and the bus go when
# the script ends: this shell stops them after the child, and should this
# shell be killed (a ctest timeout), they and the child get SIGTERM. In the
# child, own_display returns at once, and INT, TERM, HUP and PIPE end the
# script through its EXIT trap, so that its cleanup runs, saying which signal
# it was. Skipped without Xvfb or dbus-daemon (and openbox and xprop where a
# window manager is asked for).

own_display() { display_run_own "" "$@"; }
own_display_with_window_manager() { display_run_own openbox "$@"; }

# Declares a service the session bus starts when a program first asks for
# its name: bus_service NAME COMMAND [ARGUMENT...] (arguments without blanks).
# The bus reads its folder again when it does not know a name.
bus_service() {
  local name=$1
  shift
  printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$name" "$*" >"$VENDARO_BUS_SERVICES/$name.service"
}

# Whether this shell runs on a display its script started for itself.
on_own_display() { [ -n "${DISPLAY:-}" ] && [ "${VENDARO_OWN_DISPLAY:-}" = "$DISPLAY" ]; }

# $1 is the window manager ("" for none), the rest the script's arguments.
display_run_own() {
  local window_manager=$1
  shift
  if on_own_display; then
    display_exit_on_signals
    return 0
  fi
  local tool
  for tool in Xvfb dbus-daemon setpriv ${window_manager:+"$window_manager" xprop}; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
  done
  display_dir=$(mktemp -d)
  display_pids=()
  trap display_stop EXIT
  display_exit_on_signals

  # Each server writes what the child needs to a pipe once it is ready; a
  # server that fails closes its pipe, and the read ends at once.
  mkfifo "$display_dir/display" "$display_dir/bus"
  setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$display_dir/display" >"$display_dir/xvfb.log" 2>&1 &
  display_pids+=($!)
  local number
  read -r -t 20 number <"$display_dir/display" || display_fail "Xvfb did not start" xvfb.log
  export DISPLAY=":$number" VENDARO_OWN_DISPLAY=":$number"
  # What a person chose, saved or runs on the machine is no test's.
  export HOME="$display_dir/home" XDG_CONFIG_HOME="$display_dir/config" XDG_DATA_HOME="$display_dir/data" \
    XDG_CACHE_HOME="$display_dir/cache" XDG_STATE_HOME="$display_dir/state" XDG_RUNTIME_DIR="$display_dir/run" \
    PULSE_SERVER="unix:$display_dir/no-sound-server" VENDARO_BUS_SERVICES="$display_dir/services"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$VENDARO_BUS_SERVICES"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY XAUTHORITY

  # The session bus's own configuration, as the machine's but for its
  # services: only those of the test's own folder.
  cat >"$display_dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$display_dir</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$VENDARO_BUS_SERVICES</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  setpriv --pdeathsig TERM dbus-daemon --config-file="$display_dir/bus.conf" --nofork --nopidfile --print-address=3 \
    3>"$display_dir/bus" >"$display_dir/bus.log" 2>&1 &
  display_pids+=($!)
  local address
  read -r -t 20 address <"$display_dir/bus" || display_fail "the session bus did not start" bus.log
  export DBUS_SESSION_BUS_ADDRESS=$address

  if [ -n "$window_manager" ]; then
    setpriv --pdeathsig TERM openbox --sm-disable >"$display_dir/wm.log" 2>&1 &
    display_pids+=($!)
    local i
    for ((i = 0; i < 100; i++)); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    [ "$i" -lt 100 ] || display_fail "openbox did not start" wm.log
  fi

  local status=0
  setpriv --pdeathsig TERM "$0" "$@" || status=$?
  # A status above 128 is a command's killed by a signal, which set -e passes on unsaid.
  [ "$status" -le 128 ] || echo "$(basename "$0") ended with status $status"
  exit "$status"
}

# A signal ends the script through its EXIT trap, and says so.
display_exit_on_signals() {
  local signal
  for signal in INT TERM HUP PIPE; do
    # shellcheck disable=SC2064  # the signal's name is fixed now
    trap "echo 'ended by SIG$signal' >&2; exit 1" "$signal"
  done
}

display_fail() {
  echo "$1; its output:"
  cat "$display_dir/$2" || true
  exit 1
}

# The servers stopped in the reverse order of their start, the display last.
display_stop() {
  local i
  for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do
    kill "${display_pids[i]}" 2>/dev/null || true
    wait "${display_pids[i]}" 2>/dev/null || true
  done
  rm -rf "$display_dir"
}
