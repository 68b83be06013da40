"""A small client of the Language Server Protocol (JSON-RPC with Content-Length framing), for
testing zephrin-tool lsp as an editor would talk to it."""
import os
import pathlib
import queue
import subprocess
import sys
import threading
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "support"))
import process_group  # noqa: E402
from framing import framed, read_messages  # noqa: E402


def uri_of(path):
    return pathlib.Path(path).resolve().as_uri()


class LspClient:
    def __init__(self, command, env=None):
        self.proc = process_group.popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env)
        self.next_id = 1
        self.messages = queue.Queue()
        self.notes = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        read_messages(self.proc.stdout, self.messages)

    def send(self, message):
        self.proc.stdin.write(framed(message))
        self.proc.stdin.flush()

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def _next(self, timeout):
        message = self.messages.get(timeout=timeout)
        if message is None:
            raise EOFError("the server closed its output")
        return message

    def request(self, method, params, timeout=20):
        """Sends a request and returns its whole response (notifications meanwhile are kept)."""
        rid = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": rid, "method": method, "params": params})
        while True:
            message = self._next(timeout)
            if message.get("id") == rid and "method" not in message:
                return message
            self.notes.append(message)

    def diagnostics(self, uri, timeout=20):
        """The next diagnostics published for `uri`."""
        for i, note in enumerate(self.notes):
            if note.get("method") == "textDocument/publishDiagnostics" and \
                    note["params"]["uri"] == uri:
                del self.notes[i]
                return note["params"]["diagnostics"]
        while True:
            message = self._next(timeout)
            if message.get("method") == "textDocument/publishDiagnostics" and \
                    message["params"]["uri"] == uri:
                return message["params"]["diagnostics"]
            self.notes.append(message)

    def initialize(self, root):
        reply = self.request("initialize", {"processId": None, "rootUri": uri_of(root),
                                            "capabilities": {}})
        self.notify("initialized", {})
        return reply["result"]

    def open(self, path, text, version=1):
        uri = uri_of(path)
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "zephrin", "version": version, "text": text}})
        return uri

    def change(self, uri, text, version):
        self.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": version},
                                               "contentChanges": [{"text": text}]})

    def at(self, method, uri, line, character):
        return self.request(method, {"textDocument": {"uri": uri},
                                     "position": {"line": line, "character": character}})

    def close(self):
        """shutdown, exit; returns the server's exit status."""
        self.request("shutdown", None)
        self.notify("exit", None)
        return self.wait()

    def wait(self):
        """Waits for the server to end; returns its exit status."""
        try:
            status = self.proc.wait(timeout=20)
        finally:
            process_group.end(self.proc, grace=0)
        self.reader.join(timeout=20)
        for stream in (self.proc.stdin, self.proc.stdout):
            if not stream.closed:
                stream.close()
        return status
