"""Programs that the Python tests start (a browser, the debug adapter, the language server, the
player under Wine), each in a session of its own, so that it and whatever it starts (a browser's
renderers, a game the adapter launched) form one process group, ended together on every way
out: the test's own close, a failed assertion, an exception, and the test script ending or
being asked to end (SIGTERM, as a test runner's timeout does)."""

import atexit
import os
import signal
import subprocess
import sys

_started = []


def popen(args, **kw):
    """subprocess.Popen in a new session; stdin from /dev/null unless given. The group is ended
    when the script ends, if it still runs then."""
    kw.setdefault("stdin", subprocess.DEVNULL)
    process = subprocess.Popen(args, start_new_session=True, **kw)
    _started.append(process)
    return process


def end(process, grace=10):
    """Asks the whole group of `process` to end (SIGTERM), kills what is left after `grace`
    seconds; the process's exit status."""
    if process.poll() is None:
        _signal_group(process, signal.SIGTERM)
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    # What the program started and left behind goes too.
    _signal_group(process, signal.SIGKILL)
    return process.wait()


def _signal_group(process, sig):
    try:
        os.killpg(process.pid, sig)
    except (ProcessLookupError, PermissionError):
        pass


def _end_all():
    for process in _started:
        _signal_group(process, signal.SIGKILL)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass


atexit.register(_end_all)


def _on_terminate(signum, _frame):
    # The test's finally blocks and the exit handler above run on the way out.
    sys.exit(128 + signum)


if signal.getsignal(signal.SIGTERM) in (signal.SIG_DFL, None):
    signal.signal(signal.SIGTERM, _on_terminate)
