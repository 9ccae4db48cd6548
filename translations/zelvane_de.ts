<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Accessibility</name>
    <message>
        <source>Passphrase made.</source>
        <translation>Passphrase erstellt.</translation>
    </message>
    <message>
        <source>No passphrase made.</source>
        <translation>Keine Passphrase erstellt.</translation>
    </message>
    <message>
        <source>No passwords made.</source>
        <translation>Keine Passwörter erstellt.</translation>
    </message>
    <message>
        <source>1 password made.</source>
        <translation>1 Passwort erstellt.</translation>
    </message>
    <message>
        <source>%1 passwords made.</source>
        <translation>%1 Passwörter erstellt.</translation>
    </message>
    <message>
        <source>Press Tab to reach it.</source>
        <translation>Drücken Sie Tab, um dorthin zu gelangen.</translation>
    </message>
    <message>
        <source>Press Tab to reach them.</source>
        <translation>Drücken Sie Tab, um dorthin zu gelangen.</translation>
    </message>
    <message>
        <source>Press Tab %1 times to reach it.</source>
        <translation>Drücken Sie %1-mal Tab, um dorthin zu gelangen.</translation>
    </message>
    <message>
        <source>Press Tab %1 times to reach them.</source>
        <translation>Drücken Sie %1-mal Tab, um dorthin zu gelangen.</translation>
    </message>
</context>
<context>
    <name>EditorLauncher</name>
    <message>
        <source>No program opened the file (%1 ended with status %2)</source>
        <translation>Kein Programm hat die Datei geöffnet (%1 endete mit Status %2)</translation>
    </message>
    <message>
        <source>No program opened the file (%1 was ended by signal %2)</source>
        <translation>Kein Programm hat die Datei geöffnet (%1 wurde durch Signal %2 beendet)</translation>
    </message>
    <message>
        <source>No program to open files with was found (%1 is not installed)</source>
        <translation>Es wurde kein Programm zum Öffnen von Dateien gefunden (%1 ist nicht installiert)</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The text editor could not be started</source>
        <translation>Der Texteditor konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Out of Memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>The system has no more memory to give, and the run was ended.</source>
        <translation>Das System hat keinen Speicher mehr frei; der Lauf wurde beendet.</translation>
    </message>
    <message>
        <source>Building Passphrase</source>
        <translation>Passphrase erstellen</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>fair</source>
        <translation>mittel</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>very strong</source>
        <translation>sehr stark</translation>
    </message>
    <message>
        <source>Opening Database</source>
        <translation>Datenbank öffnen</translation>
    </message>
    <message>
        <source>Closing Database</source>
        <translation>Datenbank schließen</translation>
    </message>
    <message>
        <source>Have tried three times to find three different words.    <byte value="xd"/>
The table may be corrupted.  Replace the %1<byte value="xd"/>
file with another copy.</source>
        <translation>Dreimal wurde versucht, drei verschiedene Wörter zu finden.    <byte value="xd"/>
Die Tabelle ist möglicherweise beschädigt.  Ersetzen Sie die Datei<byte value="xd"/>
%1 durch eine andere Kopie.</translation>
    </message>
    <message>
        <source>Reading Database</source>
        <translation>Datenbank lesen</translation>
    </message>
    <message>
        <source>Reading Word List</source>
        <translation>Wortliste lesen</translation>
    </message>
    <message>
        <source>Error:  %1 %2
Table is corrupted or empty.</source>
        <translation>Fehler:  %1 %2
Die Tabelle ist beschädigt oder leer.</translation>
    </message>
    <message>
        <source>Error:  %1<byte value="xd"/>
%2</source>
        <translation>Fehler:  %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Saving File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Opening File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Zelvane stopped while it was saving over<byte value="xd"/>
%1<byte value="xd"/>
which may now hold only part of the new text. The text it held before is kept in<byte value="xd"/>
%2<byte value="xd"/>
Copy it back if you need it, and delete the copy once you do not: it may hold passwords.</source>
        <translation>Zelvane wurde beendet, während es diese Datei überschrieb:<byte value="xd"/>
%1<byte value="xd"/>
Sie enthält jetzt vielleicht nur einen Teil des neuen Textes. Ihr vorheriger Text liegt in<byte value="xd"/>
%2<byte value="xd"/>
Kopieren Sie ihn zurück, wenn Sie ihn brauchen, und löschen Sie die Kopie, sobald Sie sie nicht mehr brauchen; sie kann Passwörter enthalten.</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>The print job could not be started.</source>
        <translation>Der Druckauftrag konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation>Zufallszahlen</translation>
    </message>
    <message>
        <source>Zelvane cannot start: the system&apos;s random number source cannot be read (%1).</source>
        <translation>Zelvane kann nicht starten: Die Zufallsquelle des Systems kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>Error0%1
Routine:  %2</source>
        <translation>Fehler0%1
Routine:  %2</translation>
    </message>
    <message>
        <source>Reinstalling the program restores the file.</source>
        <translation>Eine Neuinstallation des Programms stellt die Datei wieder her.</translation>
    </message>
    <message>
        <source>The word database:</source>
        <translation>Die Wortdatenbank:</translation>
    </message>
    <message>
        <source>The word database was looked for in:</source>
        <translation>Die Wortdatenbank wurde gesucht in:</translation>
    </message>
    <message>
        <source>every user</source>
        <translation>alle Benutzer</translation>
    </message>
    <message>
        <source>its group</source>
        <translation>die Gruppe</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>etwas anderes</translation>
    </message>
    <message>
        <source>the folder %1 changed while it was checked</source>
        <translation>der Ordner %1 hat sich während der Prüfung geändert</translation>
    </message>
    <message>
        <source>the folder %1 is owned by another user</source>
        <translation>der Ordner %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the folder %1 is writable by %2</source>
        <translation>der Ordner %1 ist für %2 beschreibbar</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>sie ist %1, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is owned by another user</source>
        <translation>sie gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>it is writable by %1</source>
        <translation>sie ist für %1 beschreibbar</translation>
    </message>
    <message>
        <source>the folder %1 cannot be examined</source>
        <translation>der Ordner %1 lässt sich nicht prüfen</translation>
    </message>
    <message>
        <source>The word database %1 is not trusted: %2.<byte value="xd"/>
Words are read only from a regular file that no other user can change.</source>
        <translation>Die Wortdatenbank %1 ist nicht vertrauenswürdig: %2.<byte value="xd"/>
Wörter werden nur aus einer regulären Datei gelesen, die kein anderer Benutzer ändern kann.</translation>
    </message>
    <message>
        <source>The word database %1 is too large: a word database may hold at most %2 bytes.</source>
        <translation>Die Wortdatenbank %1 ist zu groß: eine Wortdatenbank darf höchstens %2 Byte umfassen.</translation>
    </message>
    <message>
        <source>Error:  %1%2</source>
        <translation>Fehler:  %1%2</translation>
    </message>
    <message>
        <source>Error:  %1%2<byte value="xd"/>
%3</source>
        <translation>Fehler:  %1%2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>file is not a word database: it holds none of the tables %1 to %2</source>
        <translation>die Datei ist keine Wortdatenbank: sie enthält keine der Tabellen %1 bis %2</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Page  %1</source>
        <translation>Seite  %1</translation>
    </message>
</context>
<context>
    <name>ResultBox</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>StrengthLine</name>
    <message>
        <source>password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Strength: %1 bits (%2)</source>
        <translation>Stärke: %1 Bit (%2)</translation>
    </message>
    <message>
        <source>The min-entropy of one %1 made with these settings, worked out from how this
program draws it: %2 bits, rounded down. To an attacker who knows the settings, even
the likeliest %1 has a chance of at most 1 in 2^%2; the rating follows this figure.
Its Shannon entropy, the average over every %1 these settings make, is %3 bits.</source>
        <translation>Die Min-Entropie je %1 mit diesen Einstellungen, berechnet aus dem Ziehverfahren
dieses Programms: %2 Bit, abgerundet. Für einen Angreifer, der die Einstellungen kennt,
hat selbst das wahrscheinlichste Ergebnis (%1) eine Chance von höchstens 1 zu 2^%2;
die Bewertung folgt dieser Zahl. Die Shannon-Entropie, der Mittelwert über alle mit
diesen Einstellungen erzeugten Ergebnisse (%1), beträgt %3 Bit.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The code of this translation&apos;s language: figures are written as it writes them.</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>

Mixed Case raises letters of the whole batch at once, so the capitals of the other
passwords of a batch tell %1 bits about those of the first: to someone who sees
them, the first has that much less Shannon entropy. The figures above are for the
weakest password, the first, seen alone.</source>
        <translation>

„Gemischt“ setzt Buchstaben der ganzen Serie auf einmal groß, daher verrät die
Großschreibung der anderen Passwörter einer Serie %1 Bit über die des ersten: Für
jemanden, der sie sieht, hat das erste so viel weniger Shannon-Entropie. Die Zahlen oben
gelten für das schwächste Passwort, das erste, für sich allein.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>No program is reading from it</source>
        <translation>Kein Programm liest daraus</translation>
    </message>
    <message>
        <source>It changed while it was being saved</source>
        <translation>Die Datei wurde während des Speicherns geändert</translation>
    </message>
    <message>
        <source>It is a disk, not a file</source>
        <translation>Das ist ein Datenträger, keine Datei</translation>
    </message>
    <message>
        <source>It is a socket, not a file</source>
        <translation>Das ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>Die vorhandene Datei %1 ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>Its folder takes no new file, and its old text could not be kept aside while it is rewritten (%1); choose another folder</source>
        <translation>Der Ordner nimmt keine neue Datei an, und der alte Text der Datei konnte beim Überschreiben nicht beiseitegelegt werden (%1); wählen Sie einen anderen Ordner</translation>
    </message>
    <message>
        <source>It is a link another user made in a folder others may write to</source>
        <translation>Das ist ein Link, den ein anderer Benutzer in einem Ordner angelegt hat, in den andere schreiben dürfen</translation>
    </message>
    <message>
        <source>It is another user&apos;s file</source>
        <translation>Das ist die Datei eines anderen Benutzers</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Enter the characters to be omitted on the line below.  Leaving the line blank will default to none of this characters being omitted.  Pressing CANCEL will empty the line.</source>
        <translation>Geben Sie in der Zeile unten die auszulassenden Zeichen ein.  Bleibt die Zeile leer, wird keines dieser Zeichen ausgelassen.  Mit ABBRECHEN wird die Zeile geleert.</translation>
    </message>
    <message>
        <source>Characters to omit</source>
        <translation>Auszulassende Zeichen</translation>
    </message>
    <message>
        <source>Quantity error</source>
        <translation>Ungültige Anzahl</translation>
    </message>
    <message>
        <source>Maximum value allowed is 1000</source>
        <translation>Der höchste zulässige Wert ist 1000</translation>
    </message>
    <message>
        <source>Freeware by %1
%2</source>
        <translation>Freeware von %1
%2</translation>
    </message>
    <message>
        <source>Written by %1</source>
        <translation>Geschrieben von %1</translation>
    </message>
    <message>
        <source> 1-Alphabetic Only</source>
        <translation> 1-Nur Buchstaben</translation>
    </message>
    <message>
        <source> 2-Numeric Mix</source>
        <translation> 2-Mit Ziffern</translation>
    </message>
    <message>
        <source> 3-Special Char Mix</source>
        <translation> 3-Mit Sonderzeichen</translation>
    </message>
    <message>
        <source> 4-Numeric and Special</source>
        <translation> 4-Ziffern + Sonderz.</translation>
    </message>
    <message>
        <source> All %1</source>
        <translation> Alle %1</translation>
    </message>
    <message>
        <source> %1 to %2</source>
        <translation> %1 bis %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>What to &amp;create</source>
        <translation>Was &amp;erzeugen</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>P&amp;assphrase</source>
        <translation>P&amp;assphrase</translation>
    </message>
    <message>
        <source>&amp;Min word length</source>
        <translation>&amp;Mindestwortlänge</translation>
    </message>
    <message>
        <source>%1 Chars</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>&amp;Type of case</source>
        <translation>&amp;Schreibweise</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>Propercase</source>
        <translation>Erster Buchstabe groß</translation>
    </message>
    <message>
        <source>Mixed Case</source>
        <translation>Gemischt</translation>
    </message>
    <message>
        <source>Om&amp;it These Characters</source>
        <translation>Zeichen &amp;auslassen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>Number of passwords to create</source>
        <translation>Anzahl der Passwörter</translation>
    </message>
    <message>
        <source>Special Considerations</source>
        <translation>Besonderheiten</translation>
    </message>
    <message>
        <source>  Number of letters per password to convert</source>
        <translation>  Umzuwandelnde Buchstaben je Passwort</translation>
    </message>
    <message>
        <source>Copy this password</source>
        <translation>Dieses Passwort kopieren</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Varying Word lengths</source>
        <translation>Wortlängen</translation>
    </message>
    <message>
        <source>Number of words per phrase</source>
        <translation>Wörter je Passphrase</translation>
    </message>
    <message>
        <source>Special considerations</source>
        <translation>Besonderheiten</translation>
    </message>
    <message>
        <source>Copy this word</source>
        <translation>Dieses Wort kopieren</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
</context>
</TS>
