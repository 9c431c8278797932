"""What the picture tests share: the program under test, run through a wrapper where one is given
(Wine for the Windows build), a failure that ends the test, and ImageMagick's own programs (a
"convert" earlier in PATH may be another one).

    tests/SCRIPT.py PROGRAM [WRAPPER...]
"""
import os
import subprocess
import sys

PROGRAM = os.path.realpath(sys.argv[1])
WRAPPER = sys.argv[2:]
CONVERT = next(
    (path for path in ("/usr/bin/convert-im6.q16", "/usr/bin/magick", "/usr/bin/convert")
     if os.path.exists(path)),
    "convert",
)
IDENTIFY = next(
    (path for path in ("/usr/bin/identify-im6.q16", "/usr/bin/identify") if os.path.exists(path)),
    "identify",
)


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def run(*arguments, cwd, status=0):
    """Runs the program with `arguments` in `cwd`; fails unless it ends with `status`."""
    done = subprocess.run([*WRAPPER, PROGRAM, *arguments], cwd=cwd, capture_output=True)
    if done.returncode != status:
        fail(f"{' '.join(arguments[:6])}: status {done.returncode}, not {status}: "
             f"{done.stderr.decode(errors='replace')[:500]}")
    return done
