#!/usr/bin/env bash
# The saver on a real X server with two monitors (real_x_server.sh), which has modes to change:
#   real_x.sh xscreensaver  the installed hack under XScreenSaver, with the options its settings
#                           GUI passes: 20 times activated and deactivated; each monitor shows
#                           the show, every saver process is gone within a second of the host's
#                           SIGTERM, no mode changes, one process per cycle plays sound
#   real_x.sh standalone    `flarnex s`: the show on the primary monitor, the other one black,
#                           no mode change; SIGTERM ends it with status 0, and so does a click
#                           on the black monitor
#   real_x.sh destroyed     the lent window destroyed mid-show: status 0, nothing on stderr
#   real_x.sh preview       a lent window smaller than its monitor: drawn into, silent
#   real_x.sh signal        SIGTERM at moments from start-up on: status 0, within a second
#   real_x.sh monitors      `flarnex s` while the monitors change: the primary's mode grows and
#                           shrinks, the second monitor goes and comes; within two seconds of each
#                           change the show fills the primary at its new size and the other monitor
#                           is black, and the saver goes on
#   real_x.sh disconnected  `flarnex s` started straight after a configuration call, while the
#                           driver reports the second output disconnected yet shows it: covered
#   real_x.sh window        `flarnex --window`: an ordinary top-level window of 640 x 480 with the
#                           program's icon at every size, that the
#                           desktop stays visible beside, plays sound as the settings say, is not
#                           ended by input, keeps the picture's shape when resized, and ends with
#                           status 0 when closed, on Escape and on SIGTERM
#   real_x.sh unseen        `flarnex s` under another program's window that hides all of it, and
#                           with the monitors forced off where the server has DPMS: it takes at
#                           most 0.5 % of a core, and draws again when the screen comes back
#   real_x.sh shared        the presentation from shared images (platform_ddraw_x_test): the
#                           server shows what the scaler makes, at several sizes, resized and
#                           exposed
set -u
case=${1:?which case}
# The server is the test's own, not the one DISPLAY names.
E2E_WITHOUT_DISPLAY=1
. "$(dirname "$0")/saver_process.sh"
. "$(dirname "$0")/real_x_server.sh"
host=$build/tests/xsaver_host_window

# Waits until the program (pid) catches SIGTERM (bit 15 of the caught signals in its status).
wait_takes_sigterm() {
  local caught
  for _ in $(seq 500); do
    caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
    [ -n "$caught" ] && [ $((0x$caught & 0x4000)) -ne 0 ] && return 0
    running || fail "the saver ended before it took SIGTERM: $(cat "$home/stderr")"
    sleep 0.005
  done
  fail "the saver never took SIGTERM"
}

# Starts the host's stand-in window (640 x 480); sets `lent` to its id and `hostpid`.
lend_window() {
  "$host" window >"$home/id" &
  others+=($!)
  hostpid=$!
  for _ in $(seq 50); do
    [ -s "$home/id" ] && break
    sleep 0.1
  done
  [ -s "$home/id" ] || fail "the host's window did not appear"
  lent=$(head -n 1 "$home/id")
}

drawn_into() {
  local nonblack total
  read -r _ nonblack _ total <<<"$("$host" probe "$1")"
  [ "${nonblack:-0}" -gt $((${total:-0} / 100)) ]
}

covers_the_screen() { shows_the_show 0 && is_black 1; }

# Waits up to two seconds for the show to fill the primary monitor (W x H) and for black over the
# monitor beside it (W2 x H2 at W, 0; none when W2 is 0). Sets `elapsed`.
expect_placed_within_2s() {
  local what=$1 w=$2 h=$3 w2=$4 h2=$5 start
  start=$(now_ms)
  while [ $(($(now_ms) - start)) -lt 2000 ]; do
    placed "$w" "$h" "$w2" "$h2" && { elapsed=$(($(now_ms) - start)); return 0; }
    running || fail "$what: the saver ended: $(cat "$home/stderr")"
    sleep 0.05
  done
  fail "$what: after 2 s the primary shows $(uncovered 0 0 "$w" "$h") pixels of desktop and" \
    "$("$build/tests/screen_probe" $((w - 64)) $((h - 64)) 64 64) in its far corner; beside it" \
    "$([ "$w2" -gt 0 ] && "$build/tests/screen_probe" "$w" 0 "$w2" "$h2")"
}

placed() {
  local w=$1 h=$2 w2=$3 h2=$4 corner nonblack
  [ "$(uncovered 0 0 "$w" "$h")" -eq 0 ] || return 1
  # The picture reaches the far corner only when the show is at the monitor's new size.
  read -r _ corner _ <<<"$("$build/tests/screen_probe" $((w - 64)) $((h - 64)) 64 64)"
  [ "${corner:-0}" -gt 4 ] || return 1
  [ "$w2" -eq 0 ] && return 0
  read -r _ _ _ nonblack _ <<<"$("$build/tests/screen_probe" "$w" 0 "$w2" "$h2")"
  [ "${nonblack:-1}" -eq 0 ]
}

# Asking for the outputs or monitors makes the driver look at its outputs again, which the
# disconnected case must not have happen.
[ "$case" = disconnected ] && realx_unprobed=1
start_real_x
[ "$case" = disconnected ] || before=$(screen_modes)

case "$case" in
  xscreensaver)
    # XScreenSaver launches no hack as root, so as root its daemon runs as nobody; that user must
    # reach the installed hack and its own folders.
    chmod 755 "$home"
    as=()
    [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    prefix=$home/prefix
    cmake --install "$build" --prefix "$prefix" >"$home/install.log" 2>&1 || fail "install: $(cat "$home/install.log")"
    config=$prefix/share/xscreensaver/config/flarnex.xml
    # The command line the settings GUI makes when "Sound on" and "High detail" are chosen.
    flags="$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$config")"
    flags+=" $(sed -n 's/.*id="sound-on".*arg-set="\([^"]*\)".*/\1/p' "$config")"
    flags+=" $(sed -n 's/.*id="high-detail".*arg-set="\([^"]*\)".*/\1/p' "$config")"
    [ "$flags" = "--root --sound --high-detail" ] || fail "the config gives the flags: $flags"
    xss=$home/xss
    mkdir -p "$xss" "$home/audio" "$home/runtime"
    chmod 700 "$home/runtime"
    # One sound file per saver process: SDL's disk driver writes what the process plays.
    cat >"$home/hack" <<HACK
#!/bin/sh
SDL_DISKAUDIOFILE=$home/audio/audio.\$\$ exec $prefix/libexec/xscreensaver/flarnex "\$@"
HACK
    chmod 755 "$home/hack"
    printf 'mode: one\nselected: 0\ntimeout: 1:00:00\nlock: False\nsplash: False\nfade: False\nunfade: False\nprograms: %s %s \\n\\\n\n' \
      "$home/hack" "$flags" >"$xss/.xscreensaver"
    [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$xss" "$home/audio" "$home/runtime"
    daemon_env=(env HOME="$xss" XDG_CONFIG_HOME="$xss/config" XDG_RUNTIME_DIR="$home/runtime" SDL_AUDIODRIVER=disk
      DISPLAY="$DISPLAY")
    command() { "${as[@]}" "${daemon_env[@]}" xscreensaver-command "$@" >/dev/null 2>&1; }
    "${as[@]}" "${daemon_env[@]}" xscreensaver -no-splash -verbose >"$home/xss.log" 2>&1 &
    others+=($!)
    for _ in $(seq 50); do
      command -version && break
      sleep 0.1
    done
    command -version || fail "XScreenSaver did not start: $(tail -n 5 "$home/xss.log")"
    savers() { pgrep -f "^$prefix/libexec/xscreensaver/flarnex " | tr '\n' ' '; }
    cycles=20
    for cycle in $(seq $cycles); do
      command -activate || fail "cycle $cycle: cannot activate"
      activated=$(now_ms)
      shown=
      for _ in $(seq 100); do
        read -r -a running_savers <<<"$(savers)"
        if [ ${#running_savers[@]} -eq 2 ] && shows_the_show 0 && shows_the_show 1; then shown=1; break; fi
        sleep 0.1
      done
      [ -n "$shown" ] || fail "cycle $cycle: savers [$(savers)], monitors: $(monitor_probe 0); $(monitor_probe 1)"
      if [ "$cycle" -eq 1 ]; then
        for p in "${running_savers[@]}"; do
          arguments=$(tr '\0' ' ' <"/proc/$p/cmdline")
          [[ $arguments == *" $flags " ]] || fail "a saver runs as: $arguments"
        done
        # The host's windows keep their monitors' places and sizes: the savers draw into them and
        # move, resize or take over nothing.
        geometry=$(for w in $(grep -o 'on window 0x[0-9a-f]*' "$home/xss.log" | awk '{print $3}'); do
          xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
        done | sort | tr '\n' ' ')
        [ "$geometry" = "1280x1024+0+0 1280x1024+1280+0 " ] || fail "the host's windows are now: $geometry"
      fi
      [ "$(screen_modes)" = "$before" ] || fail "cycle $cycle: the modes changed: $(screen_modes)"
      # A user comes back after a while.
      while [ $(($(now_ms) - activated)) -lt 1500 ]; do sleep 0.05; done
      signalled=$(grep -c ': killing pid' "$home/xss.log")
      command -deactivate || fail "cycle $cycle: cannot deactivate"
      # The host's graphics process passes the deactivation on as a SIGTERM to each saver; on a
      # busy machine that may take it seconds, which is not the savers' doing. Their second
      # starts when it has.
      start=$(now_ms)
      while [ "$(grep -c ': killing pid' "$home/xss.log")" -lt $((signalled + 2)) ] && [ -n "$(savers)" ] &&
        [ $(($(now_ms) - start)) -lt 10000 ]; do sleep 0.02; done
      host_ms=$(($(now_ms) - start))
      [ "$host_ms" -gt "${host_slowest:-0}" ] && host_slowest=$host_ms
      start=$(now_ms)
      while [ -n "$(savers)" ] && [ $(($(now_ms) - start)) -lt $limit_ms ]; do sleep 0.02; done
      [ -z "$(savers)" ] ||
        fail "cycle $cycle: savers still running $limit_ms ms after XScreenSaver signalled them: $(savers)"
      gone=$(($(now_ms) - start))
      [ "$gone" -gt "${slowest:-0}" ] && slowest=$gone
    done
    [ "$(screen_modes)" = "$before" ] || fail "the modes changed: $(screen_modes)"
    grep -q "exited abnormally\|crashed\|killed by signal" "$home/xss.log" &&
      fail "XScreenSaver saw a saver fail: $(grep -m 3 'exited abnormally\|crashed\|killed by signal' "$home/xss.log")"
    played=$(find "$home/audio" -type f -size +0 | wc -l)
    [ "$played" -eq $cycles ] || fail "$played sound files for $cycles cycles of two savers each: $(ls -l "$home/audio")"
    file=$(find "$home/audio" -type f -size +0 | head -n 1)
    peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$file" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p')
    awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.01) }' || fail "the sound is silent (peak $peak)"
    command -exit
    echo "ok ($case: $cycles cycles; the savers gone at most $slowest ms after XScreenSaver signalled them, which took it up to $host_slowest ms)"
    ;;
  standalone)
    "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    wait_for covers_the_screen || fail "monitors: $(monitor_probe 0); $(monitor_probe 1)"
    [ "$(screen_modes)" = "$before" ] || fail "the modes changed: $(screen_modes)"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    [ "$(screen_modes)" = "$before" ] || fail "the modes changed: $(screen_modes)"
    is_black 1 && fail "the second monitor stayed black"
    signal_ms=$elapsed
    # The black monitor is the saver's too: a click there ends it.
    "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    wait_for is_black 1 || fail "the second monitor is not covered: $(monitor_probe 1)"
    xdotool mousemove 1900 500 click 1
    expect_exit_within_limit "a click on the second monitor"
    echo "ok ($case: ended $signal_ms ms after SIGTERM, $elapsed ms after a click on the black monitor)"
    ;;
  destroyed)
    lend_window
    id=$lent
    XSCREENSAVER_WINDOW=$id "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    wait_for drawn_into "$id" || fail "the lent window stayed black"
    # The host's stand-in destroys its window when told to end.
    kill -TERM "$hostpid"
    expect_exit_within_limit "window destroyed"
    [ -s "$home/stderr" ] && fail "stderr: $(cat "$home/stderr")"
    echo "ok ($case: ended $elapsed ms after the window went)"
    ;;
  preview)
    lend_window
    id=$lent
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    XDG_RUNTIME_DIR=$home/runtime SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/audio.raw \
      "$build/flarnex" --window-id "$id" --sound 2>"$home/stderr" &
    pid=$!
    wait_for drawn_into "$id" || fail "the lent window stayed black"
    sleep 1
    [ -e "$home/audio.raw" ] && fail "the preview played sound"
    [ -z "$(ls "$home/runtime")" ] || fail "the preview took the display's sound: $(ls "$home/runtime")"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case)"
    ;;
  signal)
    slowest=0
    for delay in 0.05 0.1 0.2 0.3 0.5 0.8 1.2 2 3; do
      "$build/flarnex" s 2>"$home/stderr" &
      pid=$!
      # Before its first instruction a program dies of the signal the system's way, however
      # early it takes it; the moments are counted from when it has taken SIGTERM.
      wait_takes_sigterm
      sleep "$delay"
      kill -TERM "$pid"
      expect_exit_within_limit "SIGTERM after $delay s"
      [ "$elapsed" -gt "$slowest" ] && slowest=$elapsed
    done
    [ "$(screen_modes)" = "$before" ] || fail "the modes changed: $(screen_modes)"
    echo "ok ($case: the slowest end took $slowest ms)"
    ;;
  monitors)
    xrandr --newmode 1600x1200 162.00 1600 1664 1856 2160 1200 1201 1204 1250 +hsync +vsync &&
      xrandr --addmode DUMMY0 1600x1200 || fail "cannot add the mode 1600x1200"
    "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    wait_for covers_the_screen || fail "monitors: $(monitor_probe 0); $(monitor_probe 1)"
    report=
    xrandr --fb 2880x1200 --output DUMMY0 --mode 1600x1200 --output DUMMY1 --mode 1280x1024 --pos 1600x0
    expect_placed_within_2s "primary grown" 1600 1200 1280 1024
    report+=" grown $elapsed ms"
    # The pointer stands still while the server moves it off the monitor that goes dark.
    xrandr --fb 2560x1024 --output DUMMY0 --mode 1280x1024 --output DUMMY1 --mode 1280x1024 --pos 1280x0
    expect_placed_within_2s "primary shrunk" 1280 1024 1280 1024
    report+=", shrunk $elapsed ms"
    xrandr --output DUMMY1 --off
    expect_placed_within_2s "second monitor off" 1280 1024 0 0
    windows() { xdotool search --onlyvisible --pid "$pid" | wc -l; }
    for _ in $(seq 20); do [ "$(windows)" -eq 1 ] && break; sleep 0.1; done
    [ "$(windows)" -eq 1 ] || fail "the cover of the monitor that went stayed: $(windows) windows"
    xrandr --output DUMMY1 --mode 1280x1024 --pos 1280x0
    expect_placed_within_2s "second monitor back" 1280 1024 1280 1024
    report+=", a monitor back $elapsed ms"
    sleep 1
    running || fail "the saver ended after the changes: $(cat "$home/stderr")"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case:$report)"
    ;;
  disconnected)
    state=$(xrandr --current | grep '^DUMMY1 ')
    [[ $state == "DUMMY1 disconnected 1280x1024+1280+0"* ]] || fail "the second output is not as expected: $state"
    "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    wait_for covers_the_screen || fail "with '$state': monitors: $(monitor_probe 0); $(monitor_probe 1)"
    [ "$(uncovered 1280 0 1280 1024)" -eq 0 ] || fail "the second monitor shows the desktop"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case)"
    ;;
  window)
    mkdir -p "$home/Flarnex Screen Saver" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '[Settings]\nSound=1\nHigh Detail=0\n' >"$home/Flarnex Screen Saver/Flarnex.ini"
    start_window() {
      XDG_RUNTIME_DIR=$home/runtime SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/audio.raw \
        "$build/flarnex" --window 2>"$home/stderr" &
      pid=$!
      id=$(wait_window)
    }
    start_window
    info=$(xwininfo -id "$id")
    grep -q 'Override Redirect State: no' <<<"$info" || fail "the window is override-redirect"
    geometry=$(awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}' <<<"$info")
    [ "$geometry" = 640x480 ] || fail "the window is $geometry"
    parent=$(xwininfo -id "$id" -children | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$parent" = "$root" ] || fail "the window's parent is $parent, not the root $root"
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_NORMAL || fail "not a normal window"
    # The desktop gets the program's icon at every size it is drawn at.
    icons=$(xprop -len 1000000 -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) " ] ||
      fail "the window's icons are: $icons"
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    window_shows() { local c; read -r _ c _ <<<"$("$build/tests/screen_probe" "$x" "$y" 640 480)"; [ "${c:-0}" -gt 20 ]; }
    wait_for window_shows || fail "the window shows $("$build/tests/screen_probe" "$x" "$y" 640 480)"
    [ "$(uncovered 1280 0 1280 1024)" -eq $((1280 * 1024)) ] || fail "the second monitor does not show the desktop"
    # Input inside is no reason to end.
    xdotool mousemove $((x + 100)) $((y + 100)) mousemove $((x + 200)) $((y + 150)) mousemove $((x + 300)) $((y + 200)) \
      mousemove $((x + 320)) $((y + 240)) click 1 key a
    sleep 1
    running || fail "input inside the window ended it: $(cat "$home/stderr")"
    [ -s "$home/audio.raw" ] || fail "no sound, with Sound on"
    # Wider than 4:3: the picture keeps its shape, black bars beside it.
    xdotool windowsize "$id" 1000 500
    pillarboxed() {
      local bar picture
      read -r _ _ _ bar _ <<<"$("$build/tests/screen_probe" "$x" "$y" 160 500)"
      read -r _ picture _ <<<"$("$build/tests/screen_probe" $((x + 180)) "$y" 640 500)"
      [ "${bar:-1}" -eq 0 ] && [ "${picture:-0}" -gt 20 ]
    }
    wait_for pillarboxed || fail "resized to 1000 x 500, the left bar is $("$build/tests/screen_probe" "$x" "$y" 160 500)"
    "$build/tests/close_window" "$id"
    expect_exit_within_limit "closing the window"
    start_window
    xdotool mousemove $((x + 320)) $((y + 240))
    sleep 0.5
    xdotool key Escape
    expect_exit_within_limit "Escape"
    start_window
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case)"
    ;;
  unseen)
    # The share of one core the program took over the next N seconds.
    cpu_over() {
      local seconds=$1 before after hz
      hz=$(getconf CLK_TCK)
      before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
      sleep "$seconds"
      after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
      awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
    }
    at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
    "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    wait_for covers_the_screen || fail "monitors: $(monitor_probe 0); $(monitor_probe 1)"
    drawing=$(cpu_over 2)
    "$build/tests/cover_window" 0 0 1280 1024 &
    cover=$!
    others+=("$cover")
    sleep 0.5
    hidden=$(cpu_over 4)
    at_most "$hidden" 0.5 || fail "covered, the saver took $hidden % of a core (drawing: $drawing %)"
    kill "$cover"
    wait "$cover" 2>/dev/null
    wait_for shows_the_show 0 || fail "uncovered, the primary shows $(monitor_probe 0)"
    # Drawing at the default pace takes a few percent; a quarter of a percent is a tick of the
    # system's clock over the four seconds.
    back=$(cpu_over 4)
    at_most 0.75 "$back" || fail "uncovered, the saver took $back % of a core: it draws no more (drawing: $drawing %)"
    report="drawing $drawing %, covered $hidden %, uncovered $back %"
    if xset q | grep -q 'DPMS is'; then
      xset dpms force off
      sleep 0.5
      asleep=$(cpu_over 4)
      xset dpms force on
      at_most "$asleep" 0.5 || fail "with the monitors off, the saver took $asleep % of a core"
      sleep 0.5
      back=$(cpu_over 4)
      at_most 0.75 "$back" || fail "with the monitors on again, the saver took $back % of a core"
      report+=", monitors off $asleep %, on again $back %"
    else
      report+="; the server has no DPMS"
    fi
    running || fail "the saver ended: $(cat "$home/stderr")"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case: $report)"
    ;;
  shared)
    "$build/tests/platform_ddraw_x_test" --gtest_brief=1 >"$home/shared.log" 2>&1 ||
      fail "on Xorg's dummy driver: $(grep -v '^\[' "$home/shared.log" | head -n 20)"
    echo "ok ($case)"
    ;;
  *) fail "unknown case" ;;
esac
stop_real_x
