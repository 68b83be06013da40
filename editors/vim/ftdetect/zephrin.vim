" Script files of Zephrin Engine games: text files below a Data/Scripts/ or Scripts/ folder.
autocmd BufRead,BufNewFile */Data/Scripts/*.txt,*/Scripts/*.txt setfiletype zephrin
