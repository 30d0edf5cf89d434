"""The build-machine tools of the page (its font cut, icons and start-up glyphs) and of its tests,
built by CMake in the native Release build: the one beside $TYPOVARN_NATIVE, else build-release
(configured if it is not).

Usage: native_build.py TARGET...   builds the targets and prints the build's folder
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build_dir():
    native = os.environ.get("TYPOVARN_NATIVE")
    if native:
        return os.path.dirname(os.path.abspath(native))
    return os.path.join(ROOT, "build-release")


def built(*targets):
    """The build's folder, TARGETS brought up to date in it."""
    build = build_dir()
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", *targets], check=True,
                   stdout=subprocess.DEVNULL)
    return build


def tool(target, name=None):
    """The path of TARGET's file in page-tools/ (NAME when it differs), brought up to date."""
    return os.path.join(built(target), "page-tools", name or target)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print(built(*sys.argv[1:]))
