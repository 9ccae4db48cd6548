<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Accessibility</name>
    <message>
        <source>Passphrase made.</source>
        <translation>Frase clave creada.</translation>
    </message>
    <message>
        <source>No passphrase made.</source>
        <translation>No se creó ninguna frase clave.</translation>
    </message>
    <message>
        <source>No passwords made.</source>
        <translation>No se creó ninguna contraseña.</translation>
    </message>
    <message>
        <source>1 password made.</source>
        <translation>1 contraseña creada.</translation>
    </message>
    <message>
        <source>%1 passwords made.</source>
        <translation>%1 contraseñas creadas.</translation>
    </message>
    <message>
        <source>Press Tab to reach it.</source>
        <translation>Pulse Tab para llegar allí.</translation>
    </message>
    <message>
        <source>Press Tab to reach them.</source>
        <translation>Pulse Tab para llegar allí.</translation>
    </message>
    <message>
        <source>Press Tab %1 times to reach it.</source>
        <translation>Pulse Tab %1 veces para llegar allí.</translation>
    </message>
    <message>
        <source>Press Tab %1 times to reach them.</source>
        <translation>Pulse Tab %1 veces para llegar allí.</translation>
    </message>
</context>
<context>
    <name>EditorLauncher</name>
    <message>
        <source>No program opened the file (%1 ended with status %2)</source>
        <translation>Ningún programa abrió el archivo (%1 terminó con el estado %2)</translation>
    </message>
    <message>
        <source>No program opened the file (%1 was ended by signal %2)</source>
        <translation>Ningún programa abrió el archivo (%1 fue terminado por la señal %2)</translation>
    </message>
    <message>
        <source>No program to open files with was found (%1 is not installed)</source>
        <translation>No se encontró ningún programa para abrir archivos (%1 no está instalado)</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>No se pudo iniciar %1: %2</translation>
    </message>
    <message>
        <source>The text editor could not be started</source>
        <translation>No se pudo iniciar el editor de texto</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Out of Memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>The system has no more memory to give, and the run was ended.</source>
        <translation>El sistema no tiene más memoria disponible y la ejecución se ha detenido.</translation>
    </message>
    <message>
        <source>Building Passphrase</source>
        <translation>Crear frase de contraseña</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>débil</translation>
    </message>
    <message>
        <source>fair</source>
        <translation>aceptable</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>fuerte</translation>
    </message>
    <message>
        <source>very strong</source>
        <translation>muy fuerte</translation>
    </message>
    <message>
        <source>Opening Database</source>
        <translation>Abrir base de datos</translation>
    </message>
    <message>
        <source>Closing Database</source>
        <translation>Cerrar base de datos</translation>
    </message>
    <message>
        <source>Have tried three times to find three different words.    <byte value="xd"/>
The table may be corrupted.  Replace the %1<byte value="xd"/>
file with another copy.</source>
        <translation>Se ha intentado tres veces encontrar tres palabras distintas.    <byte value="xd"/>
La tabla puede estar dañada.  Sustituya el archivo<byte value="xd"/>
%1 por otra copia.</translation>
    </message>
    <message>
        <source>Reading Database</source>
        <translation>Leer base de datos</translation>
    </message>
    <message>
        <source>Reading Word List</source>
        <translation>Leer lista de palabras</translation>
    </message>
    <message>
        <source>Error:  %1 %2
Table is corrupted or empty.</source>
        <translation>Error:  %1 %2
La tabla está dañada o vacía.</translation>
    </message>
    <message>
        <source>Error:  %1<byte value="xd"/>
%2</source>
        <translation>Error:  %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Saving File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Opening File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Zelvane stopped while it was saving over<byte value="xd"/>
%1<byte value="xd"/>
which may now hold only part of the new text. The text it held before is kept in<byte value="xd"/>
%2<byte value="xd"/>
Copy it back if you need it, and delete the copy once you do not: it may hold passwords.</source>
        <translation>Zelvane se detuvo mientras guardaba sobre<byte value="xd"/>
%1<byte value="xd"/>
que ahora puede contener solo parte del texto nuevo. El texto que tenía antes se guarda en<byte value="xd"/>
%2<byte value="xd"/>
Cópielo de vuelta si lo necesita y elimine la copia cuando ya no la necesite: puede contener contraseñas.</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>The print job could not be started.</source>
        <translation>No se pudo iniciar la impresión.</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation>Números aleatorios</translation>
    </message>
    <message>
        <source>Zelvane cannot start: the system&apos;s random number source cannot be read (%1).</source>
        <translation>Zelvane no puede iniciarse: no se puede leer la fuente de números aleatorios del sistema (%1).</translation>
    </message>
    <message>
        <source>Error0%1
Routine:  %2</source>
        <translation>Error0%1
Rutina:  %2</translation>
    </message>
    <message>
        <source>Reinstalling the program restores the file.</source>
        <translation>Reinstalar el programa restaura el archivo.</translation>
    </message>
    <message>
        <source>The word database:</source>
        <translation>La base de datos de palabras:</translation>
    </message>
    <message>
        <source>The word database was looked for in:</source>
        <translation>Se buscó la base de datos de palabras en:</translation>
    </message>
    <message>
        <source>every user</source>
        <translation>cualquier usuario</translation>
    </message>
    <message>
        <source>its group</source>
        <translation>su grupo</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una tubería con nombre</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un enlace simbólico</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>otra cosa</translation>
    </message>
    <message>
        <source>the folder %1 changed while it was checked</source>
        <translation>la carpeta %1 cambió mientras se comprobaba</translation>
    </message>
    <message>
        <source>the folder %1 is owned by another user</source>
        <translation>la carpeta %1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>the folder %1 is writable by %2</source>
        <translation>la carpeta %1 la puede modificar %2</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>es %1, no un archivo normal</translation>
    </message>
    <message>
        <source>it is owned by another user</source>
        <translation>pertenece a otro usuario</translation>
    </message>
    <message>
        <source>it is writable by %1</source>
        <translation>la puede modificar %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be examined</source>
        <translation>no se puede examinar la carpeta %1</translation>
    </message>
    <message>
        <source>The word database %1 is not trusted: %2.<byte value="xd"/>
Words are read only from a regular file that no other user can change.</source>
        <translation>La base de datos de palabras %1 no es de confianza: %2.<byte value="xd"/>
Solo se leen palabras de un archivo normal que ningún otro usuario puede modificar.</translation>
    </message>
    <message>
        <source>The word database %1 is too large: a word database may hold at most %2 bytes.</source>
        <translation>La base de datos de palabras %1 es demasiado grande: puede tener como máximo %2 bytes.</translation>
    </message>
    <message>
        <source>Error:  %1%2</source>
        <translation>Error:  %1%2</translation>
    </message>
    <message>
        <source>Error:  %1%2<byte value="xd"/>
%3</source>
        <translation>Error:  %1%2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>file is not a word database: it holds none of the tables %1 to %2</source>
        <translation>el archivo no es una base de datos de palabras: no contiene ninguna de las tablas %1 a %2</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Archivos de texto (*.txt);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>Passwords</source>
        <translation>Contraseñas</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Frase clave</translation>
    </message>
    <message>
        <source>Page  %1</source>
        <translation>Página  %1</translation>
    </message>
</context>
<context>
    <name>ResultBox</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>StrengthLine</name>
    <message>
        <source>password</source>
        <translation>contraseña</translation>
    </message>
    <message>
        <source>passphrase</source>
        <translation>frase de contraseña</translation>
    </message>
    <message>
        <source>Strength: %1 bits (%2)</source>
        <translation>Seguridad: %1 bits (%2)</translation>
    </message>
    <message>
        <source>The min-entropy of one %1 made with these settings, worked out from how this
program draws it: %2 bits, rounded down. To an attacker who knows the settings, even
the likeliest %1 has a chance of at most 1 in 2^%2; the rating follows this figure.
Its Shannon entropy, the average over every %1 these settings make, is %3 bits.</source>
        <translation>La entropía mínima de una %1 creada con estos ajustes, calculada según cómo la
obtiene este programa: %2 bits, redondeada hacia abajo. Para un atacante que conoce los
ajustes, incluso la %1 más probable tiene como mucho una probabilidad de 1 entre 2^%2;
la valoración sigue esta cifra. Su entropía de Shannon, la media sobre todos los resultados
(%1) de estos ajustes, es de %3 bits.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The code of this translation&apos;s language: figures are written as it writes them.</comment>
        <translation>es</translation>
    </message>
    <message>
        <source>

Mixed Case raises letters of the whole batch at once, so the capitals of the other
passwords of a batch tell %1 bits about those of the first: to someone who sees
them, the first has that much less Shannon entropy. The figures above are for the
weakest password, the first, seen alone.</source>
        <translation>

«Mezcladas» pone en mayúscula letras de todo el lote a la vez, así que las mayúsculas
de las demás contraseñas de un lote dicen %1 bits de las de la primera: para quien las
ve, la primera tiene esa misma cantidad menos de entropía de Shannon. Las cifras de
arriba son las de la contraseña más débil, la primera, vista sola.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>No program is reading from it</source>
        <translation>Ningún programa lo está leyendo</translation>
    </message>
    <message>
        <source>It changed while it was being saved</source>
        <translation>El archivo cambió mientras se guardaba</translation>
    </message>
    <message>
        <source>It is a disk, not a file</source>
        <translation>Es un disco, no un archivo</translation>
    </message>
    <message>
        <source>It is a socket, not a file</source>
        <translation>Es un socket, no un archivo</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>No se puede escribir en el archivo existente %1</translation>
    </message>
    <message>
        <source>Its folder takes no new file, and its old text could not be kept aside while it is rewritten (%1); choose another folder</source>
        <translation>La carpeta no admite archivos nuevos y el texto anterior del archivo no se pudo guardar aparte mientras se reescribe (%1); elija otra carpeta</translation>
    </message>
    <message>
        <source>It is a link another user made in a folder others may write to</source>
        <translation>Es un enlace que otro usuario creó en una carpeta en la que otros pueden escribir</translation>
    </message>
    <message>
        <source>It is another user&apos;s file</source>
        <translation>Es un archivo de otro usuario</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Enter the characters to be omitted on the line below.  Leaving the line blank will default to none of this characters being omitted.  Pressing CANCEL will empty the line.</source>
        <translation>Escriba en la línea de abajo los caracteres que se omitirán.  Si deja la línea en blanco, no se omitirá ninguno de estos caracteres.  CANCELAR vacía la línea.</translation>
    </message>
    <message>
        <source>Characters to omit</source>
        <translation>Caracteres a omitir</translation>
    </message>
    <message>
        <source>Quantity error</source>
        <translation>Error de cantidad</translation>
    </message>
    <message>
        <source>Maximum value allowed is 1000</source>
        <translation>El valor máximo permitido es 1000</translation>
    </message>
    <message>
        <source>Freeware by %1
%2</source>
        <translation>Freeware de %1
%2</translation>
    </message>
    <message>
        <source>Written by %1</source>
        <translation>Escrito por %1</translation>
    </message>
    <message>
        <source> 1-Alphabetic Only</source>
        <translation> 1-Solo letras</translation>
    </message>
    <message>
        <source> 2-Numeric Mix</source>
        <translation> 2-Con números</translation>
    </message>
    <message>
        <source> 3-Special Char Mix</source>
        <translation> 3-Con símbolos</translation>
    </message>
    <message>
        <source> 4-Numeric and Special</source>
        <translation> 4-Números y símbolos</translation>
    </message>
    <message>
        <source> All %1</source>
        <translation> Todas %1</translation>
    </message>
    <message>
        <source> %1 to %2</source>
        <translation> %1 a %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Guardar &amp;como</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>What to &amp;create</source>
        <translation>&amp;Qué crear</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>P&amp;assphrase</source>
        <translation>&amp;Frase de contraseña</translation>
    </message>
    <message>
        <source>&amp;Min word length</source>
        <translation>&amp;Longitud mín. de palabra</translation>
    </message>
    <message>
        <source>%1 Chars</source>
        <translation>%1 caracteres</translation>
    </message>
    <message>
        <source>&amp;Type of case</source>
        <translation>&amp;Mayúsculas/minúsculas</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Minúsculas</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Mayúsculas</translation>
    </message>
    <message>
        <source>Propercase</source>
        <translation>Tipo título</translation>
    </message>
    <message>
        <source>Mixed Case</source>
        <translation>Mezcladas</translation>
    </message>
    <message>
        <source>Om&amp;it These Characters</source>
        <translation>&amp;Omitir estos caracteres</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>A&amp;cerca de</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Contraseñas</translation>
    </message>
    <message>
        <source>Number of passwords to create</source>
        <translation>Número de contraseñas</translation>
    </message>
    <message>
        <source>Special Considerations</source>
        <translation>Opciones especiales</translation>
    </message>
    <message>
        <source>  Number of letters per password to convert</source>
        <translation>  Letras a convertir por contraseña</translation>
    </message>
    <message>
        <source>Copy this password</source>
        <translation>Copiar esta contraseña</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Frase clave</translation>
    </message>
    <message>
        <source>Varying Word lengths</source>
        <translation>Longitud de palabra</translation>
    </message>
    <message>
        <source>Number of words per phrase</source>
        <translation>Palabras por frase</translation>
    </message>
    <message>
        <source>Special considerations</source>
        <translation>Opciones especiales</translation>
    </message>
    <message>
        <source>Copy this word</source>
        <translation>Copiar esta palabra</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
</context>
</TS>
