# What ./play and ./check share. Source it; everything it says goes to standard error.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "$*" >&2
    exit 1
}

# packages_of GROUP...: the packages that packages.txt lists in those groups.
packages_of() {
    for group in "$@"; do
        sed -n "/^\[$group\]/,/^\[/{/^[a-z0-9]/p}" "$root/packages.txt"
    done
}

# install_packages GROUP...: installs those that are missing. Without apt, it can only name them if the build fails.
install_packages() {
    if ! command -v apt-get >/dev/null; then
        advice="Fendle needs this system's equivalents of these Debian packages: $(packages_of "$@" | xargs)"
        return
    fi

    local installed missing as_root=()
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    mapfile -t missing < <(packages_of "$@" | grep -vxFf <(echo "$installed"))
    [ ${#missing[@]} -gt 0 ] || return 0

    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || fail "Please have these packages installed, then try again: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}" >&2
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=120)
    "${apt[@]}" update >&2 || echo "The package lists could not be updated; trying with the old ones." >&2
    "${apt[@]}" install --yes --no-install-recommends "${missing[@]}" >&2 || fail "Could not install: ${missing[*]}"
}

# One job for each core, as far as there is a gigabyte of memory for each.
job_count() {
    awk -v cores="$(nproc)" '/^MemTotal/ { jobs = int($2 / 1e6); print (jobs < 1 ? 1 : jobs < cores ? jobs : cores) }' \
        /proc/meminfo
}

# build PRESET: brings build/PRESET up to date, in silence when it already is.
build() {
    local folder="$root/build/$1"
    if [ ! -f "$folder/build.ninja" ]; then
        echo "Building the $1 preset. The first time takes a few minutes." >&2
        cmake -S "$root" --preset "$1" >/dev/null || fail "${advice:-The build could not be set up.}"
    fi
    NINJA_STATUS='[%f/%t] ' cmake --build "$folder" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(job_count)}" |
        show_progress >&2 || fail "The build failed."
}

# Keeps the build's steps on one line of a terminal, and passes on only its complaints in full.
show_progress() {
    local line
    while IFS= read -r line; do
        case $line in
            "[0/"* | "ninja: no work to do." | "-- "*) ;;
            "["*/*"] "*) [ ! -t 2 ] || printf '\033[K%.78s\r' "$line" ;;
            *) echo "$line" ;;
        esac
    done
    [ ! -t 2 ] || printf '\033[K'
}

# build_folder USAGE FOLDER: the folder, once it is known to hold a built playtest; an option in its place gets USAGE.
build_folder() {
    case "$2" in -*) fail "Usage: $1" ;; esac
    [ -x "$2/bin/playtest" ] || fail "$2 holds no bin/playtest; build one first, as in: cmake --preset release && cmake --build build/release"
    echo "$2"
}
