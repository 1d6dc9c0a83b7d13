#!/usr/bin/env bash
# Installs the Debian 12 packages that the build and the tests need, and only the missing ones.
# Arguments are further packages.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf
  ca-certificates
  libavro-dev
  libcjose-dev
  libcli11-dev
  libcmark-dev
  libcmark-gfm-dev
  libcmark-gfm-extensions-dev
  libcsv-dev
  libcurl4-openssl-dev
  libgtest-dev
  libgumbo-dev
  libkainjow-mustache-dev
  libmicrohttpd-dev
  libmozjs-102-dev
  libpcre2-dev
  libprotobuf-dev
  libprotoc-dev
  libspdlog-dev
  libssl-dev
  liburiparser-dev
  libutf8proc-dev
  libxml2-dev
  libyaml-dev
  libzip-dev
  prometheus-cpp-dev
  python3-jsonschema
  rapidjson-dev
)

missing=()
for package in "${packages[@]}" "$@"; do
  status=$(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null || true)
  grep -qx installed <<<"$status" || missing+=("$package")
done
[ "${#missing[@]}" -gt 0 ] || exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install --yes --no-install-recommends "${missing[@]}"
