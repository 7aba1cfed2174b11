#!/usr/bin/env bash
# The real program under a window manager (openbox, on an Xvfb display of its
# own), checked by what only a window manager shows:
# 1. the options dialog (Ctrl+O) and the user dialog (Ctrl+C) are dialogs of
#    the main window (_NET_WM_WINDOW_TYPE DIALOG, WM_TRANSIENT_FOR), of a fixed
#    size (WM_NORMAL_HINTS min = max) that openbox then does not offer to
#    resize or maximise (_NET_WM_ALLOWED_ACTIONS), with no minimise or maximise
#    asked for (_MOTIF_WM_HINTS); each opens centred over the main window's
#    frame and active (_NET_ACTIVE_WINDOW), and Esc gives the main window back;
# 2. the input box of "Создать" (Ctrl+N) and the About box show their titles
#    whole beside openbox's icon and three buttons: the title in the box's
#    title bar is as wide as in a wide window of the same title;
# 3. the main window cannot be made smaller than its minimum;
# 4. the file dialog the diary window opens ("Сохранить как" for the CSV)
#    belongs to the diary window, which is active again when it is cancelled;
#    Esc closes the diary window and gives the main window back.
# Needs Xvfb, openbox, xdotool, xprop, xwininfo and Perl's X11::Protocol.
set -euo pipefail
exe="$1"
# shellcheck source=training_lib.sh
source "$(dirname "$0")/training_lib.sh"
own_display_with_window_manager "$@"
command -v xwininfo >/dev/null || { echo "xwininfo is not installed"; exit $skip; }
e2e_setup "$exe"
# A diary of one training, for the diary window.
printf '%s\r\n' "******************** 14.12.2026 ********************" "09:00:00 Начало тренировки" \
  "         ПДА = 12 с" "09:10:00 Окончание тренировки" "         Фактическое время тренировки 00:10:00" \
  "$rule52" | iconv -f UTF-8 -t WINDOWS-1251 >"$diary"

# Window ids as xprop prints them.
hex() { printf '0x%x' "$1"; }
prop() { xprop -id "$1" "$2" 2>/dev/null; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
# Waits up to 3 s for window $1 to be the active window.
wait_active() {
  local i
  for ((i = 0; i < 30; i++)); do
    [ "$(active)" = "$(hex "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}
# "min_w min_h max_w max_h" from WM_NORMAL_HINTS; an absent maximum is 0 0.
size_hints() {
  prop "$1" WM_NORMAL_HINTS | awk '
    /minimum size:/ { min = $(NF-2) " " $NF }
    /maximum size:/ { max = $(NF-2) " " $NF }
    END { print (min ? min : "0 0") " " (max ? max : "0 0") }'
}
# The frame's left, top, width and height: the client's place on the screen
# and _NET_FRAME_EXTENTS (left, right, top, bottom).
frame() {
  local info x y w h l r t b
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r l r t b < <(prop "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

start_program
wait_active "$main" || die "the main window is not active at start"
read -r mx my mw mh < <(frame "$main")

# --- 1. The two dialogs.
# MWM bits: functions move 4, minimise 8, maximise 16, close 32; decorations
# minimise 32, maximise 64.
check_dialog() {
  local keys=$1 title=$2 id types hints fx fy fw fh flags functions decorations actions
  xdotool key "$keys"
  id=$(wait_window 50 "$title") || die "$keys opened no window '$title'"
  wait_active "$id" || die "'$title' did not get the focus (active: $(active))"
  types=$(prop "$id" _NET_WM_WINDOW_TYPE)
  [[ "$types" == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || die "'$title': $types"
  [[ "$(prop "$id" WM_TRANSIENT_FOR)" == *"window id # $(hex "$main")" ]] ||
    die "'$title' is not transient for the main window: $(prop "$id" WM_TRANSIENT_FOR)"
  read -r -a hints < <(size_hints "$id")
  [ "${hints[0]}" -gt 0 ] && [ "${hints[0]}" = "${hints[2]}" ] && [ "${hints[1]}" = "${hints[3]}" ] ||
    die "'$title' is not of a fixed size: $(prop "$id" WM_NORMAL_HINTS)"
  read -r flags functions decorations _ < <(prop "$id" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  ((flags & 1 && flags & 2)) || die "'$title': _MOTIF_WM_HINTS without functions and decorations"
  ((functions & 32 && functions & 4 && !(functions & 1) && !(functions & 8) && !(functions & 16))) ||
    die "'$title' asks for more or less than moving and closing: functions $functions"
  ((!(decorations & 1) && !(decorations & 32) && !(decorations & 64))) ||
    die "'$title' asks for minimise or maximise buttons: decorations $decorations"
  # Qt asks for resizing with every set of functions; openbox refuses it
  # for a window of a fixed size.
  actions=$(prop "$id" _NET_WM_ALLOWED_ACTIONS)
  [[ "$actions" == *_NET_WM_ACTION_CLOSE* && "$actions" == *_NET_WM_ACTION_MOVE* ]] ||
    die "'$title': openbox does not offer to close and move it: $actions"
  [[ "$actions" != *_NET_WM_ACTION_RESIZE* && "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] ||
    die "'$title': openbox offers to resize or maximise it: $actions"
  # Centred over the main window's frame: twice the centres within 8 pixels.
  read -r fx fy fw fh < <(frame "$id")
  local dx=$(((2 * fx + fw) - (2 * mx + mw))) dy=$(((2 * fy + fh) - (2 * my + mh)))
  ((dx >= -8 && dx <= 8 && dy >= -8 && dy <= 8)) ||
    die "'$title' at $fx,$fy ${fw}x$fh is not centred over the main window at $mx,$my ${mw}x$mh"
  xdotool key Escape
  wait_window_gone 30 "$title" || die "Esc did not close '$title'"
  wait_active "$main" || die "the main window did not get the focus back from '$title' (active: $(active))"
  echo "'$title': a fixed-size dialog of the main window, centred ($dx/2, $dy/2), focused and given back"
}
check_dialog ctrl+o "Дополнительные настройки"
check_dialog ctrl+c "Пользователи"

# --- 2. Titles of the boxes, whole.
# The columns of a window's title bar, from the screen: a box's title is whole
# when its text, found between the icon and the buttons, is as wide as the
# text in a window of the same title far wider than it. A cut title is
# shortened with "…" and comes out narrower.
title_width_check() {
  perl -MX11::Protocol -MEncode -e '
    use strict;
    my ($box, $title) = ($ARGV[0] + 0, Encode::decode("UTF-8", $ARGV[1]));
    my $x = X11::Protocol->new();
    my $root = $x->root;
    my $utf8 = $x->atom("UTF8_STRING");
    sub extents {
      my ($w) = @_;
      my ($v) = $x->GetProperty($w, $x->atom("_NET_FRAME_EXTENTS"), "AnyPropertyType", 0, 4, 0);
      return length($v) == 16 ? unpack("L4", $v) : ();
    }
    # One signature a column of the title bar (between the borders).
    sub columns {
      my ($w) = @_;
      my ($l, $r, $t, $b) = extents($w);
      my %g = $x->GetGeometry($w);
      my (undef, undef, $cx, $cy) = $x->TranslateCoordinates($w, $root, 0, 0);
      my ($fx, $fy, $fw) = ($cx - $l, $cy - $t, $g{width} + $l + $r);
      my ($depth, undef, $data) = $x->GetImage($root, $fx + 1, $fy + 1, $fw - 2, $t - 2, 0xffffffff, "ZPixmap");
      my $bpp = $x->{pixmap_formats}{$depth}{bits_per_pixel} / 8;
      my @col;
      for my $c (0 .. $fw - 3) {
        $col[$c] = join ",", map { substr($data, ($_ * ($fw - 2) + $c) * $bpp, 3) } 0 .. $t - 3;
      }
      return @col;
    }
    # The background: the commonest column. Runs of background 8 columns or
    # longer part the icon, the title and the buttons.
    sub parts {
      my @col = @_;
      my %n;
      $n{$_}++ for @col;
      my ($bg) = sort { $n{$b} <=> $n{$a} } keys %n;
      my (@parts, $start, $gap);
      for my $c (0 .. $#col) {
        if ($col[$c] ne $bg) {
          if (!defined $start || $gap >= 8) { push @parts, [$c, $c] }
          $parts[-1][1] = $c;
          $start = $c;
          $gap = 0;
        } else {
          $gap++;
        }
      }
      return @parts;
    }
    my @box = columns($box);
    my @boxParts = parts(@box);
    # The reference: a window of the same title, 900 pixels wide.
    my $ref = $x->new_rsrc;
    $x->CreateWindow($ref, $root, "InputOutput", $x->root_depth, "CopyFromParent", 100, 100, 900, 80, 0,
                     background_pixel => $x->white_pixel);
    $x->ChangeProperty($ref, $x->atom("_NET_WM_NAME"), $utf8, 8, "Replace", Encode::encode("UTF-8", $title));
    $x->MapWindow($ref);
    for (1 .. 50) { last if extents($ref); select(undef, undef, undef, 0.1) }
    select(undef, undef, undef, 0.5);
    my @refParts = parts(columns($ref));
    $x->DestroyWindow($ref);
    $x->GetInputFocus();
    # Icon, title, buttons: the title is the second part of the reference.
    @refParts >= 3 or die "the wide window title bar has " . scalar(@refParts) . " parts\n";
    my $want = $refParts[1][1] - $refParts[1][0] + 1;
    @boxParts >= 3 or die "the box title bar has no room between the title and its icon or buttons\n";
    my $got = $boxParts[1][1] - $boxParts[1][0] + 1;
    print "title $got pixels wide, $want whole\n";
    exit($got == $want ? 0 : 1);
  ' "$1" "$2"
}
check_box_title() {
  local title=$1 id=$2 result
  result=$(title_width_check "$id" "$title" 2>&1) || {
    shot "$title"
    die "the title '$title' is cut: $result (box $(frame "$id"))"
  }
  echo "'$title': $result"
}
shot() {
  [ -z "${VENDARO_SCREENSHOT_DIR:-}" ] && return 0
  mkdir -p "$VENDARO_SCREENSHOT_DIR"
  import -window root "$VENDARO_SCREENSHOT_DIR/window_manager_$1.png" 2>/dev/null || true
}

xdotool key ctrl+n
box=$(wait_window 50 "Создание пользователя") || die "Ctrl+N opened no input box"
wait_active "$box" || die "the input box did not get the focus"
sleep 0.3
shot create
check_box_title "Создание пользователя" "$box"
xdotool key Escape
wait_window_gone 30 "Создание пользователя" || die "Esc did not close the input box"

# The "?" menu is the last on the menu bar: its text is the rightmost dark
# pixel of the bar's middle row.
wait_active "$main" || die "the main window did not get the focus back from the input box"
question=$(perl -MX11::Protocol -e '
  my $x = X11::Protocol->new();
  my ($w, $y, $width) = map { $_ + 0 } @ARGV;
  my ($depth, undef, $data) = $x->GetImage($w, 0, $y, $width, 1, 0xffffffff, "ZPixmap");
  my $bpp = $x->{pixmap_formats}{$depth}{bits_per_pixel} / 8;
  my $last = -1;
  for my $c (0 .. $width - 1) {
    my ($b, $g, $r) = unpack("C3", substr($data, $c * $bpp, 3));
    $last = $c if $r + $g + $b < 300;
  }
  print "$last\n";
' "$main" $((menu_bar / 2)) "$(xwininfo -id "$main" | sed -n 's/^ *Width: *//p')")
[ "$question" -gt 0 ] || die "no menu found on the menu bar"
xdotool mousemove --window "$main" "$question" $((menu_bar / 2)) click 1
sleep 0.5
xdotool key Down Return
box=$(wait_window 50 "О программе") || die "the \"?\" menu gave no About box"
wait_active "$box" || die "the About box did not get the focus"
sleep 0.3
shot about
check_box_title "О программе" "$box"
xdotool key Return
wait_window_gone 30 "О программе" || die "Enter did not close the About box"

# --- 3. The main window's minimum size.
read -r -a hints < <(size_hints "$main")
[ "${hints[0]}" -gt 300 ] && [ "${hints[1]}" -gt 300 ] || die "the main window has no minimum size: ${hints[*]}"
xdotool windowsize --sync "$main" 300 300 || true
sleep 0.5
read -r _ _ w h < <(xwininfo -id "$main" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print "x x", w, h }')
[ "$w" = "${hints[0]}" ] && [ "$h" = "${hints[1]}" ] ||
  die "the main window made 300 x 300 is $w x $h, its minimum ${hints[0]} x ${hints[1]}"
echo "main window: asked for 300 x 300, kept at its minimum $w x $h"

# --- 4. The diary window's dialogs.
# Waits for a window titled $1 that is transient for window $2 and active.
check_owned_dialog() {
  local id
  id=$(wait_window 50 "$1") || die "no window '$1'"
  [[ "$(prop "$id" WM_TRANSIENT_FOR)" == *"window id # $(hex "$2")" ]] ||
    die "'$1' does not belong to the diary window: $(prop "$id" WM_TRANSIENT_FOR)"
  wait_active "$id" || die "'$1' did not get the focus (active: $(active))"
}
wait_active "$main" || die "the main window is not active before Ctrl+I"
xdotool key ctrl+i
diaryWin=$(wait_window 50 "Дневник тренировок") || die "Ctrl+I opened no diary window"
wait_active "$diaryWin" || die "the diary window did not get the focus"
# The progress tab, then its CSV button at the tab's top right.
eval "$(xdotool getwindowgeometry --shell "$diaryWin")"
xdotool mousemove --window "$diaryWin" 120 24 click 1
sleep 0.5
xdotool mousemove --window "$diaryWin" $((WIDTH - 87)) 59 click 1
check_owned_dialog "Сохранить как" "$diaryWin"
xdotool key Escape
wait_window_gone 30 "Сохранить как" || die "Esc did not close the save dialog"
wait_active "$diaryWin" || die "cancelled, the save dialog left the focus to $(active), not the diary window"
xdotool key Escape
wait_window_gone 30 "Дневник тренировок" || die "Esc did not close the diary window"
wait_active "$main" || die "the main window did not get the focus back from the diary window"
echo "diary window: its save dialog is its own and gives it the focus back; Esc closes it"

close_program window
