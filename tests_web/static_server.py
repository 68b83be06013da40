"""The static file server of the web page's tests: Python's http.server over a folder, plus two
ways of serving a page that hosting sites have:

- /sandboxed/PATH serves PATH with the header `Content-Security-Policy: sandbox allow-scripts`:
  the page runs as in an iframe sandboxed without allow-same-origin (an opaque origin).
- /no-slash/NAME serves NAME/index.html at that address itself, with no redirect to NAME/.

Run: python3 static_server.py PORT FOLDER
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):

    def log_message(self, *args):
        pass

    def end_headers(self):
        if getattr(self, "sandboxed", False):
            self.send_header("Content-Security-Policy", "sandbox allow-scripts")
        super().end_headers()

    def do_GET(self):
        self.sandboxed = False
        if self.path.startswith("/sandboxed/"):
            self.sandboxed = True
            self.path = self.path[len("/sandboxed"):]
        elif self.path.startswith("/no-slash/") and "/" not in self.path[len("/no-slash/"):]:
            self.path = "/" + self.path[len("/no-slash/"):] + "/index.html"
        super().do_GET()


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
