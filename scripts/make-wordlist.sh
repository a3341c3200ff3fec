#!/bin/sh
# Writes a word list of the spell check: every word of a hunspell dictionary
# expanded with its affix rules (hunspell-tools' unmunch), UTF-8, one word a
# line. The dictionary's comment lines (those starting with a blank or a tab)
# and empty lines are left out.
# Usage: make-wordlist.sh DICTIONARY.dic AFFIXES.aff OUTPUT
set -eu
unmunch "$1" "$2" 2>/dev/null | grep -v '^[[:space:]]' | grep -v '^$' > "$3.tmp"
mv "$3.tmp" "$3"
