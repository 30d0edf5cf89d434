"""The native typovarn run headless on a key script, as the reference for the page and the fonts.

A run can read its fonts from a cut set instead of Debian's: OVERLAY's top folders are mounted
over the same folders of /usr/share in a private mount namespace (unshare), so every path the
machine knows stays as it is.
"""

import json
import os
import shlex
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPTS = os.path.join(HERE, "scripts.json")


def binary():
    return os.environ.get("TYPOVARN_NATIVE", os.path.join(ROOT, "build-release", "typovarn"))


def demo_bytes():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "ZEL.COM")
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "demo_file.sh"), path], check=True)
        with open(path, "rb") as f:
            return f.read()


def runs():
    with open(SCRIPTS, encoding="utf-8") as f:
        return json.load(f)


def _overlay_command(overlay, argv):
    mounts = " && ".join(
        f"mount --bind {shlex.quote(os.path.join(overlay, d))} {shlex.quote('/usr/share/' + d)}"
        for d in sorted(os.listdir(overlay)) if os.path.isdir(os.path.join(overlay, d)))
    unshare = ["unshare", "-m"] if os.getuid() == 0 else ["unshare", "-r", "-m"]
    return unshare + ["sh", "-c", mounts + " && exec " + " ".join(map(shlex.quote, argv))]


def run(keys, file_bytes, settings=None, overlay=None, preload=None, lookups=None):
    """One headless run in a fresh folder holding FILE_BYTES as ZEL.COM. SETTINGS: VPC_* names
    without the prefix, lower case, as in the page's address. Returns status, stdout and stderr
    (text), the console log (bytes), the snapshot (PNG bytes or None) and the file afterwards."""
    with tempfile.TemporaryDirectory() as tmp:
        zel = os.path.join(tmp, "ZEL.COM")
        with open(zel, "wb") as f:
            f.write(file_bytes)
        env = {k: v for k, v in os.environ.items() if not k.startswith("VPC_")}
        env.pop("COMSPEC", None)  # the page runs no command: neither does the reference
        env.update({"VPC_DISPLAY": "headless", "VPC_KEYS": keys,
                    "VPC_SNAPSHOT": os.path.join(tmp, "snap.png"),
                    "VPC_CONSOLE_LOG": os.path.join(tmp, "console.log")})
        for k, v in (settings or {}).items():
            env["VPC_" + k.upper()] = v
        if preload:
            env["LD_PRELOAD"] = preload
            env["FT_LOOKUPS_LOG"] = lookups
        argv = [binary()]
        if overlay:
            argv = _overlay_command(overlay, argv)
        p = subprocess.run(argv, cwd=tmp, env=env, capture_output=True, timeout=120)

        def read(name):
            path = os.path.join(tmp, name)
            if not os.path.exists(path):
                return None
            with open(path, "rb") as f:
                return f.read()

        return {"status": p.returncode, "stdout": p.stdout.decode("utf-8", "replace"),
                "stderr": p.stderr.decode("utf-8", "replace"), "console": read("console.log"),
                "snapshot": read("snap.png"), "file": read("ZEL.COM")}
