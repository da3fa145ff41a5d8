#!/bin/sh
# vux.exe ($VUX_EXE) under the run's Wine session, as the cli tests run a
# program: arguments, standard streams and exit status pass through. Wine
# reads the arguments and file names in the locale's character set: UTF-8.
LC_ALL=C.UTF-8 exec "${WINE:-/usr/lib/wine/wine64}" "$VUX_EXE" "$@"
