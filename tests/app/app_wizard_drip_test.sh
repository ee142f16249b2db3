#!/usr/bin/env bash
# While the firmware server drips its catalogue (150 bytes a second), the wizard of the
# simulated-device editor answers keys: Connect, Erase and Activate as a user does, then Select
# Version, and once the catalogue is being read the all-ports key must change the wizard's title
# at once, again and again. The fetch then gives up on the drip within its limit and the wizard
# goes on to the file chooser.
#
# The editor asks the firmware server of its build (SERVER_BASE, an https address). The script
# runs in private mount and network namespaces of its own, where that server's host is 127.0.0.1
# (a hosts file of the test's own), a test certificate authority is trusted (a bundle of the
# test's own bind-mounted over the system's) and the test's HTTPS server listens on its port. The
# machine itself is not changed. Exits 77 (skipped) where no such namespaces can be had.
#   app_wizard_drip_test.sh APP SCREENSHOT_FOLDER SERVER_BASE SERVER_SCRIPT
set -euo pipefail
app="$1"; shots="$2"; base="$3"; server_script="$4"

if [ "${mapora_drip_namespace:-}" != "$$" ]; then
  if [ "$(id -u)" -eq 0 ]; then namespace=(unshare --mount --net --propagation private)
  else namespace=(unshare --map-root-user --mount --net --propagation private); fi
  "${namespace[@]}" true 2>/dev/null || { echo "no private network namespace here; skipped" >&2; exit 77; }
  export mapora_drip_namespace=$$ mapora_app_test_namespace=$$
  exec "${namespace[@]}" -- "$BASH" "$0" "$@"
fi

# https://HOST[:PORT]/PATH/
[[ "$base" =~ ^https://([^/:]+)(:([0-9]+))?(/.*)$ ]] || { echo "not an https base address: $base" >&2; exit 77; }
host="${BASH_REMATCH[1]}"; port="${BASH_REMATCH[3]:-443}"; path="${BASH_REMATCH[4]}"
ip link set lo up

source "$(dirname "$0")/x11_helpers.sh"
begin_app_test
main_title_of "$app"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$shots"

# The server's certificate, for its host name, from an authority only this namespace trusts.
tls="$work/tls"; mkdir -p "$tls"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "/CN=Mapora drip test authority" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=$host" \
  -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
if [[ "$host" =~ ^[0-9.]+$ ]]; then san="IP:$host"; else san="DNS:$host"; fi
printf '%s\n' "subjectAltName=$san" "basicConstraints=CA:FALSE" "extendedKeyUsage=serverAuth" > "$tls/server.ext"
openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
  -extfile "$tls/server.ext" -out "$tls/server.pem" 2>/dev/null
cat /etc/ssl/certs/ca-certificates.crt "$tls/ca.pem" > "$tls/bundle.crt"
mount --bind "$tls/bundle.crt" /etc/ssl/certs/ca-certificates.crt
printf '127.0.0.1 localhost\n127.0.0.1 %s\n' "$host" > "$work/hosts"
mount --bind "$work/hosts" /etc/hosts

# A catalogue of 4,000 bytes at 150 a second would take 27 s: far beyond the read's limit.
/usr/bin/python3 - "$work/routes.json" "${path}firmware.xml" <<'EOF'
import json, sys
release = '<fw pid="179" name="Zelvix" version="1.07" fw="fw/zelvix_v1.07.bin"/>'
body = '<?xml version="1.0" encoding="UTF-8"?>\n<firmwares>' + release + '<!--' + 'x' * 3900 + '--></firmwares>'
json.dump({"generation": 1, "routes": {sys.argv[2]: [{"body": body, "drip": 150}]}}, open(sys.argv[1], "w"))
EOF
: > "$work/requests.log"
/usr/bin/python3 "$server_script" --routes "$work/routes.json" --log "$work/requests.log" --port "$port" \
  --cert "$tls/server.pem" --key "$tls/server.key" > "$work/server.out" 2>&1 & server_pid=$!
trap 'status=$?; kill "$server_pid" 2>/dev/null || true; end_app_test $status' EXIT
for _ in $(seq 1 100); do [ -s "$work/server.out" ] && break; sleep 0.1; done
[ -s "$work/server.out" ] || fail "the test's HTTPS server did not start: $(cat "$work/server.out")"

start_editor "$app"
focus "$wid"

# The Firmware Upgrade button, then OK on the warning.
open_wizard "$wid"

step_button 0
ok_in_chooser connect
wait_for 20 wizard_title_is "Firmware Upgrade: Zelvix" || fail "Connect did not recognise the Zelvix: $(xdotool getwindowname "$wizard")"
step_button 1
wait_for_button 2 60
step_button 2
ok_in_chooser activate
wait_for_button 3 20

# Select Version: the probe is answered at once, then the catalogue drips.
step_button 3
reads() { [ "$(grep -c "GET ${path}firmware.xml 200" "$work/requests.log")" -ge 2 ]; }
wait_for 20 reads || fail "the wizard did not read the catalogue: $(cat "$work/requests.log")"
shot "$wizard" "$shots/wizard-catalogue-dripping.png"
focus "$wizard"

# Each press of the all-ports key toggles the title's "."; the pointer moves a pixel and back
# in the same call, which releases a key JUCE has left in Xlib's queue. The time runs from just
# before xdotool starts to the first look that sees the new title, so it includes both tools.
answer_ms() {   # answer_ms: the wizard's answer time to one press, in milliseconds
  local before now started
  before=$(xdotool getwindowname "$wizard")
  started=$(date +%s%N)
  xdotool key p mousemove_relative -- 1 0 mousemove_relative -- -1 0
  while now=$(xdotool getwindowname "$wizard"); [ "$now" = "$before" ]; do
    [ $(( $(date +%s%N) - started )) -lt 10000000000 ] || { echo 10000; return; }
  done
  echo $(( ($(date +%s%N) - started) / 1000000 ))
}
times=()
for _ in 1 2 3 4 5 6; do
  reads || break
  times+=("$(answer_ms)")
  sleep 0.2
done
echo "the wizard answered the all-ports key in: ${times[*]} ms (while the catalogue dripped)"
[ "${#times[@]}" -eq 6 ] || fail "the catalogue was read again before the keys were pressed"
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
# The median holds the issue's 100 ms with room for the two tools it includes on a busy
# machine; every press must be answered within a second. A held message thread answers none
# until the read ends.
[ "${sorted[2]}" -lt 250 ] || fail "the wizard answered keys slowly while the catalogue dripped: ${times[*]} ms"
[ "${sorted[5]}" -lt 1000 ] || fail "the wizard did not answer a key within a second: ${times[*]} ms"
# The drip still ran all along: the fetch had not given up before the last key.
[ "$(grep -c "GET ${path}firmware.xml 200" "$work/requests.log")" -eq 2 ] || fail "the fetch was made again: $(cat "$work/requests.log")"

# The read gives up on the drip within its limit and the wizard goes on to a file of its own.
wait_for 40 has_window '^Choose The Firmware File$' || fail "the wizard did not go on to the file chooser"
