#!/usr/bin/env bash
# Desktop integration of a finished build (build/ unless another folder is
# given): installs it into a staging folder and checks what a desktop reads
# there (launcher, AppStream metainfo, file type, icons, manual page), that
# the installed program announces the window class and icons its launcher
# expects, then builds the Debian package and checks its contents and
# dependencies; lintian then checks the package as Debian checks its own.
# The package is made from the build given, which must be optimised and
# hardened (build/ is RelWithDebInfo, as Debian builds): CPack strips it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
usr=$stage/usr
app_id=io.github.vuxwriter.VuxWriter
mime_type=application/x-vux-screen

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() {
    echo "-- $*"
}

step "an optimised, hardened build"
cache() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
case $(cache CMAKE_BUILD_TYPE) in
Release | RelWithDebInfo | MinSizeRel) ;;
*) fail "$build is a '$(cache CMAKE_BUILD_TYPE)' build, not an optimised one" ;;
esac
[ "$(cache VUX_HARDENING)" = ON ] && [ "$(cache VUX_SANITIZE)" != ON ] ||
    fail "$build is not built with the hardening flags"

step "install into $usr"
cmake --install "$build" --prefix "$usr" >/dev/null

step "installed files"
expected=(
    bin/vuxwriter
    share/applications/vuxwriter.desktop
    share/icons/hicolor/16x16/apps/vuxwriter.png
    share/icons/hicolor/32x32/apps/vuxwriter.png
    share/icons/hicolor/48x48/apps/vuxwriter.png
    share/icons/hicolor/scalable/apps/vuxwriter.svg
    share/mime/packages/vuxwriter.xml
    "share/metainfo/$app_id.metainfo.xml"
    share/man/man1/vuxwriter.1.gz
    share/doc/vuxwriter/copyright
    share/doc/vuxwriter/changelog.Debian.gz
    share/lintian/overrides/vuxwriter
)
for f in "${expected[@]}"; do
    [ -f "$usr/$f" ] || fail "$f is not installed"
done
for size in 16 32 48; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/vuxwriter.png
    file "$icon" | grep -q "PNG image data, $size x $size," ||
        fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done
for program in "$usr"/bin/*; do
    [ -x "$program" ] || fail "$program is not executable"
    readelf -h "$program" | grep -q "Type: *DYN (Position-Independent" ||
        fail "$program is not position-independent"
    # Installed into the system's prefix, the programs find Qt where the
    # system keeps it; a search path of their own would be a build leftover.
    if readelf -d "$program" | grep -qE "RPATH|RUNPATH"; then
        fail "$program carries a library search path"
    fi
done
for page in "$usr"/share/man/man1/*.1.gz; do
    zcat "$page" | grep -q '^\.TH ' || fail "$page is not a manual page"
    if command -v man >/dev/null; then
        warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    fi
done

step "launcher"
desktop=$usr/share/applications/vuxwriter.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the launcher"
key() {
    sed -n "s/^$1=//p" "$desktop"
}
[ "$(key Name)" = "VUX Writer" ] || fail "the launcher's name is '$(key Name)'"
for k in Exec TryExec; do
    [ -x "$usr/bin/$(key "$k")" ] || fail "$k=$(key "$k") is not an installed program"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/$(key Icon).svg" ] ||
    fail "Icon=$(key Icon) is not in the icon theme"
grep -q "^Categories=Graphics;" "$desktop" || fail "the launcher is not in Graphics"
# The program takes no file on its command line: a launcher that offered
# itself for screen files would start it and drop the file.
if grep -q "^MimeType=" "$desktop"; then
    fail "the launcher offers to open files: $(key MimeType)"
fi

step "AppStream metainfo"
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
# Every remark, pedantic ones too, but the capitals of the catalogue id.
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1 |
    grep -E '^[EWIP]: ' | grep -v ': cid-contains-uppercase-letter ' || true)
[ -z "$remarks" ] || fail "appstreamcli remarks on the metainfo:
$remarks"
appstreamcli validate-tree --no-net "$stage"
version=$(cache CMAKE_PROJECT_VERSION)
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names no MIT licence"

step "copyright and changelog"
doc=$usr/share/doc/vuxwriter
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$doc/copyright" || fail "the copyright file is not in the machine-readable format"
# The licence paragraph, the last, holds LICENSE's text from "Permission" on.
tac "$doc/copyright" | sed '/^License: Expat$/q' | tac | tail -n +2 | sed 's/^ //; s/^\.$//' \
    >"$stage/licence.txt"
sed -n '/^Permission/,$p' LICENSE | diff -u - "$stage/licence.txt" ||
    fail "the copyright file's licence text is not that of LICENSE"
[ "$(zcat "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)" = "$version-1" ] ||
    fail "the changelog's last entry is not $version-1"

step "file type"
if command -v xmllint >/dev/null; then
    xmllint --noout "$usr/share/mime/packages/vuxwriter.xml" "$usr/share/icons/hicolor/scalable/apps/vuxwriter.svg"
fi
# Build the database a desktop would build from the staged type, in a copy,
# and look the type up there: file managers name and show screen files.
databases=$stage/databases
mkdir -p "$databases/mime/packages"
cp "$usr/share/mime/packages/vuxwriter.xml" "$databases/mime/packages/"
XDG_DATA_DIRS=$databases update-mime-database "$databases/mime"
grep -qx "[0-9]*:$mime_type:\*\.bit:cs" "$databases/mime/globs2" ||
    fail "*.bit is not registered as $mime_type: $(grep -F "$mime_type" "$databases/mime/globs2" || true)"
grep -qx "$mime_type" "$databases/mime/types" || fail "$mime_type is not a known type"

step "window class and icons of the installed program"
if command -v xvfb-run >/dev/null; then
    cat >"$stage/window-check.sh" <<'EOF'
set -euo pipefail
source tests/e2e/lib.sh
program=$1 work=$2 wm_class=$3
start_program "$program" "$work"
class=$(xprop -id "$MAIN_WINDOW" WM_CLASS)
# WM_CLASS holds the instance name, then the class a desktop matches against
# the launcher's StartupWMClass.
[ "$class" = "WM_CLASS(STRING) = \"vuxwriter\", \"$wm_class\"" ] ||
    fail "the window's class is not the launcher's $wm_class: $class"
icons=$(xprop -id "$MAIN_WINDOW" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) " ] ||
    fail "the window announces the icons: $icons"
close_program
EOF
    xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash "$stage/window-check.sh" \
        "$usr/bin/vuxwriter" "$stage/run" "$(key StartupWMClass)"
else
    echo "xvfb-run is not installed: skipped"
fi

step "Debian package"
rm -f "$build"/vuxwriter_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/vuxwriter_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no package"
fi
deb=${debs[0]}
echo "$deb"
dpkg-deb -I "$deb" control
dpkg-deb -c "$deb"
# The package holds exactly what the staged install holds.
(cd "$stage" && find usr ! -type d | sed 's|^|./|' | sort) >"$stage/installed.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$stage/packaged.txt"
diff -u "$stage/installed.txt" "$stage/packaged.txt" ||
    fail "the package and the install differ"
[ "$(dpkg-deb -f "$deb" Package)" = vuxwriter ] || fail "the package is not named vuxwriter"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "the package's version is not $version-1"
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "the package is not in section graphics"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
    grep -qE "(^|, )$p( \(|,|$)" <<<"$depends" || fail "Depends does not name $p: $depends"
done
# Every package named is one the system's package lists know.
sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$depends" | tr -d ' ' | grep . | while read -r p; do
    apt-cache show --no-all-versions "$p" >/dev/null 2>&1 || fail "Depends names $p, which apt does not know"
done

step "lintian"
# Errors and warnings fail, and so do the remarks on stripping and hardening,
# which lintian gives as information only.
tags=$(lintian --fail-on none --display-info "$deb")
[ -z "$tags" ] || echo "$tags"
if grep -E '^[EW]: |hardening-|unstripped-' <<<"$tags" >/dev/null; then
    fail "lintian rejects the package"
fi

echo "desktop checks passed"
