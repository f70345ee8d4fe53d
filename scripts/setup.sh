# Shared by scripts/run and scripts/test: installs the Debian packages that
# are missing, then configures and builds a preset. Sourced, not run.

# Packages every build needs.
NELKOR_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libcli11-dev nlohmann-json3-dev zlib1g-dev libpng-dev
  fonts-liberation fontconfig xvfb xauth
  librsvg2-bin
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin groff-base dpkg-dev
  bash-completion fish zsh
)

# What the windows preset needs besides: the MinGW-w64 cross compiler, Wine
# to run its tests (64-bit alone: the programs are 64-bit; the prefix is made
# without Wine's .NET and browser engines, so nothing is downloaded), Python
# for scripts/compare-windows; the window's tests and pictures run on a
# virtual X display, with Wine's own fonts for the system's captions; zlib
# built for MinGW-w64, linked statically; wixl builds the installer and
# msitools (msibuild, msiinfo, msiextract) completes it and reads it back.
NELKOR_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 python3 fonts-wine xvfb xauth wixl msitools)

nelkor_say() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; }

# Installs the named packages that are not installed yet.
nelkor_install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  nelkor_say "installing ${missing[*]}"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo)
    else
      nelkor_say "these Debian packages are missing and neither root nor sudo is available to install them: ${missing[*]}"
      return 1
    fi
  fi
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      nelkor_say "could not install: ${missing[*]}"
      return 1
    }
}

# Unpacks the source of a Debian package into build/debian-source/, for a
# library that Debian builds for Linux but not for MinGW: the Windows build
# compiles it from there with its own compiler. The deb-src entries live in a
# private apt configuration in that folder; the system's own is untouched.
# Prints the folder of the unpacked source.
nelkor_debian_source() {
  local package=$1 root
  root="$(pwd)/build/debian-source"
  local found
  found=$(find "$root" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit 2>/dev/null)
  if [ -n "$found" ]; then printf '%s\n' "$found"; return 0; fi
  mkdir -p "$root/apt/sources.list.d" "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$root/apt/sources.list.d/debian-src.sources"
  cat >"$root/apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$root/apt/sources.list.d";
Dir::State::Lists "$root/apt/lists";
Dir::Cache "$root/apt/cache";
CONF
  export APT_CONFIG="$root/apt/apt.conf"
  apt-get update -qq >/dev/null 2>&1
  # The newest version first; a mirror may lack the newest one's files.
  local version fetched=
  for version in $(apt-cache showsrc "$package" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -rV); do
    if (cd "$root" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
      fetched=yes
      break
    fi
  done
  unset APT_CONFIG
  if [ -z "$fetched" ]; then
    nelkor_say "could not fetch the Debian source of $package"
    return 1
  fi
  find "$root" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit
}

# Configures and builds one preset of CMakePresets.json.
nelkor_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset"
}
