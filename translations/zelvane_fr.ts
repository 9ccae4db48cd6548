<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Accessibility</name>
    <message>
        <source>Passphrase made.</source>
        <translation>Phrase secrète créée.</translation>
    </message>
    <message>
        <source>No passphrase made.</source>
        <translation>Aucune phrase secrète créée.</translation>
    </message>
    <message>
        <source>No passwords made.</source>
        <translation>Aucun mot de passe créé.</translation>
    </message>
    <message>
        <source>1 password made.</source>
        <translation>1 mot de passe créé.</translation>
    </message>
    <message>
        <source>%1 passwords made.</source>
        <translation>%1 mots de passe créés.</translation>
    </message>
    <message>
        <source>Press Tab to reach it.</source>
        <translation>Appuyez sur Tab pour y accéder.</translation>
    </message>
    <message>
        <source>Press Tab to reach them.</source>
        <translation>Appuyez sur Tab pour y accéder.</translation>
    </message>
    <message>
        <source>Press Tab %1 times to reach it.</source>
        <translation>Appuyez %1 fois sur Tab pour y accéder.</translation>
    </message>
    <message>
        <source>Press Tab %1 times to reach them.</source>
        <translation>Appuyez %1 fois sur Tab pour y accéder.</translation>
    </message>
</context>
<context>
    <name>EditorLauncher</name>
    <message>
        <source>No program opened the file (%1 ended with status %2)</source>
        <translation>Aucun programme n’a ouvert le fichier (%1 s’est terminé avec le code %2)</translation>
    </message>
    <message>
        <source>No program opened the file (%1 was ended by signal %2)</source>
        <translation>Aucun programme n’a ouvert le fichier (%1 a été arrêté par le signal %2)</translation>
    </message>
    <message>
        <source>No program to open files with was found (%1 is not installed)</source>
        <translation>Aucun programme pour ouvrir les fichiers n’a été trouvé (%1 n’est pas installé)</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
        <source>The text editor could not be started</source>
        <translation>Impossible de lancer l’éditeur de texte</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Out of Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>The system has no more memory to give, and the run was ended.</source>
        <translation>Le système n’a plus de mémoire disponible ; l’exécution a été arrêtée.</translation>
    </message>
    <message>
        <source>Building Passphrase</source>
        <translation>Création de la phrase secrète</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>fair</source>
        <translation>moyenne</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>forte</translation>
    </message>
    <message>
        <source>very strong</source>
        <translation>très forte</translation>
    </message>
    <message>
        <source>Opening Database</source>
        <translation>Ouverture de la base de données</translation>
    </message>
    <message>
        <source>Closing Database</source>
        <translation>Fermeture de la base de données</translation>
    </message>
    <message>
        <source>Have tried three times to find three different words.    <byte value="xd"/>
The table may be corrupted.  Replace the %1<byte value="xd"/>
file with another copy.</source>
        <translation>Trois tentatives pour trouver trois mots différents ont échoué.    <byte value="xd"/>
La table est peut-être endommagée.  Remplacez le fichier<byte value="xd"/>
%1 par une autre copie.</translation>
    </message>
    <message>
        <source>Reading Database</source>
        <translation>Lecture de la base de données</translation>
    </message>
    <message>
        <source>Reading Word List</source>
        <translation>Lecture de la liste de mots</translation>
    </message>
    <message>
        <source>Error:  %1 %2
Table is corrupted or empty.</source>
        <translation>Erreur&#xa0;:  %1 %2
La table est endommagée ou vide.</translation>
    </message>
    <message>
        <source>Error:  %1<byte value="xd"/>
%2</source>
        <translation>Erreur&#xa0;:  %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Saving File</source>
        <translation>Enregistrement du fichier</translation>
    </message>
    <message>
        <source>Opening File</source>
        <translation>Ouverture du fichier</translation>
    </message>
    <message>
        <source>Zelvane stopped while it was saving over<byte value="xd"/>
%1<byte value="xd"/>
which may now hold only part of the new text. The text it held before is kept in<byte value="xd"/>
%2<byte value="xd"/>
Copy it back if you need it, and delete the copy once you do not: it may hold passwords.</source>
        <translation>Zelvane s’est arrêté pendant l’enregistrement par-dessus<byte value="xd"/>
%1<byte value="xd"/>
qui ne contient peut-être plus qu’une partie du nouveau texte. Le texte qu’il contenait avant est conservé dans<byte value="xd"/>
%2<byte value="xd"/>
Recopiez-le si vous en avez besoin, et supprimez la copie dès que vous n’en avez plus besoin : elle peut contenir des mots de passe.</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>The print job could not be started.</source>
        <translation>Impossible de lancer l’impression.</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation>Nombres aléatoires</translation>
    </message>
    <message>
        <source>Zelvane cannot start: the system&apos;s random number source cannot be read (%1).</source>
        <translation>Zelvane ne peut pas démarrer : la source de nombres aléatoires du système est illisible (%1).</translation>
    </message>
    <message>
        <source>Error0%1
Routine:  %2</source>
        <translation>Erreur0%1
Routine&#xa0;:  %2</translation>
    </message>
    <message>
        <source>Reinstalling the program restores the file.</source>
        <translation>Réinstaller le programme restaure le fichier.</translation>
    </message>
    <message>
        <source>The word database:</source>
        <translation>La base de mots&#xa0;:</translation>
    </message>
    <message>
        <source>The word database was looked for in:</source>
        <translation>La base de mots a été cherchée dans&#xa0;:</translation>
    </message>
    <message>
        <source>every user</source>
        <translation>tous les utilisateurs</translation>
    </message>
    <message>
        <source>its group</source>
        <translation>son groupe</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un lien symbolique</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>autre chose</translation>
    </message>
    <message>
        <source>the folder %1 changed while it was checked</source>
        <translation>le dossier %1 a changé pendant sa vérification</translation>
    </message>
    <message>
        <source>the folder %1 is owned by another user</source>
        <translation>le dossier %1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>the folder %1 is writable by %2</source>
        <translation>le dossier %1 est modifiable par %2</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>c&apos;est %1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is owned by another user</source>
        <translation>elle appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>it is writable by %1</source>
        <translation>elle est modifiable par %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be examined</source>
        <translation>le dossier %1 ne peut pas être examiné</translation>
    </message>
    <message>
        <source>The word database %1 is not trusted: %2.<byte value="xd"/>
Words are read only from a regular file that no other user can change.</source>
        <translation>La base de mots %1 n&apos;est pas fiable&#xa0;: %2.<byte value="xd"/>
Les mots ne sont lus que dans un fichier ordinaire qu&apos;aucun autre utilisateur ne peut modifier.</translation>
    </message>
    <message>
        <source>The word database %1 is too large: a word database may hold at most %2 bytes.</source>
        <translation>La base de mots %1 est trop grande&#xa0;: une base de mots peut contenir au plus %2 octets.</translation>
    </message>
    <message>
        <source>Error:  %1%2</source>
        <translation>Erreur&#xa0;:  %1%2</translation>
    </message>
    <message>
        <source>Error:  %1%2<byte value="xd"/>
%3</source>
        <translation>Erreur&#xa0;:  %1%2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>file is not a word database: it holds none of the tables %1 to %2</source>
        <translation>le fichier n&apos;est pas une base de mots&#xa0;: il ne contient aucune des tables %1 à %2</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>Passwords</source>
        <translation>Mots de passe</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Phrase secrète</translation>
    </message>
    <message>
        <source>Page  %1</source>
        <translation>Page  %1</translation>
    </message>
</context>
<context>
    <name>ResultBox</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>StrengthLine</name>
    <message>
        <source>password</source>
        <translation>mot de passe</translation>
    </message>
    <message>
        <source>passphrase</source>
        <translation>phrase secrète</translation>
    </message>
    <message>
        <source>Strength: %1 bits (%2)</source>
        <translation>Robustesse&#xa0;: %1 bits (%2)</translation>
    </message>
    <message>
        <source>The min-entropy of one %1 made with these settings, worked out from how this
program draws it: %2 bits, rounded down. To an attacker who knows the settings, even
the likeliest %1 has a chance of at most 1 in 2^%2; the rating follows this figure.
Its Shannon entropy, the average over every %1 these settings make, is %3 bits.</source>
        <translation>L’entropie minimale d’un résultat (%1) créé avec ces réglages, calculée d’après la façon
dont ce programme le tire : %2 bits, arrondie par défaut. Pour un attaquant qui connaît les
réglages, même le résultat (%1) le plus probable a au plus 1 chance sur 2^%2 ; la note suit
ce chiffre. Son entropie de Shannon, moyenne sur tous les résultats (%1) de ces réglages,
est de %3 bits.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The code of this translation&apos;s language: figures are written as it writes them.</comment>
        <translation>fr</translation>
    </message>
    <message>
        <source>

Mixed Case raises letters of the whole batch at once, so the capitals of the other
passwords of a batch tell %1 bits about those of the first: to someone who sees
them, the first has that much less Shannon entropy. The figures above are for the
weakest password, the first, seen alone.</source>
        <translation>

« Casse mixte » met en majuscules des lettres de tout le lot à la fois : les majuscules
des autres mots de passe d’un lot en disent %1 bit sur celles du premier ; pour qui les
voit, le premier a autant d’entropie de Shannon en moins. Les chiffres ci-dessus valent
pour le mot de passe le plus faible, le premier, pris seul.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>No program is reading from it</source>
        <translation>Aucun programme ne le lit</translation>
    </message>
    <message>
        <source>It changed while it was being saved</source>
        <translation>Le fichier a changé pendant l’enregistrement</translation>
    </message>
    <message>
        <source>It is a disk, not a file</source>
        <translation>C’est un disque, pas un fichier</translation>
    </message>
    <message>
        <source>It is a socket, not a file</source>
        <translation>C’est un socket, pas un fichier</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>Le fichier existant %1 n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>Its folder takes no new file, and its old text could not be kept aside while it is rewritten (%1); choose another folder</source>
        <translation>Le dossier n’accepte aucun nouveau fichier, et l’ancien texte du fichier n’a pas pu être mis de côté pendant la réécriture (%1) ; choisissez un autre dossier</translation>
    </message>
    <message>
        <source>It is a link another user made in a folder others may write to</source>
        <translation>C’est un lien créé par un autre utilisateur dans un dossier où d’autres peuvent écrire</translation>
    </message>
    <message>
        <source>It is another user&apos;s file</source>
        <translation>C’est le fichier d’un autre utilisateur</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Enter the characters to be omitted on the line below.  Leaving the line blank will default to none of this characters being omitted.  Pressing CANCEL will empty the line.</source>
        <translation>Saisissez sur la ligne ci-dessous les caractères à omettre.  Si la ligne reste vide, aucun de ces caractères ne sera omis.  ANNULER vide la ligne.</translation>
    </message>
    <message>
        <source>Characters to omit</source>
        <translation>Caractères à omettre</translation>
    </message>
    <message>
        <source>Quantity error</source>
        <translation>Erreur de quantité</translation>
    </message>
    <message>
        <source>Maximum value allowed is 1000</source>
        <translation>La valeur maximale autorisée est 1000</translation>
    </message>
    <message>
        <source>Freeware by %1
%2</source>
        <translation>Gratuiciel de %1
%2</translation>
    </message>
    <message>
        <source>Written by %1</source>
        <translation>Écrit par %1</translation>
    </message>
    <message>
        <source> 1-Alphabetic Only</source>
        <translation> 1-Lettres seules</translation>
    </message>
    <message>
        <source> 2-Numeric Mix</source>
        <translation> 2-Avec chiffres</translation>
    </message>
    <message>
        <source> 3-Special Char Mix</source>
        <translation> 3-Avec car. spéciaux</translation>
    </message>
    <message>
        <source> 4-Numeric and Special</source>
        <translation> 4-Chiffres + spéciaux</translation>
    </message>
    <message>
        <source> All %1</source>
        <translation> Toutes %1</translation>
    </message>
    <message>
        <source> %1 to %2</source>
        <translation> %1 à %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>What to &amp;create</source>
        <translation>&amp;Créer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>P&amp;assphrase</source>
        <translation>P&amp;hrase secrète</translation>
    </message>
    <message>
        <source>&amp;Min word length</source>
        <translation>&amp;Longueur min. des mots</translation>
    </message>
    <message>
        <source>%1 Chars</source>
        <translation>%1 caractères</translation>
    </message>
    <message>
        <source>&amp;Type of case</source>
        <translation>Ca&amp;sse</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Minuscules</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Majuscules</translation>
    </message>
    <message>
        <source>Propercase</source>
        <translation>Initiale majuscule</translation>
    </message>
    <message>
        <source>Mixed Case</source>
        <translation>Casse mixte</translation>
    </message>
    <message>
        <source>Om&amp;it These Characters</source>
        <translation>&amp;Omettre ces caractères</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Mots de passe</translation>
    </message>
    <message>
        <source>Number of passwords to create</source>
        <translation>Nombre de mots de passe</translation>
    </message>
    <message>
        <source>Special Considerations</source>
        <translation>Options spéciales</translation>
    </message>
    <message>
        <source>  Number of letters per password to convert</source>
        <translation>  Lettres à convertir par mot de passe</translation>
    </message>
    <message>
        <source>Copy this password</source>
        <translation>Copier ce mot de passe</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Phrase secrète</translation>
    </message>
    <message>
        <source>Varying Word lengths</source>
        <translation>Longueur des mots</translation>
    </message>
    <message>
        <source>Number of words per phrase</source>
        <translation>Mots par phrase</translation>
    </message>
    <message>
        <source>Special considerations</source>
        <translation>Options spéciales</translation>
    </message>
    <message>
        <source>Copy this word</source>
        <translation>Copier ce mot</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
</context>
</TS>
