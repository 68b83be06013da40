"""Messages framed as the language server and the script debugger both frame them: a
Content-Length header, a blank line, then that many bytes of JSON."""
import json


def framed(message):
    """`message` (any JSON value) as the bytes to write."""
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def read_messages(stream, messages):
    """Puts each message read from the binary `stream` into the queue `messages`, and None once
    the stream ends."""
    while True:
        length = None
        while True:
            line = stream.readline()
            if not line:
                messages.put(None)
                return
            line = line.strip()
            if not line:
                break
            name, _, value = line.partition(b":")
            if name.lower() == b"content-length":
                length = int(value)
        messages.put(json.loads(stream.read(length)))
