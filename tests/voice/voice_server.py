#!/usr/bin/python3
"""A pronunciation server for tests, on the loopback interface only. It
prints its port on the first line of its output and then serves until it is
killed or its standard input closes.

The file number in the requested name (.../<code>-<number>.wav) decides the
answer:
  1, 9, 9999, 10000, 56789   a good WAV sound
  2      404 with an HTML body
  3      200 with garbage
  4      a RIFF file that is not WAVE
  5      a Content-Length of 100 MiB (and a few bytes)
  6      a slow drip: one byte a second, far past any deadline
  7      a redirect to number 1
  8      a good sound without Content-Length
  11     a Content-Length larger than the body, then the connection closes
  12     a body of 3 MiB that announces itself honestly
  anything else: 404
GET /hits answers how many sound requests arrived (as text).
"""
import http.server
import re
import struct
import sys
import threading
import time


def good_wave():
    pcm = bytes(128 + int(60 * ((i // 8) % 2 * 2 - 1)) for i in range(800))
    return (b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
            + b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8)
            + b"data" + struct.pack("<I", len(pcm)) + pcm)


GOOD = good_wave()
hits = 0
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type="audio/wav", length=True):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        global hits
        if self.path == "/hits":
            with lock:
                body = str(hits).encode()
            self.send_body(200, body, "text/plain")
            return
        m = re.search(r"/\d+-(\d+)\.wav$", self.path)
        if not m:
            self.send_body(404, b"<html>not here</html>", "text/html")
            return
        with lock:
            hits += 1
        number = int(m.group(1))
        if number in (1, 9, 9999, 10000, 56789):
            self.send_body(200, GOOD)
        elif number == 2:
            self.send_body(404, b"<html><body>Not Found</body></html>", "text/html")
        elif number == 3:
            self.send_body(200, b"\x00garbage\xff" * 50)
        elif number == 4:
            body = b"RIFF" + struct.pack("<I", 40) + b"AVI " + b"\0" * 36
            self.send_body(200, body)
        elif number == 5:
            self.send_response(200)
            self.send_header("Content-Type", "audio/wav")
            self.send_header("Content-Length", str(100 * 1024 * 1024))
            self.end_headers()
            self.wfile.write(GOOD[:100])
            self.close_connection = True
        elif number == 6:
            self.send_response(200)
            self.send_header("Content-Type", "audio/wav")
            self.send_header("Content-Length", str(len(GOOD)))
            self.end_headers()
            try:
                for b in GOOD:
                    self.wfile.write(bytes([b]))
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
            self.close_connection = True
        elif number == 7:
            self.send_response(302)
            self.send_header("Location", self.path.replace("-7.wav", "-1.wav"))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif number == 8:
            self.send_body(200, GOOD, length=False)
        elif number == 11:
            self.send_response(200)
            self.send_header("Content-Type", "audio/wav")
            self.send_header("Content-Length", str(len(GOOD) + 1000))
            self.end_headers()
            self.wfile.write(GOOD)
            self.close_connection = True
        elif number == 12:
            self.send_body(200, GOOD + b"\0" * (3 * 1024 * 1024))
        else:
            self.send_body(404, b"<html>no such sound</html>", "text/html")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # Ends with its parent: when standard input closes.
    try:
        sys.stdin.read()
    except KeyboardInterrupt:
        pass
    server.shutdown()


if __name__ == "__main__":
    main()
