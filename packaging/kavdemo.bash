# bash completion for the kavdemos programs, installed under each name.
_kavdemos() {
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local command="${COMP_WORDS[0]##*/}"
    case "$command" in
        kavdemo)
            if [[ "$cur" == -* ]]; then
                COMPREPLY=($(compgen -W "--help --version --settings" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -X '!*.[Bb][Aa][Tt]' -- "$cur") $(compgen -d -- "$cur"))
            fi ;;
        datapng)
            if [ "$COMP_CWORD" -eq 1 ]; then
                COMPREPLY=($(compgen -W "export import --help --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        preview)
            if [ "$COMP_CWORD" -eq 1 ]; then
                COMPREPLY=($(compgen -W "text script sprites field --help --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        *)
            COMPREPLY=($(compgen -W "--help --version --settings" -- "$cur")) ;;
    esac
}
complete -F _kavdemos kavdemo pcxshow tilespin tileroll intro fieldwalk brawl datapng preview
