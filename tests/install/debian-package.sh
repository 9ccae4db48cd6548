#!/usr/bin/env bash
# Makes the Debian package and checks it: the installed tree under /usr plus the Debian documents,
# dependencies found by dpkg-shlibdeps, and no lintian errors. A missing tool is a failure, not a
# skipped check: scripts/setup --tests installs them all.
# Usage: debian-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps file lintian; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/setup --tests installs it"
done

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
package=$(find "$work" -maxdepth 1 -name 'zelvane_*.deb' | head -1)
[ -n "$package" ] || fail "cpack made no package"

files=$(dpkg-deb -c "$package" | awk '{print $6}')
for file in ./usr/bin/zelvane ./usr/lib/zelvane/modules/zelvane-print.so ./usr/share/zelvane/Vocabrix.mdb ./usr/share/doc/zelvane/copyright \
    ./usr/share/doc/zelvane/changelog.Debian.gz ./usr/share/man/man1/zelvane.1.gz ./usr/bin/zelvane-cli \
    ./usr/share/man/man1/zelvane-cli.1.gz ./usr/share/bash-completion/completions/zelvane-cli \
    ./usr/share/zsh/vendor-completions/_zelvane-cli ./usr/share/fish/vendor_completions.d/zelvane-cli.fish \
    ./usr/share/zelvane/translations/zelvane_de.qm ./usr/share/zelvane/translations/zelvane_fr.qm \
    ./usr/share/zelvane/translations/zelvane_es.qm; do
    grep -qx -- "$file" <<<"$files" || fail "$file is not in the package"
done

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# Printing's module brings Qt PrintSupport's.
for library in libqt6widgets6 libqt6printsupport6 libsodium23 libsqlite3-0 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "$library is not among the dependencies"
done

# The Wayland plugin is only recommended: the program falls back to X without it; without Qt's
# translations its standard buttons stay English.
recommends=$(dpkg-deb -f "$package" Recommends)
echo "Recommends: $recommends"
for package_name in fonts-liberation xdg-utils qt6-wayland qt6-translations-l10n; do
    grep -q "$package_name" <<<"$recommends" || fail "$package_name is not among the recommendations"
done

findings=$(lintian "$package" 2>&1 | grep -v 'root privileges' || true)
echo "${findings:-lintian: nothing to report}"
if grep -q '^E:' <<<"$findings"; then fail "lintian found errors"; fi
