#!/usr/bin/env bash
# Installs what is missing, builds Orvanta and starts it.
source "$(dirname "$0")/scripts_common.sh"
orv_install_missing
orv_build
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec "$ORV_BUILD/Orvanta" "$@"
