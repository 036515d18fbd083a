#!/usr/bin/env python3
"""Serves the built page's folder as a plain static server does, to this machine only:
the files in it and nothing else, and no listings of its folders.
    serve-page.py <page folder> [port]   (port 0 lets the system choose)
The first line printed names the address it serves on."""
import functools
import http.server
import sys


class PageFilesOnly(http.server.SimpleHTTPRequestHandler):
    # A folder without index.html is answered as missing, not listed.
    def list_directory(self, path):
        self.send_error(404, "Not found")
        return None

    def end_headers(self):
        # The levels are meant to be replaced on the server while the page is open.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve-page.py <page folder> [port]")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    handler = functools.partial(PageFilesOnly, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Serving {sys.argv[1]} on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


main()
