# bash completion for zelvane-cli                          -*- shell-script -*-
# It works with or without the bash-completion package, using its helpers where they are loaded.

_zelvane_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits "--case=up" at the "=": the flag is then one word further back.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    case $prev in
    --case)
        COMPREPLY=($(compgen -W 'lower upper proper mixed' -- "$cur"))
        return
        ;;
    --group)
        COMPREPLY=($(compgen -W 'numeric special mixed' -- "$cur"))
        return
        ;;
    --word-length)
        COMPREPLY=($(compgen -W '3 4 5 6 7 8 3-4 3-5 3-6 3-7 3-8 4-5 4-6 4-7 4-8 5-6 5-7 5-8 6-7 6-8 7-8' \
            -- "$cur"))
        return
        ;;
    --database | --wordlist)
        # File names as bash-completion completes them, where it is loaded; else compgen's, one a
        # line, so that a name with a space in it stays one name.
        if declare -F _filedir >/dev/null; then
            _filedir
        else
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        fi
        return
        ;;
    -n | --count | -l | --length | --numeric | --special | --mixed | --omit | -w | --words | -d | --separator | \
        --threads | --rules)
        # A number or a text of the user's own.
        COMPREPLY=()
        return
        ;;
    esac
    COMPREPLY=($(compgen -W '-h --help --version -n --count -l --length --numeric --special --mixed --case
        --omit --rules --no-lookalikes -p --passphrase -w --words --word-length --group -d --separator --database --wordlist
        --threads --columns --strength --json' -- "$cur"))
}
complete -F _zelvane_cli zelvane-cli

