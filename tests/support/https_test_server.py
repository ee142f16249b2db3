#!/usr/bin/env python3
"""A small HTTPS server for the network tests. It listens on 127.0.0.1 only.

    https_test_server.py --cert CERT --key KEY --routes ROUTES.json --log REQUESTS.log
    https_test_server.py --plain --routes ROUTES.json --log REQUESTS.log   (plain HTTP)

ROUTES.json holds {"generation": N, "routes": {PATH: [ANSWER, ...]}}: a request path maps to a
list of answers given in turn; the last one repeats. The file is read again on every request, so
one server can serve a whole series of tests: a test rewrites the file with a new generation,
which starts every path from its first answer again.
Each answer is an object with:
    "status"          HTTP status (default 200)
    "body"            text body (UTF-8), or
    "body_hex"        body as hexadecimal bytes (for bytes that are not text), or
    "body_file"       path of a file whose bytes are the body
    "headers"         extra headers, e.g. {"Location": "/other.xml"}
    "declared_length" Content-Length to announce instead of the body's length: the connection
                      is closed after the body, so a larger value is a cut-off transfer
    "repeat"          send the body this many times over, as one long body (a huge answer
                      that the server never holds whole)
    "hang"            read the request and never answer it
    "stall"           send the headers and the body, then keep the connection open and send
                      nothing more (with a larger declared_length: a transfer that stops)
    "drip"            send the body at this many bytes a second, a few bytes at a time
    "head_delay_ms"   wait this long before the status line
    "location_first"  send the Location header straight after the status line, before any other
Paths not listed answer 404.

Every request is appended to the log as "METHOD PATH STATUS". The chosen port is printed on
the first line of standard output. The server ends when its parent process ends.
"""

import argparse
import ctypes
import http.server
import json
import os
import signal
import ssl
import sys
import threading
import time


def end_with_parent():
    # Linux: be signalled when the parent dies, so a crashed test leaves no server behind.
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_PDEATHSIG = 1
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    parent = os.getppid()
    end_with_parent()
    if os.getppid() != parent:
        return

    served = {}
    current = {"generation": None}
    lock = threading.Lock()
    log = open(args.log, "a", encoding="utf-8", buffering=1)

    def next_answer(path):
        with lock:
            with open(args.routes, encoding="utf-8") as f:
                table = json.load(f)
            if table.get("generation") != current["generation"]:
                current["generation"] = table.get("generation")
                served.clear()
            answers = table.get("routes", {}).get(path)
            if not answers:
                return {"status": 404, "body": "not found"}
            index = served.get(path, 0)
            served[path] = index + 1
            return answers[min(index, len(answers) - 1)]

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            answer = next_answer(self.path)
            status = int(answer.get("status", 200))

            if "body_hex" in answer:
                body = bytes.fromhex(answer["body_hex"])
            elif "body_file" in answer:
                with open(answer["body_file"], "rb") as body_file:
                    body = body_file.read()
            else:
                body = answer.get("body", "").encode("utf-8")

            with lock:
                log.write(f"GET {self.path} {'hang' if answer.get('hang') else status}\n")

            if answer.get("hang"):
                threading.Event().wait()   # until the server ends

            repeat = int(answer.get("repeat", 1))
            headers = dict(answer.get("headers", {}))

            if answer.get("head_delay_ms"):
                threading.Event().wait(answer["head_delay_ms"] / 1000.0)

            if answer.get("location_first"):
                # The status line, then Location at once: send_response would put Server and
                # Date first.
                self.send_response_only(status)
                if "Location" in headers:
                    self.send_header("Location", headers.pop("Location"))
                self.send_header("Server", self.version_string())
                self.send_header("Date", self.date_time_string())
            else:
                self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(answer.get("declared_length", len(body) * repeat)))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                drip = int(answer.get("drip", 0))
                if drip > 0:
                    self.wfile.flush()
                    # A few bytes every 20 ms, paced against the clock so the rate holds.
                    whole = body * repeat
                    piece = max(1, drip // 50)
                    started = time.monotonic()
                    for sent in range(0, len(whole), piece):
                        wait = started + sent / drip - time.monotonic()
                        if wait > 0:
                            time.sleep(wait)
                        self.wfile.write(whole[sent:sent + piece])
                        self.wfile.flush()
                else:
                    for _ in range(repeat):
                        self.wfile.write(body)
                self.wfile.flush()
                if answer.get("stall"):
                    threading.Event().wait()   # until the server ends
            except OSError:
                pass
            self.close_connection = True

        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            # A client that rejects the certificate or hangs up early is part of the tests.
            pass

    server = Server(("127.0.0.1", args.port), Handler)

    if not args.plain:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
