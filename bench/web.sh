#!/usr/bin/env bash
# The page's benchmarks in headless Chromium: site size gzip-compressed, navigation to the main
# screen (fresh profile per run), key press to frame for font-list scrolls. Usage: web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh build
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/bench.js build-web/site "${1:-9}"
