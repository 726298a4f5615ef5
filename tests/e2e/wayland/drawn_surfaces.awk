# What a client drew, from its own side: reads the requests that WAYLAND_DEBUG=1 makes it log and
# prints one line per surface that was given a role,
#   ROLE WxH commits N
# with ROLE `layer` (a layer-shell surface on the overlay layer), `background` (one on the
# background layer, under every window) or `toplevel` (an xdg toplevel), WxH the size of the
# last buffer attached to it and N how many commits carried a buffer. A line `error ...` follows
# for every protocol error the compositor sent. Object ids come back into use once freed, so each
# is looked up as it stands when a request names it.
function id(word) { sub(/^.*@/, "", word); sub(/[^0-9].*$/, "", word); return word }
/ -> wl_shm_pool@[0-9]+\.create_buffer\(/ {
  split($0, args, /[(,)]/)
  buffer_size[id(args[2])] = (args[4] + 0) "x" (args[5] + 0)
}
/ -> wl_surface@[0-9]+\.attach\(/ {
  match($0, /wl_surface@[0-9]+/)
  surface = id(substr($0, RSTART, RLENGTH))
  split($0, args, /[(,)]/)
  attached[surface] = args[2] ~ /nil/ ? "" : buffer_size[id(args[2])]
}
/ -> wl_surface@[0-9]+\.commit\(/ {
  match($0, /wl_surface@[0-9]+/)
  surface = id(substr($0, RSTART, RLENGTH))
  if (attached[surface] != "") commits[surface]++
}
/ -> zwlr_layer_shell_v1@[0-9]+\.get_layer_surface\(/ || / -> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
  match($0, /, wl_surface@[0-9]+/)
  surface = id(substr($0, RSTART + 2, RLENGTH - 2))
  if (!(surface in role)) order[++surfaces] = surface
  if ($0 ~ /get_layer_surface/) {
    split($0, args, /[(,)]/)
    role[surface] = args[5] + 0 == 0 ? "background" : args[5] + 0 == 3 ? "layer" : "layer " (args[5] + 0)
  } else
    role[surface] = "toplevel"
}
/wl_display@1\.error\(/ { errors[++error_count] = $0 }
END {
  for (i = 1; i <= surfaces; ++i) {
    surface = order[i]
    printf "%s %s commits %d\n", role[surface], attached[surface] == "" ? "none" : attached[surface], commits[surface]
  }
  for (i = 1; i <= error_count; ++i) print "error " errors[i]
}
