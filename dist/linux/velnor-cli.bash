# bash completion for velnor-cli.
# Command names come from "velnor-cli help" and the options of a command from
# "velnor-cli COMMAND --help", so new commands complete without a change here.

_velnor_cli()
{
    local cur prev words cword
    _init_completion || return

    if [[ $cword -eq 1 ]]; then
        local commands
        commands=$("$1" help 2>/dev/null | awk '/^Commands:/ {on=1; next} on && /^  [a-z]/ {print $1}')
        COMPREPLY=($(compgen -W "$commands help --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --msts | --into | --to)
            _filedir -d
            return
            ;;
        --ini | --db | -o | --output | --png | --csv)
            _filedir
            return
            ;;
        --lang)
            COMPREPLY=($(compgen -W "ru en" -- "$cur"))
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options
        options=$("$1" "${words[1]}" --help 2>/dev/null | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir
}
complete -F _velnor_cli velnor-cli
