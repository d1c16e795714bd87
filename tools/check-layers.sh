#!/bin/sh
# Fails when a file includes a file of a folder in a layer above its own (the
# README's layout table), or when a file under core/ includes a Qt header.
# Prints each offending file with the line.
set -e
cd "$(dirname "$0")/.."

# folder rank: a folder may include its own files and those of lower ranks.
RANKS="core 0
convert 1
xcursor 1
framework 2
tools 2
resources 3
document 4
dialogs 5
stockeditor 6
preview 7
editor 8
app 9"

rank() { echo "$RANKS" | awk -v f="$1" '$1 == f { print $2 }'; }

status=0
for folder in $(echo "$RANKS" | awk '{ print $1 }'); do
    own=$(rank "$folder")
    for file in $(find "$folder" -name '*.cpp' -o -name '*.h'); do
        for used in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)/.*|\1|p' "$file" | sort -u); do
            [ "$used" = "$folder" ] && continue
            other=$(rank "$used")
            [ -z "$other" ] && continue
            if [ "$other" -ge "$own" ]; then
                echo "$file: includes $used/, a layer not below $folder/:"
                grep -n "#include \"$used/" "$file" | sed 's/^/    /'
                status=1
            fi
        done
    done
done

qt=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*|q[a-z]*\.h)>' core \
    --include='*.cpp' --include='*.h' || true)
if [ -n "$qt" ]; then
    echo "core/ includes Qt, which the core may not use:"
    echo "$qt" | sed 's/^/    /'
    status=1
fi
exit $status
