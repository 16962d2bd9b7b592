#!/bin/sh
# Compiler launcher of the clang check build: the compiler checks the source
# for errors only, and an empty object file stands for it for the build tool.
# A precompiled header is built as it is.
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out="$arg"
  prev="$arg"
done
case "$out" in
  *.pch) exec "$@" ;;
esac
"$@" -fsyntax-only && : > "$out"
