# fish completion for zelvane-cli.

complete -c zelvane-cli -f
complete -c zelvane-cli -s h -l help -d 'Print the help and exit'
complete -c zelvane-cli -l version -d 'Print the version and exit'
complete -c zelvane-cli -s n -l count -x -d 'How many, 1 to 1000000'
complete -c zelvane-cli -s l -l length -x -d 'Password length, 3 to 128'
complete -c zelvane-cli -l numeric -x -d 'Turn K letters into digits'
complete -c zelvane-cli -l special -x -d 'Turn K letters into special characters'
complete -c zelvane-cli -l mixed -x -d 'Turn K letters into digits or special characters'
complete -c zelvane-cli -l case -x -a 'lower upper proper mixed' -d 'Letter case'
complete -c zelvane-cli -l omit -x -d 'Special characters never to produce'
complete -c zelvane-cli -l rules -x -d "Passwords that a site's password rules accept"
complete -c zelvane-cli -l no-lookalikes -d 'Leave out characters easily misread for others'
complete -c zelvane-cli -s p -l passphrase -d 'Make passphrases instead of passwords'
complete -c zelvane-cli -s w -l words -x -d 'Words per phrase, 1 to 14'
complete -c zelvane-cli -l word-length -x \
    -a '3 4 5 6 7 8 3-4 3-5 3-6 3-7 3-8 4-5 4-6 4-7 4-8 5-6 5-7 5-8 6-7 6-8 7-8' -d 'Word length or range'
complete -c zelvane-cli -l group -x -a 'numeric special mixed' -d 'A group in place of one word'
complete -c zelvane-cli -s d -l separator -x -d 'Text between the words of a passphrase'
complete -c zelvane-cli -l database -r -F -d 'The word database for passphrases'
complete -c zelvane-cli -l wordlist -r -F -d 'A word list to take the words from instead'
complete -c zelvane-cli -l threads -x -d 'Threads that make the passphrases, 1 to 256'
complete -c zelvane-cli -l columns -d "The window's column layout, CR LF line ends"
complete -c zelvane-cli -l strength -d 'Print the strength of one result'
complete -c zelvane-cli -l json -d 'One JSON document of the results, settings and strength'
