# shellcheck shell=bash
# Sourced by the end-to-end scripts that read the program through the
# accessibility bus, after e2e_setup. The session bus starts that bus when a
# program first asks for it (the launcher, a short-lived X client, is not
# started beside the program, whose connection would otherwise meet the X
# server resetting as the launcher leaves it: Xvfb resets when its last client
# goes). Its socket lies in the runtime folder of the session bus, which is
# the test's own (display_lib.sh): without one it would be the home's cache,
# the same file for every session of the same user, so that a test running
# beside another would lose its bus when the other's ends. One an earlier
# program of the session started is ended first, and the test's own when it
# ends. The launcher is an X client: while the old one goes and until
# the program is connected, a client of the test's own keeps the display from
# resetting under the program (keep_display, let_display_go).

# Skips the script without the accessibility bus's launcher or Python's
# bindings to it; `reader` then reads the program as a screen reader does
# (accessibility.py).
need_accessibility_reader() {
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed"; exit 77; }
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }
}
reader() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibility.py" "$@"; }

# The process that owns the session's accessibility bus, if there is one.
accessibility_bus_owner() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus 2>/dev/null | awk '{print $2}' || true
}
# Ends the session's accessibility bus: its launcher takes the bus with it.
end_accessibility_bus() {
  local owner i
  owner=$(accessibility_bus_owner)
  [ -n "$owner" ] || return 0
  kill -TERM "$owner" 2>/dev/null || return 0
  for ((i = 0; i < 30; i++)); do
    [ -n "$(accessibility_bus_owner)" ] || return 0
    sleep 0.1
  done
}
keep_display() {
  xdotool sleep 60 &
  display_keeper=$!
  sleep 0.2
}
let_display_go() {
  [ -z "${display_keeper:-}" ] || { kill -TERM "$display_keeper" 2>/dev/null; wait "$display_keeper" 2>/dev/null || true; }
  display_keeper=""
}
own_accessibility_bus() {
  # The test's session bus starts only what it is told of: the launcher here.
  bus_service org.a11y.Bus /usr/libexec/at-spi-bus-launcher
  keep_display
  end_accessibility_bus
  trap 'let_display_go; end_accessibility_bus; e2e_cleanup' EXIT
  # Qt speaks to the accessibility bus whether or not a screen reader has
  # asked for it.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
