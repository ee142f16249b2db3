#!/usr/bin/env bash
# Runs the network test program against HTTPS servers on 127.0.0.1 whose certificates come from
# a test certificate authority made here, at run time.
#
# The HTTPS client trusts only the system bundle and reads no variable that would point it
# elsewhere, so the program runs in a private mount namespace where a copy of the system bundle
# with the test authority added is bind-mounted over the system one. The machine itself is not
# changed: the mount exists only for this process and its children.
#
#   run_network_tests.sh NETWORK_TEST_PROGRAM [gtest options...]
#
# Exits 77 (reported as skipped) when no private mount namespace can be had.
set -euo pipefail

program="$1"
shift

system_bundle=/etc/ssl/certs/ca-certificates.crt
[ -f "$system_bundle" ] || { echo "no system certificate bundle at $system_bundle" >&2; exit 77; }

tls_dir=$(mktemp -d "${TMPDIR:-/tmp}/mapora-tls.XXXXXX")
trap 'rm -rf "$tls_dir"' EXIT

make_authority() {   # name
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=Mapora test authority $1" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$tls_dir/$1-ca.key" -out "$tls_dir/$1-ca.pem" 2>/dev/null
}

make_server_certificate() {   # authority name, output name [, days valid]
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$tls_dir/$2.key" -out "$tls_dir/$2.csr" 2>/dev/null
  printf '%s\n' "subjectAltName=IP:127.0.0.1,DNS:localhost" "basicConstraints=CA:FALSE" \
    "extendedKeyUsage=serverAuth" > "$tls_dir/$2.ext"
  openssl x509 -req -in "$tls_dir/$2.csr" -CA "$tls_dir/$1-ca.pem" -CAkey "$tls_dir/$1-ca.key" \
    -CAcreateserial -days "${3:-2}" -extfile "$tls_dir/$2.ext" -out "$tls_dir/$2.pem" 2>/dev/null
}

# "trusted" goes into the bundle; "stranger" is an authority the client has never heard of.
make_authority trusted
make_authority stranger
make_server_certificate trusted server
make_server_certificate stranger untrusted-server
# From the trusted authority, but its time ran out before it began.
make_server_certificate trusted expired-server -1

cat "$system_bundle" "$tls_dir/trusted-ca.pem" > "$tls_dir/bundle.crt"

export MAPORA_TEST_TLS_DIR="$tls_dir"

run_inside='mount --bind "$0" /etc/ssl/certs/ca-certificates.crt && exec "$@"'

if [ "$(id -u)" -eq 0 ]; then
  namespace=(unshare --mount --propagation private)
else
  # An unprivileged user namespace gives the same private mount table where the kernel allows it.
  namespace=(unshare --map-root-user --mount --propagation private)
fi

if ! "${namespace[@]}" true 2>/dev/null; then
  echo "cannot create a private mount namespace here; the network tests are skipped" >&2
  exit 77
fi

"${namespace[@]}" sh -c "$run_inside" "$tls_dir/bundle.crt" "$program" "$@"
