" Highlighting of Zephrin Engine scripts for Vim and Neovim: the same pieces the TextMate grammar
" (editors/grammar) marks.
if exists('b:current_syntax')
  finish
endif

syntax case match
syntax match zephrinComment "//.*$" contains=@Spell
syntax region zephrinString start=+"+ end=+"\|$+ oneline
syntax match zephrinAlias "^\s*#alias\>"
syntax match zephrinAliasName ":\s*\zs[A-Za-z_][A-Za-z0-9_.]*" contained
syntax match zephrinAliasLine "^\s*#alias.*$" contains=zephrinAlias,zephrinAliasName,zephrinComment
syntax match zephrinSub "^\s*\zssub\(ObjectMain\|ObjectPlayerInteraction\|ObjectDraw\|ObjectStartup\|PlayerMain\|PlayerState\)\>.*$" contains=zephrinComment
syntax match zephrinKeyword "^\s*\zs\(if\|while\|else\|endif\|loop\|switch\|case\|default\|break\|endswitch\|endsub\)\>"
syntax match zephrinNumber "\(\<\|[-+]\)\d\+\>"
syntax match zephrinGroup "\<\(Object\|Player\|Stage\|KeyDown\|KeyPress\|Menu1\|Menu2\|Music\)\ze\(\[[^]]*\]\)\=\."
syntax match zephrinRegister "\<\(TempValue[0-7]\|CheckResult\|ArrayPos[01]\|TempObjectPos\|XScrollOffset\|YScrollOffset\|Global\)\>"
syntax match zephrinCall "\<[A-Za-z][A-Za-z0-9]*\ze\s*("
syntax match zephrinConstant "\<[A-Z][A-Z0-9_]\+\>"
syntax keyword zephrinConstant true false

highlight default link zephrinComment Comment
highlight default link zephrinString String
highlight default link zephrinAlias PreProc
highlight default link zephrinAliasName Constant
highlight default link zephrinSub Function
highlight default link zephrinKeyword Statement
highlight default link zephrinNumber Number
highlight default link zephrinGroup Type
highlight default link zephrinRegister Identifier
highlight default link zephrinCall Function
highlight default link zephrinConstant Constant

let b:current_syntax = 'zephrin'
