# Shared by scripts/play and scripts/test: make sure the Debian packages the build needs are
# present, then configure and build one preset. Quiet when nothing is missing.

GV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

GV_PACKAGES=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libssl-dev openssl libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev xvfb xauth ccache
)

gv_missing_packages() {
  local missing=()
  for pkg in "${GV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

gv_ensure_packages() {
  local missing
  missing="$(gv_missing_packages)"
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "Gloomvault needs these Debian packages. Install them with:" >&2
      echo "  sudo apt-get install -y $missing" >&2
      exit 1
    fi
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# gv_build PRESET [targets...]: configure once, then build. Quiet when nothing is to be done;
# otherwise one line saying so and a progress count (in place on a terminal, every tenth of the
# way otherwise), with the compiler's messages shown as they come.
gv_build() {
  local preset="$1"; shift
  cd "$GV_ROOT"
  # A preset changed since the build was configured (a new option) is applied again.
  if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "build/$preset/CMakeCache.txt" ]; then
    echo "Configuring the $preset build..."
    cmake --preset "$preset" >/dev/null || return 1
  fi
  local status=0 tty=0
  [ -t 1 ] && tty=1
  set +e +o pipefail
  # ninja's own checks (the globbed folders, a CMake re-run) are not build steps worth a word.
  NINJA_STATUS='@@%f/%t@@ ' cmake --build --preset "$preset" -- "$@" | awk -v tty="$tty" -v preset="$preset" '
    /^@@[0-9]+\/[0-9]+@@ / {
      if ($0 ~ /Re-checking globbed directories|Re-running CMake/) next
      split(substr($1, 3, length($1) - 4), n, "/")
      if (!started) {
        printf "Building the %s build (%d steps; the first build takes a few minutes)...\n", preset, n[2]
        started = 1
      }
      pct = int(100 * n[1] / n[2])
      if (tty) { printf "\r  %3d%% (%d/%d)", pct, n[1], n[2]; fflush() }
      else if (pct >= shown + 10 || n[1] == n[2]) { printf "  %3d%% (%d/%d)\n", pct, n[1], n[2]; shown = pct; fflush() }
      next
    }
    /^ninja: no work to do/ { next }
    /^-- / { next }
    { if (tty && started) printf "\n"; print; fflush() }
    END { if (tty && started) printf "\n" }'
  status=${PIPESTATUS[0]}
  set -e -o pipefail
  return "$status"
}
