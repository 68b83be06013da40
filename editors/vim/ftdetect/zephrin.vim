" Script files of Zephrin Engine games: text files below a Data/Scripts/ or Scripts/ folder. They
" end in .txt, which is plain text otherwise, so the file type is set over that one.
autocmd BufRead,BufNewFile */Data/Scripts/*.txt,*/Scripts/*.txt set filetype=zephrin
