#!/usr/bin/python3
"""HTTPS peer for the tests: records each form POST and answers from the state folder.

state/reply   the body of the next answers ("@hang" waits 20 s without answering)
state/files/  served by GET
state/requests.jsonl  one JSON object per POST, the form's fields
Prints the port on the first line of its output, then serves until killed.
"""
import http.server, json, os, ssl, sys, threading, time, urllib.parse

cert, key, state = sys.argv[1:4]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, body, code=200):
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        fields = urllib.parse.parse_qs(self.rfile.read(length).decode(), keep_blank_values=True)
        with open(os.path.join(state, "requests.jsonl"), "a", encoding="utf-8") as log:
            log.write(json.dumps({"path": self.path, "fields": {k: v[0] for k, v in fields.items()}},
                                 ensure_ascii=False) + "\n")
        with open(os.path.join(state, "reply"), "rb") as f:
            reply = f.read()
        if reply == b"@hang":
            time.sleep(20)
            return
        self.answer(reply)

    def do_GET(self):
        path = os.path.join(state, "files", os.path.basename(self.path))
        if not os.path.isfile(path):
            self.answer(b"not found", 404)
            return
        with open(path, "rb") as f:
            self.answer(f.read())


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
# A peer ends with the test that started it, even when the test dies.
parent = os.getppid()


def watch_parent():
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


threading.Thread(target=watch_parent, daemon=True).start()
# A peer never outlives its test run by long.
threading.Timer(600, server.shutdown).start()
server.serve_forever()
