# Helpers for the tests on sway, headless with the pixman renderer. Sourced after
# wayland_session.sh.
#   start_sway          sway with the outputs of wayland/sway.conf: HEADLESS-1 (1280x720, focused)
#                       and HEADLESS-2 (1024x768 at scale 2) side by side, green where nothing
#                       covers them; sets sway_display (Xwayland's DISPLAY). Skips (77) when sway
#                       cannot start.
#   sway_msg ARGS...    swaymsg in the session
#   output_modes        each output's name, mode, scale and place, to compare before and after
#   add_output          a third output, HEADLESS-3 (800x600)
#   look OUTPUT         what OUTPUT shows (grim, then picture_probe, green counted): its line in
#                       `seen`, its figures in `shown` (size, colours, nonblack, total, background,
#                       picture as "X Y W H", columns, rows)
#   type_key KEY        a key pressed and released on a virtual keyboard (wtype)
#   pointer_start       a virtual pointer appears (our virtual_pointer client)
#   pointer COMMAND     tells it to move (`move DX DY`) or click; returns when sway has handled it
#   pointer_stop        the pointer goes away
#   xwayland_started    whether any X client has connected (this session's Xwayland runs)
sway_conf=$(dirname "${BASH_SOURCE[0]}")/wayland/sway.conf
background=00ff00

sway_msg() { as_user swaymsg "$@"; }

start_sway() {
  cp "$sway_conf" "$home/sway.conf"
  chmod 644 "$home/sway.conf"
  # No input devices: the seat has only what a test adds (wtype, virtual_pointer).
  start_compositor WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$home/sway.conf"
  wait_socket wayland-1 sway
  local socket=
  for _ in $(seq 100); do
    socket=$(ls "$session/runtime/"sway-ipc.*.sock 2>/dev/null | head -n 1)
    [ -n "$socket" ] && break
    sleep 0.1
  done
  [ -n "$socket" ] || fail "sway made no IPC socket: $(tail -n 5 "$home/compositor.log")"
  session_env+=(WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$socket")
  sway_msg -q create_output || fail "sway made no second output"
  # The display that sway gives the programs it starts; clients get it as in a user's session.
  sway_msg -q exec "printf %s \"\$DISPLAY\" >$session/home/display" || fail "swaymsg exec failed"
  for _ in $(seq 50); do
    [ -s "$session/home/display" ] && break
    sleep 0.1
  done
  sway_display=$(cat "$session/home/display" 2>/dev/null)
  [ -n "$sway_display" ] || fail "sway gives its programs no DISPLAY"
  session_env+=(DISPLAY="$sway_display")
  local outputs
  for _ in $(seq 50); do
    outputs=$(output_modes)
    [[ $outputs == *HEADLESS-1*HEADLESS-2* ]] && break
    sleep 0.1
  done
  [ "$outputs" = "$(printf '%s\n' 'HEADLESS-1 1280x720 scale 1 at 0,0' 'HEADLESS-2 1024x768 scale 2 at 1280,0')" ] ||
    fail "sway's outputs are not as configured: $outputs"
}

output_modes() {
  sway_msg -r -t get_outputs |
    jq -r '.[] | "\(.name) \(.current_mode.width)x\(.current_mode.height) scale \(.scale) at \(.rect.x),\(.rect.y)"'
}

add_output() { sway_msg -q create_output || fail "sway made no third output"; }

declare -A shown
look() {
  as_user grim -o "$1" -t ppm - >"$home/$1.ppm" || fail "grim cannot read $1"
  seen=$("$build/tests/picture_probe" "$home/$1.ppm" "$background") || fail "cannot read what $1 shows"
  local words
  read -r -a words <<<"$seen"
  shown=([size]=${words[1]} [colours]=${words[3]} [nonblack]=${words[5]} [total]=${words[7]}
    [background]=${words[9]} [picture]="${words[11]} ${words[12]} ${words[13]} ${words[14]}"
    [columns]=${words[16]} [rows]=${words[18]})
}

type_key() { as_user wtype -s 1500 -k "$1" || fail "wtype failed"; }

pointer_start() {
  cp "$build/tests/virtual_pointer" "$home/virtual_pointer"
  coproc virtual_pointer {
    exec "${as[@]}" env -i "${session_env[@]}" "$home/virtual_pointer" 2>"$home/pointer.log"
  }
  others+=("$virtual_pointer_PID")
  local answer
  read -r -t 10 answer <&"${virtual_pointer[0]}"
  [ "$answer" = ready ] || fail "the virtual pointer did not appear: $(cat "$home/pointer.log")"
}

pointer() {
  local answer
  echo "$*" >&"${virtual_pointer[1]}"
  read -r -t 10 answer <&"${virtual_pointer[0]}"
  [ "$answer" = ok ] || fail "the virtual pointer did not $*: $(cat "$home/pointer.log")"
}

pointer_stop() {
  local p=$virtual_pointer_PID input=${virtual_pointer[1]}
  # The end of its input unplugs it.
  eval "exec $input>&-"
  wait "$p"
}

xwayland_started() { pgrep -s "$compositor_pid" -x Xwayland >/dev/null; }
