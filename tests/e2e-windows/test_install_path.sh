#!/usr/bin/env bash
# vux.exe in the zip and the installer, and the installer's PATH choice,
# silently: /PATH=1 appends the folder to the
# user's PATH (vux then runs in any console), and the uninstaller takes out
# exactly that entry, even after the user added others behind it. A PATH
# that holds the folder already is left as it is by both; a PATH the
# installer made is removed again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
installer=$2
folder='C:\Program Files\VUX Writer'
files="$WINEPREFIX/drive_c/Program Files/VUX Writer"

# The zip beside the installer holds both programs too.
zip=${installer%-setup.exe}-win64.zip
listing=$(unzip -l "$zip")
for program in VuxWriter.exe vux.exe; do
    grep -q " $program\$" <<<"$listing" || fail "$program is not in $zip"
done

user_path() {
    "$WINE" reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Path *REG_[A-Z_]*SZ *//p'
}
set_user_path() {
    "$WINE" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1
}
install() {
    "$WINE" "$installer" /S "$@" </dev/null >/dev/null 2>&1 || fail "the installer failed"
    [ -f "$files/vux.exe" ] || fail "vux.exe is not in Program Files"
}
uninstall() {
    "$WINE" "$files/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
    gone() { [ ! -e "$files" ]; }
    wait_for gone || fail "the uninstaller left files behind"
}
expect_path() {
    local path
    path=$(user_path)
    [ "$path" = "$1" ] || fail "$2: the PATH is '$path', not '$1'"
}

# Without /PATH=1 nothing changes.
set_user_path 'C:\tools;%USERPROFILE%\bin'
install
expect_path 'C:\tools;%USERPROFILE%\bin' "a plain install"
uninstall

# With it the folder comes last, and vux runs by its name alone.
install /PATH=1
expect_path "C:\\tools;%USERPROFILE%\\bin;$folder" "an install with /PATH=1"
version=$("$WINE" cmd /c vux --version </dev/null 2>/dev/null | tr -d '\r')
[ "$version" = "vux 1.0.0.0" ] || fail "vux did not run from the PATH: '$version'"
set_user_path "C:\\tools;%USERPROFILE%\\bin;$folder;D:\\later"
uninstall
expect_path 'C:\tools;%USERPROFILE%\bin;D:\later' "after the uninstall"

# A PATH that names the folder already keeps it; one made by the installer goes.
set_user_path "$folder"
install /PATH=1
expect_path "$folder" "a PATH that held the folder"
uninstall
expect_path "$folder" "a PATH that held the folder, after the uninstall"
"$WINE" reg delete 'HKCU\Environment' /v Path /f >/dev/null 2>&1
install /PATH=1
expect_path "$folder" "an install where there was no PATH"
uninstall
[ -z "$(user_path)" ] || fail "the PATH the installer made was left behind"
echo "PASS"
