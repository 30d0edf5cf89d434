"""The build-machine tools of the page's font cut and its tests, built by CMake in the native
Release build: the one beside $TYPOVARN_NATIVE, else build-release (configured if it is not)."""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build_dir():
    native = os.environ.get("TYPOVARN_NATIVE")
    if native:
        return os.path.dirname(os.path.abspath(native))
    return os.path.join(ROOT, "build-release")


def tool(target, name=None):
    """The path of TARGET's file in page-tools/ (NAME when it differs), brought up to date."""
    build = build_dir()
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", target], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build, "page-tools", name or target)
