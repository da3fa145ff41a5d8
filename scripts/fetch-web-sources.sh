#!/usr/bin/env bash
# Fetches the sources of the picture libraries vux links (libspng with zlib,
# libjpeg-turbo, giflib, libwebp) from Debian's archive, at the versions
# installed on this machine, into DIR (build-web/sources by default), with
# Debian's patches applied. The page compiles them to WebAssembly, so it
# decodes PNG, JPEG, GIF and WebP with the same code, to the same pixels, as
# vux. apt's own lists are left alone: the source lists live under DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath -m "${1:-build-web/sources}")

# The source package of each library vux is built against.
libraries=(libspng0 libturbojpeg0-dev libgif-dev libwebp-dev zlib1g-dev)
wanted=()
for p in "${libraries[@]}"; do
    wanted+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$p")")
done
stamp="$dir/fetched"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${wanted[*]}" ]; then
    exit 0
fi

rm -rf "$dir"
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial"
. /etc/os-release
{
    echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main"
    echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME-updates main"
    echo "deb-src http://deb.debian.org/debian-security $VERSION_CODENAME-security main"
} >"$dir/apt/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root -q
)
apt-get "${apt_options[@]}" update
(cd "$dir" && apt-get "${apt_options[@]}" source "${wanted[@]}")

# Each library under a name of its own, without its version.
for p in "${wanted[@]}"; do
    name=${p%%=*}
    version=${p#*=}
    version=${version#*:}
    mv "$dir/$name-${version%-*}" "$dir/$name"
done
echo "${wanted[*]}" >"$stamp"
