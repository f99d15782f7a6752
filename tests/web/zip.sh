#!/usr/bin/env bash
# The web folder's zip holds the page, the game's two files and the icon, the same bytes as the
# folder's, and the four come to at most 1 MB gzipped.
#   zip.sh WEB_FOLDER VERSION
set -euo pipefail
folder=$1
zip=$folder/pelloria-$2-web.zip
files=(index.html pelloria.js pelloria.wasm pelloria.png)
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "${files[@]}" | sort | tr '\n' ' ')
[ "$listed" = "$wanted" ] || {
    echo "FAIL: the zip holds $listed, not $wanted"
    exit 1
}
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
total=0
for file in "${files[@]}"; do
    cmp -s "$folder/$file" "$unpacked/$file" || {
        echo "FAIL: the zip's $file is not the folder's"
        exit 1
    }
    raw=$(stat -c %s "$folder/$file")
    gzipped=$(gzip -9c "$folder/$file" | wc -c)
    total=$((total + gzipped))
    echo "$file: $raw bytes, $gzipped gzipped"
done
echo "in all $total bytes gzipped"
[ "$total" -le 1048576 ] || {
    echo "FAIL: $total bytes gzipped, more than 1 MB"
    exit 1
}
