<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>vantrel::Failure</name>
    <message>
        <source>Encrypt</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>There is not enough memory for a message this long.</source>
        <translation>No hay memoria suficiente para un mensaje tan largo.</translation>
    </message>
    <message>
        <source>The system&apos;s random source failed, so no IV could be drawn and no message was made.</source>
        <translation>La fuente de aleatoriedad del sistema ha fallado: no se pudo obtener ningún IV y no se ha creado ningún mensaje.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; no message was made.</source>
        <translation>La biblioteca criptográfica ha fallado; no se ha creado ningún mensaje.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; nothing was decrypted.</source>
        <translation>La biblioteca criptográfica ha fallado; no se ha descifrado nada.</translation>
    </message>
    <message>
        <source>Derived key too long</source>
        <translation>Clave derivada demasiado larga</translation>
    </message>
    <message>
        <source>There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an encrypted message in.</source>
        <translation>No hay nada que descifrar: el cuadro del mensaje cifrado está vacío. Pulse primero «Cifrar» o pegue un mensaje cifrado.</translation>
    </message>
    <message>
        <source>It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.</source>
        <translation>No es Base64: el Base64 se compone de grupos de cuatro caracteres, y el último grupo aquí no está completo.</translation>
    </message>
    <message>
        <source>The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.</source>
        <extracomment>%1 is the character&apos;s place in the password, counted from 1; %2 its UTF-16 unit in hexadecimal.</extracomment>
        <translation>La contraseña no se puede usar: su carácter %1 es la mitad de un par suplente UTF-16 (U+%2) sin su otra mitad. Ningún teclado permite escribir un carácter así, y no tiene bytes de los que derivar una clave. Escriba de nuevo la contraseña.</translation>
    </message>
    <message>
        <source>This looks like typed text, not an encrypted message: it has words with spaces between them. Encrypt writes an encrypted message as one line of Base64, and where one is wrapped, only line breaks divide it. Type your message into the box for the message, and press Encrypt.</source>
        <translation>Esto parece texto escrito a mano, no un mensaje cifrado: tiene palabras con espacios entre ellas. «Cifrar» escribe un mensaje cifrado como una sola línea de Base64, y donde uno está partido, solo lo dividen saltos de línea. Escriba su mensaje en el campo del mensaje y pulse «Cifrar».</translation>
    </message>
    <message>
        <source>This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt writes, at least 44 characters long.</source>
        <translation>Esto no es un mensaje cifrado: es demasiado corto. Un mensaje cifrado es el texto Base64 que escribe «Cifrar», de al menos 44 caracteres.</translation>
    </message>
    <message>
        <source>This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its &apos;=&apos;, and more text follows. Decrypt one at a time.</source>
        <translation>Esto parece dos mensajes cifrados pegados juntos, o uno pegado dos veces: un mensaje termina con su «=», y sigue más texto. Descifre uno cada vez.</translation>
    </message>
    <message>
        <source>This text holds a character that an encrypted message never has: it has only letters, digits, &apos;+&apos; and &apos;/&apos;, and &apos;=&apos; at its end. Delete that character, or copy the message again.</source>
        <translation>Este texto contiene un carácter que un mensaje cifrado nunca tiene: solo tiene letras, dígitos, «+» y «/», y «=» al final. Borre ese carácter o copie el mensaje de nuevo.</translation>
    </message>
    <message>
        <source>This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole message again, from its first character to its last.</source>
        <translation>Este mensaje cifrado no está completo: falta una parte, o se le añadió algo. Copie de nuevo el mensaje entero, de su primer carácter al último.</translation>
    </message>
    <message>
        <source>This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first character to its last.</source>
        <translation>Este mensaje cifrado parece cortado: le falta el final. Copie de nuevo el mensaje entero, de su primer carácter al último.</translation>
    </message>
    <message>
        <source>This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again.</source>
        <translation>Este mensaje cifrado ha sido modificado: no es como lo escribe «Cifrar». Copie de nuevo el mensaje entero.</translation>
    </message>
    <message>
        <source>noncharacter</source>
        <extracomment>This and the names after it go into &quot;the invisible character U+%1 (%2)&quot;, in lower case, as within a sentence.</extracomment>
        <translation>no carácter</translation>
    </message>
    <message>
        <source>control character</source>
        <translation>carácter de control</translation>
    </message>
    <message>
        <source>format character</source>
        <translation>carácter de formato</translation>
    </message>
    <message>
        <source>private-use character</source>
        <translation>carácter de uso privado</translation>
    </message>
    <message>
        <source>unassigned code point</source>
        <translation>punto de código sin asignar</translation>
    </message>
    <message>
        <source>space separator</source>
        <translation>separador de espacio</translation>
    </message>
    <message>
        <source>line separator</source>
        <translation>separador de línea</translation>
    </message>
    <message>
        <source>paragraph separator</source>
        <translation>separador de párrafo</translation>
    </message>
    <message>
        <source>combining mark</source>
        <translation>marca combinante</translation>
    </message>
    <message>
        <source>enclosing mark</source>
        <translation>marca envolvente</translation>
    </message>
    <message>
        <source>It is not Base64: the byte 0x%1 on line %2, column %3 starts no character, and is not in the Base64 alphabet.</source>
        <translation>No es Base64: el byte 0x%1 en la línea %2, columna %3 no empieza ningún carácter y no pertenece al alfabeto Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the invisible character U+%1 (%2) on line %3, column %4 is not in the Base64 alphabet.</source>
        <extracomment>%2 is the name of the character&apos;s kind, such as &quot;format character&quot;.</extracomment>
        <translation>No es Base64: el carácter invisible U+%1 (%2) en la línea %3, columna %4 no pertenece al alfabeto Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the character &apos;%1&apos; (U+%2) on line %3, column %4 is not in the Base64 alphabet.</source>
        <translation>No es Base64: el carácter «%1» (U+%2) en la línea %3, columna %4 no pertenece al alfabeto Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the padding &apos;=&apos; on line %1, column %2 stands where no group of four characters can end.</source>
        <translation>No es Base64: el relleno «=» en la línea %1, columna %2 está donde ningún grupo de cuatro caracteres puede terminar.</translation>
    </message>
    <message>
        <source>It is not Base64: more text follows the padding &apos;=&apos; on line %1, column %2, which ends a Base64 text.</source>
        <translation>No es Base64: sigue más texto tras el relleno «=» en la línea %1, columna %2, que termina un texto Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the character &apos;%1&apos; on line %2, column %3, before the padding, carries bits that no byte uses.</source>
        <translation>No es Base64: el carácter «%1» en la línea %2, columna %3, antes del relleno, contiene bits que no pertenecen a ningún byte.</translation>
    </message>
    <message numerus="yes">
        <source>This is not an encrypted message: its %Ln hexadecimal digits are a key or an IV, as the boxes above show them. An encrypted message is the Base64 text that Encrypt writes into the box for it.</source>
        <translation>
            <numerusform>Esto no es un mensaje cifrado: su %Ln dígito hexadecimal es una clave o un IV, como los muestran los campos de arriba. Un mensaje cifrado es el texto Base64 que «Cifrar» escribe en su campo.</numerusform>
            <numerusform>Esto no es un mensaje cifrado: sus %Ln dígitos hexadecimales son una clave o un IV, como los muestran los campos de arriba. Un mensaje cifrado es el texto Base64 que «Cifrar» escribe en su campo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It decodes to only %Ln of the 32 bytes or more that an encrypted message has: 16 of IV and at least one block of 16.</source>
        <translation>
            <numerusform>Decodificado ocupa solo %Ln byte, y un mensaje cifrado tiene 32 o más: 16 de IV y al menos un bloque de 16.</numerusform>
            <numerusform>Decodificado ocupa solo %Ln bytes, y un mensaje cifrado tiene 32 o más: 16 de IV y al menos un bloque de 16.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It decodes to %Ln bytes, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.</source>
        <translation>
            <numerusform>Decodificado ocupa %Ln byte, que no es múltiplo de 16; un mensaje cifrado es el IV y bloques enteros de 16.</numerusform>
            <numerusform>Decodificado ocupa %Ln bytes, que no es múltiplo de 16; un mensaje cifrado es el IV y bloques enteros de 16.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>This would make the password %1 characters long, and a password has at most %2. The text looks like a message rather than a password, so it was not put into the password box: a message goes into the box above, an encrypted one into the box below.</source>
        <translation>La contraseña tendría entonces %1 caracteres, y una contraseña tiene como máximo %2. El texto parece un mensaje y no una contraseña, así que no se ha puesto en el cuadro de la contraseña: un mensaje va en el cuadro de arriba, y uno cifrado en el de abajo.</translation>
    </message>
</context>
<context>
    <name>vantrel::PasswordBox</name>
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
    <name>vantrel::explanations</name>
    <message>
        <source>The message to encrypt, as you type or paste it.</source>
        <translation>El mensaje que se va a cifrar, tal como lo escribe o lo pega.</translation>
    </message>
    <message>
        <source>Encrypt turns it into bytes (UTF-8, each line break as CR LF), pads them to whole blocks of 16 bytes and encrypts them. The box keeps its text.</source>
        <translation>«Cifrar» lo convierte en bytes (UTF-8, cada salto de línea como CR LF), los rellena hasta bloques enteros de 16 bytes y los cifra. El cuadro conserva su texto.</translation>
    </message>
    <message>
        <source>The password from which Encrypt and Decrypt derive the key; what you type is hidden.</source>
        <translation>La contraseña de la que «Cifrar» y «Descifrar» derivan la clave; lo que escribe queda oculto.</translation>
    </message>
    <message>
        <source>It is stored nowhere, not in the encrypted message either: whoever decrypts must know it, and choose the same key derivation method.</source>
        <translation>No se guarda en ninguna parte, tampoco en el mensaje cifrado: quien descifre debe conocerla y elegir el mismo método de derivación de la clave.</translation>
    </message>
    <message>
        <source>The encrypted message: the IV followed by the ciphertext, as Base64 text.</source>
        <translation>El mensaje cifrado: el IV seguido del texto cifrado, como texto Base64.</translation>
    </message>
    <message>
        <source>Encrypt writes it here and Decrypt reads it from here; you can also paste in a message to decrypt. The ciphertext is the padded message encrypted with AES-128 in CBC mode, in whole blocks of 16 bytes. The password and the method are not in it.</source>
        <translation>«Cifrar» lo escribe aquí y «Descifrar» lo lee de aquí; también puede pegar un mensaje para descifrarlo. El texto cifrado es el mensaje rellenado y cifrado con AES-128 en modo CBC, en bloques enteros de 16 bytes. Ni la contraseña ni el método van en él.</translation>
    </message>
    <message>
        <source>Encrypts the message with AES-128 in CBC mode, under a key derived from the password.</source>
        <translation>Cifra el mensaje con AES-128 en modo CBC, con una clave derivada de la contraseña.</translation>
    </message>
    <message>
        <source>Each press draws a new random IV, derives the key from the password with the IV as salt, pads the message to whole blocks of 16 bytes and encrypts it. It shows the IV, the key and the encrypted message. Press it again and the IV changes, and with it the whole encrypted message.</source>
        <translation>Cada pulsación obtiene un IV aleatorio nuevo, deriva la clave de la contraseña con el IV como sal, rellena el mensaje hasta bloques enteros de 16 bytes y lo cifra. Muestra el IV, la clave y el mensaje cifrado. Si lo pulsa otra vez, el IV cambia, y con él todo el mensaje cifrado.</translation>
    </message>
    <message>
        <source>The text that the last Decrypt gave back.</source>
        <translation>El texto que devolvió el último descifrado.</translation>
    </message>
    <message>
        <source>Under the password and method that encrypted it, this is the original message. Under a wrong one it is garbage, perhaps with up to 16 bytes cut from its end. Read-only: you can select and copy it.</source>
        <translation>Con la contraseña y el método con que se cifró, es el mensaje original. Con otros, es un texto ilegible, al que quizá le falten hasta 16 bytes al final. Solo lectura: puede seleccionarlo y copiarlo.</translation>
    </message>
    <message>
        <source>Decrypts the encrypted message with the key derived from the password and the message&apos;s IV.</source>
        <translation>Descifra el mensaje cifrado con la clave derivada de la contraseña y del IV del mensaje.</translation>
    </message>
    <message>
        <source>It takes the IV from the first 16 bytes of the message, derives the key with the chosen method, decrypts and removes the padding. A wrong password or method cannot be told as such: it shows as the warning &quot;Invalid padding byte&quot; or, about one time in 15, as garbage without a warning. A text that is not an encrypted message is refused, with the reason.</source>
        <translation>Toma el IV de los 16 primeros bytes del mensaje, deriva la clave con el método elegido, descifra y quita el relleno. Una contraseña o un método equivocados no se reconocen como tales: se muestran como el aviso «Byte de relleno no válido» o, aproximadamente una vez de cada 15, como un texto ilegible sin aviso. Un texto que no es un mensaje cifrado se rechaza, con el motivo.</translation>
    </message>
    <message>
        <source>How the password becomes the 16-byte AES-128 key.</source>
        <translation>Cómo la contraseña se convierte en la clave AES-128 de 16 bytes.</translation>
    </message>
    <message>
        <source>Encrypt and Decrypt both use the method chosen here. The encrypted message does not record it: decrypt with the method that encrypted it.</source>
        <translation>«Cifrar» y «Descifrar» usan ambos el método elegido aquí. El mensaje cifrado no lo registra: descifre con el método con que se cifró.</translation>
    </message>
    <message>
        <source>Simple method: the key is the password&apos;s own bytes, cut or zero-filled to 16.</source>
        <translation>Método simple: la clave son los propios bytes de la contraseña, recortados o completados con ceros hasta 16.</translation>
    </message>
    <message>
        <source>Not recommended: it uses no salt and no work, so the key is the same for every IV, and anyone who sees the key can read the password in it. It is here to compare with the other two.</source>
        <translation>No recomendado: no usa sal ni esfuerzo de cálculo, así que la clave es la misma para cualquier IV, y quien ve la clave puede leer en ella la contraseña. Está aquí para compararlo con los otros dos.</translation>
    </message>
    <message>
        <source>PBKDF1: SHA-1 applied 1000 times, first to the password followed by the IV&apos;s first 8 bytes.</source>
        <translation>PBKDF1: SHA-1 aplicado 1000 veces, primero a la contraseña seguida de los 8 primeros bytes del IV.</translation>
    </message>
    <message>
        <source>The key is the first 16 bytes of the last digest. It changes with the IV, but two IVs that begin with the same 8 bytes give the same key.</source>
        <translation>La clave son los 16 primeros bytes del último resumen. Cambia con el IV, pero dos IV que empiezan por los mismos 8 bytes dan la misma clave.</translation>
    </message>
    <message>
        <source>PBKDF2: HMAC-SHA-1 with 2048 iterations, the whole 16-byte IV as salt.</source>
        <translation>PBKDF2: HMAC-SHA-1 con 2048 iteraciones y el IV entero de 16 bytes como sal.</translation>
    </message>
    <message>
        <source>The soundest of the three: every byte of the IV changes the key, and each guess at the password costs 2048 rounds. Today&apos;s advice asks for far more rounds than that.</source>
        <translation>El más sólido de los tres: cada byte del IV cambia la clave, y cada intento de adivinar la contraseña cuesta 2048 rondas. Las recomendaciones actuales piden muchas más rondas.</translation>
    </message>
    <message>
        <source>The key that the last Encrypt derived, 16 bytes in hexadecimal.</source>
        <translation>La clave que derivó el último cifrado, 16 bytes en hexadecimal.</translation>
    </message>
    <message>
        <source>It is made from the password and that Encrypt&apos;s IV by the chosen method, and is not part of the encrypted message. Under the simple method it is the password&apos;s bytes. Read-only: you can select and copy it.</source>
        <translation>Se obtiene de la contraseña y del IV de ese cifrado con el método elegido, y no forma parte del mensaje cifrado. Con el método simple son los bytes de la contraseña. Solo lectura: puede seleccionarla y copiarla.</translation>
    </message>
    <message>
        <source>The IV (initialisation vector) of the last Encrypt: 16 random bytes in hexadecimal.</source>
        <translation>El IV (vector de inicialización) del último cifrado: 16 bytes aleatorios en hexadecimal.</translation>
    </message>
    <message>
        <source>Encrypt draws a new one for every message. CBC mixes it into the first block, and each ciphertext block into the next, so that the same text never encrypts the same way twice. It is the key derivation&apos;s salt, and travels in the open as the first 16 bytes of the encrypted message. Read-only.</source>
        <translation>«Cifrar» obtiene uno nuevo para cada mensaje. CBC lo mezcla con el primer bloque, y cada bloque cifrado con el siguiente, de modo que el mismo texto nunca se cifra dos veces igual. Es la sal de la derivación de la clave y viaja a la vista: son los 16 primeros bytes del mensaje cifrado. Solo lectura.</translation>
    </message>
    <message>
        <source>The key that the last Decrypt derived, 16 bytes in hexadecimal.</source>
        <translation>La clave que derivó el último descifrado, 16 bytes en hexadecimal.</translation>
    </message>
    <message>
        <source>It is made from the password and the IV at the head of the message. It equals the key of the Encrypt that made the message only when the password and the method are the same. Read-only: you can select and copy it.</source>
        <translation>Se obtiene de la contraseña y del IV al principio del mensaje. Solo es igual a la clave del cifrado que creó el mensaje si la contraseña y el método son los mismos. Solo lectura: puede seleccionarla y copiarla.</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>¿&amp;Qué es esto?</translation>
    </message>
</context>
<context>
    <name>vantrel::frmVantrel</name>
    <message>
        <source>Tessarine Vantrel using AES-128</source>
        <translation>Tessarine Vantrel con AES-128</translation>
    </message>
    <message>
        <source>Message Plaintext:</source>
        <extracomment>A caption in the narrow column of labels, some 64 pixels wide at 9 points: a word too long for it takes soft hyphens (U+00AD), or a shorter word serves.</extracomment>
        <translation>Mensaje en claro:</translation>
    </message>
    <message>
        <source>Password:</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;; it may take two lines.</extracomment>
        <translation>Contra­seña:</translation>
    </message>
    <message>
        <source>Encrypted Message:  (IV+CT)</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;. CT is the ciphertext: the message is the IV followed by the ciphertext.</extracomment>
        <translation>Mensaje cifrado:  (IV+TC)</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <extracomment>The letter after &amp; is the button&apos;s access key, pressed with Alt; it must differ from Decrypt&apos;s.</extracomment>
        <translation>&amp;Cifrar</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <extracomment>The letter after &amp; is the button&apos;s access key, pressed with Alt; it must differ from Encrypt&apos;s.</extracomment>
        <translation>&amp;Descifrar</translation>
    </message>
    <message>
        <source>Decrypted Message:</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;.</extracomment>
        <translation>Mensaje des­cifrado:</translation>
    </message>
    <message>
        <source>Tessarine Vantrel %1: see how password-based AES-128 encryption works</source>
        <extracomment>The notice at the foot of the window, on one line; %1 is the version.</extracomment>
        <translation>Tessarine Vantrel %1: descubra el cifrado AES-128 con contraseña</translation>
    </message>
    <message>
        <source>Key Derivation Method:</source>
        <translation>Derivación de la clave:</translation>
    </message>
    <message>
        <source>Simple method (not recommended)</source>
        <translation>Método simple (no recomendado)</translation>
    </message>
    <message>
        <source>Key used:</source>
        <extracomment>Beside the key of the last encryption, and on one line beside the Decrypt button, where about 70 pixels at 9 points are free.</extracomment>
        <translation>Clave:</translation>
    </message>
    <message>
        <source>IV:</source>
        <translation>IV:</translation>
    </message>
    <message>
        <source>Key used for encryption</source>
        <translation>Clave usada para cifrar</translation>
    </message>
    <message>
        <source>Key used for decryption</source>
        <translation>Clave usada para descifrar</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>Invalid padding byte</source>
        <translation>Byte de relleno no válido</translation>
    </message>
</context>
<context>
    <name>vantrel::title_bar</name>
    <message>
        <source>Minimise</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation>Mi&amp;nimizar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Ce&amp;rrar</translation>
    </message>
</context>
</TS>
