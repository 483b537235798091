#!/usr/bin/env bash
# Builds hrevolve for the browser into web/dist: index.html, page.js, page.css,
# hrevolve.js and hrevolve.wasm, a folder of static files that any web server can
# serve, and hrevolve.html, the same page in one file that also works from disk. Works offline with Debian's emscripten package, which is installed when
# missing (with sudo when not root), together with cmake and the console font.
#   bash web/build.sh                 build only
#   bash web/build.sh --serve [PORT]  build, then serve web/dist on http://127.0.0.1:PORT/ (8000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

serve=false
port=8000
if [[ "${1:-}" == "--serve" ]]; then
  serve=true
  port=${2:-8000}
elif [[ $# -gt 0 ]]; then
  echo "usage: bash web/build.sh [--serve [PORT]]" >&2
  exit 2
fi

# An Emscripten already on PATH (an emsdk, say) is used as it is.
packages=(cmake make console-setup-linux)
command -v em++ >/dev/null || packages+=(emscripten)
bash "$root/scripts/install-packages.sh" "${packages[@]}"

# Debian's emscripten runs its JavaScript tools with the node on PATH; when that
# node is not Debian's, it does not see Debian's acorn module without this.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
echo "web/build.sh: the page is in $root/web/dist"

if $serve; then
  exec node "$root/web/serve.mjs" --port "$port"
fi
