#!/usr/bin/env bash
# The real program with its folder on a small file system that fills up during
# a training: the training started with Enter, the disk then filled by another
# program, pauses and resumes with Enter on the full disk, the space freed, one
# more pause and resume, the window closed. Every line is in the diary, in
# order, once; and the program said so at the foot of its window when the
# diary stopped being written, and again when it caught up.
# As root (CI runs so) the file system is a tmpfs in a mount namespace of its
# own; otherwise the test is skipped. Needs an X display without a window
# manager, xdotool and Perl's X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
if [ "$(id -u)" -ne 0 ]; then echo "a tmpfs can be mounted only by root"; exit $skip; fi
in_own_mount_namespace "$@"
e2e_setup "$1"
home_in_work

# The program in a folder of its own on the small file system, started through
# a link beside it: its folder is the one its executable really lies in.
app="$work/app"
mkdir "$app"
mount -t tmpfs -o size=64m tmpfs "$app" || { echo "a tmpfs cannot be mounted here"; exit $skip; }
fs_cleanup() {
  umount -l "$app" 2>/dev/null || true
  e2e_cleanup
}
trap fs_cleanup EXIT
mv "$work/vendaro" "$work/vendaro-charts.so" "$work/sounds" "$work/help" "$app/"
ln -s "$app/vendaro" "$work/vendaro"
diary="$app/pda.log"
log="$app/Vendaro.log"

# The foot of the main window, as a digest of its pixels: the notice line
# changes it.
foot() {
  perl -MX11::Protocol -MDigest::MD5=md5_hex -e '
    my $x = X11::Protocol->new();
    my $w = $ARGV[0] + 0;
    my %g = $x->GetGeometry($w);
    my (undef, undef, $data) = $x->GetImage($w, 0, $g{height} - 14, $g{width}, 14, 0xffffffff, "ZPixmap");
    print md5_hex($data), "\n";
  ' "$main"
}
shot() {
  [ -z "${VENDARO_SCREENSHOT_DIR:-}" ] && return 0
  mkdir -p "$VENDARO_SCREENSHOT_DIR"
  import -window "$main" "$VENDARO_SCREENSHOT_DIR/full_disk_$1.png" 2>/dev/null || true
}
fill_disk() {
  local bs
  for bs in 1M 4k 1; do dd if=/dev/zero of="$app/filler.$bs" bs="$bs" 2>/dev/null || true; done
}

start_program
quiet=$(foot)
press_start
sleep 1
fill_disk
# The diary's last block still has room for a few lines: pauses and resumes
# until a line finds none and the window says so.
pauses=0
for ((i = 0; i < 120; i++)); do
  xdotool key Return
  sleep 0.1
  xdotool key Return
  sleep 0.1
  pauses=$((pauses + 1))
  [ "$(foot)" = "$quiet" ] || break
done
alive "on the full disk"
[ "$(foot)" != "$quiet" ] || die "$pauses pauses on a full disk and the window said nothing"
shot failing
failing=$(foot)
rm -f "$app"/filler.*
# One more pause and resume: the kept lines go first, then these.
xdotool key Return
sleep 0.3
xdotool key Return
pauses=$((pauses + 1))
sleep 0.3
[ "$(foot)" != "$failing" ] || die "the window did not say the diary caught up"
shot caught_up
close_program window

mapfile -t lines < <(iconv -f WINDOWS-1251 -t UTF-8 "$diary")
[ "$(wc -l <"$diary")" -eq "${#lines[@]}" ] || die "the diary's last line is not whole"
events=()
for l in "${lines[@]}"; do
  [[ "$l" =~ ^$stamp" "(.*)$cr$ ]] && events+=("${BASH_REMATCH[4]}")
done
want=("Начало тренировки")
for ((i = 0; i < pauses; i++)); do want+=("Пауза" "Продолжение тренировки"); done
want+=("Окончание тренировки")
[ "${events[*]}" = "${want[*]}" ] ||
  die "the diary's events are not the training's: ${#events[@]} of them, ${#want[@]} wanted"
[ "${lines[-1]}" = "$rule52$cr" ] || die "the diary does not end with the closing rule"
echo "full disk: $pauses pauses and resumes, every line in the diary once, in order; the window told of it"
