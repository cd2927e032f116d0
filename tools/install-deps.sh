# Sourced by ./play and ./test: installs the Debian packages the build needs, and only the
# ones that are missing. Nothing else is downloaded at build or run time.

HILLHOLD_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libcli11-dev libbox2d-dev libstb-dev libsdl2-dev
    emscripten nodejs node-acorn
    clang-format librsvg2-bin fonts-dejavu-core libgl1-mesa-dri gnuplot-nox
    xvfb xauth xdotool x11-apps
    chromium
)
# The browser tests' packages come through npm; a machine whose npm came with its Node.js keeps
# that one, any other gets Debian's.
command -v npm >/dev/null 2>&1 || HILLHOLD_PACKAGES+=(npm)

hillhold_missing_packages() {
    local pkg status
    for pkg in "${HILLHOLD_PACKAGES[@]}"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
        [ "$status" = installed ] || printf '%s\n' "$pkg"
    done
}

# Returns non-zero, after saying what to run, when packages are missing and cannot be installed.
hillhold_install_deps() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "hillhold: dpkg-query not found; this script installs Debian packages only." >&2
        echo "hillhold: install by hand: ${HILLHOLD_PACKAGES[*]}" >&2
        return 1
    fi

    local missing
    mapfile -t missing < <(hillhold_missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0

    local -a as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            as_root=(sudo -n)
        else
            echo "hillhold: these Debian packages are missing: ${missing[*]}" >&2
            echo "hillhold: install them as root, then run this again:" >&2
            echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
    fi

    echo "hillhold: installing missing packages: ${missing[*]}"
    "${as_root[@]}" apt-get update || return 1
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}" || return 1

    mapfile -t missing < <(hillhold_missing_packages)
    if [ "${#missing[@]}" -ne 0 ]; then
        echo "hillhold: still missing after apt-get install: ${missing[*]}" >&2
        return 1
    fi
}
