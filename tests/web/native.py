"""The native typovarn run headless on a key script, as the reference for the page and the fonts.

A run can read its fonts from a cut set instead of Debian's: OVERLAY's top folders are mounted
over the same folders of /usr/share in a private mount namespace (unshare), so every path the
machine knows stays as it is.
"""

import base64
import json
import os
import shlex
import subprocess
import sys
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
    (text, the run's folder in it written as FOLDER), the console log (bytes), the snapshot (PNG
    bytes or None) and the file afterwards."""
    with tempfile.TemporaryDirectory() as tmp:
        zel = os.path.join(tmp, "ZEL.COM")
        with open(zel, "wb") as f:
            f.write(file_bytes)
        env = {k: v for k, v in os.environ.items() if not k.startswith("VPC_")}
        env["COMSPEC"] = "/bin/true"  # the page runs no command; the reference runs a no-op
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

        # The screens' text the script asked for (text:text-N.txt), in order.
        texts = sorted((n for n in os.listdir(tmp) if n.startswith("text-") and n.endswith(".txt")),
                       key=lambda n: int(n[5:-4]))
        return {"status": p.returncode, "stdout": p.stdout.decode("utf-8", "replace"),
                "texts": [read(n).decode("utf-8") for n in texts],
                "stderr": p.stderr.decode("utf-8", "replace").replace(tmp, "FOLDER"),
                "console": read("console.log"),
                "snapshot": read("snap.png"), "file": read("ZEL.COM")}


def write_references(out_dir):
    """Every case of scripts.json run natively on the demo file, for the browser tests: one
    JSON file per case (status, stdout, the file afterwards, base64) and its snapshot PNG."""
    os.makedirs(out_dir, exist_ok=True)
    demo = demo_bytes()
    cases = runs()
    with open(os.path.join(out_dir, "demo.bin"), "wb") as f:
        f.write(demo)
    for group in ("runs", "failures", "refusals", "presses", "taps", "screen_texts"):
        for i, case in enumerate(cases.get(group, [])):
            data = demo[:case["file_bytes"]] if "file_bytes" in case else demo
            keys = case.get("keys", "F4")
            if group == "screen_texts":
                # The screen's text before each key: the screen the key was typed on.
                keys = " ".join(f"text:text-{n}.txt {k}" for n, k in enumerate(keys.split()))
            r = run(keys, data, case.get("env"))
            name = f"{group}-{i}"
            if r["snapshot"] is not None:
                with open(os.path.join(out_dir, name + ".png"), "wb") as f:
                    f.write(r["snapshot"])
            with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as f:
                json.dump({"case": case, "status": r["status"], "stdout": r["stdout"],
                           "stderr": r["stderr"], "input": base64.b64encode(data).decode(),
                           "file": base64.b64encode(r["file"]).decode(),
                           "snapshot": r["snapshot"] is not None, "texts": r["texts"]}, f,
                          ensure_ascii=False)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "reference":
        print("usage: native.py reference OUT_DIR", file=sys.stderr)
        sys.exit(2)
    write_references(sys.argv[2])
