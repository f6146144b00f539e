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
        <translation>La fuente aleatoria del sistema ha fallado: no se pudo obtener ningún IV y no se ha creado ningún mensaje.</translation>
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
        <source>This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt writes, at least 44 characters long. %1</source>
        <translation>Esto no es un mensaje cifrado: es demasiado corto. Un mensaje cifrado es el texto Base64 que escribe «Cifrar», de al menos 44 caracteres. %1</translation>
    </message>
    <message>
        <source>This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its &apos;=&apos; %1, and more text follows. Decrypt one at a time. %2</source>
        <translation>Parecen dos mensajes cifrados pegados juntos, o uno pegado dos veces: un mensaje termina con su &apos;=&apos; %1 y después sigue más texto. Descífrelos de uno en uno. %2</translation>
    </message>
    <message>
        <source>This text holds %1 %2, which an encrypted message never has: it has only letters, digits, &apos;+&apos; and &apos;/&apos;, and &apos;=&apos; at its end. Delete that character, or copy the message again. %3</source>
        <translation>Este texto contiene %1 %2, algo que un mensaje cifrado nunca tiene: solo tiene letras, dígitos, &apos;+&apos; y &apos;/&apos;, y &apos;=&apos; al final. Borre ese carácter o copie de nuevo el mensaje. %3</translation>
    </message>
    <message>
        <source>This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole message again, from its first character to its last. %1</source>
        <translation>Este mensaje cifrado no está entero: falta una parte o se le ha añadido algo. Copie de nuevo el mensaje entero, desde su primer carácter hasta el último. %1</translation>
    </message>
    <message>
        <source>This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first character to its last. %1</source>
        <translation>Este mensaje cifrado parece cortado: le falta el final. Copie de nuevo el mensaje entero, desde su primer carácter hasta el último. %1</translation>
    </message>
    <message>
        <source>This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again. %1</source>
        <translation>Este mensaje cifrado ha sido modificado: no es como lo escribe «Cifrar». Copie de nuevo el mensaje entero. %1</translation>
    </message>
    <message>
        <source>It decodes to %1; an encrypted message has at least 32 (16 of IV and one block of 16).</source>
        <translation>Se decodifica en %1; un mensaje cifrado tiene al menos 32 (16 de IV y un bloque de 16).</translation>
    </message>
    <message>
        <source>It decodes to %1, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.</source>
        <translation>Se decodifica en %1, que no es múltiplo de 16; un mensaje cifrado es el IV y bloques enteros de 16.</translation>
    </message>
    <message>
        <source>It is not Base64: %1 %2 is not in the Base64 alphabet.</source>
        <translation>No es Base64: %1 %2 no está en el alfabeto Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the padding &apos;=&apos; %1 stands where no group of four characters can end.</source>
        <translation>No es Base64: el relleno &apos;=&apos; %1 está donde no puede terminar ningún grupo de cuatro caracteres.</translation>
    </message>
    <message>
        <source>It is not Base64: more text follows the padding &apos;=&apos; %1, which ends a Base64 text.</source>
        <translation>No es Base64: sigue más texto tras el relleno &apos;=&apos; %1, que termina un texto Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.</source>
        <translation>No es Base64: el Base64 va en grupos de cuatro caracteres, y el último grupo aquí no está completo.</translation>
    </message>
    <message>
        <source>It is not Base64: %1 %2 before the padding carries bits that no byte uses.</source>
        <translation>No es Base64: %1 %2 antes del relleno lleva bits que ningún byte usa.</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>at position %1</source>
        <translation>en la posición %1</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos;</source>
        <translation>el carácter &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; (U+%2)</source>
        <translation>el carácter &apos;%1&apos; (U+%2)</translation>
    </message>
    <message>
        <source>the byte 0x%1</source>
        <translation>el byte 0x%1</translation>
    </message>
    <message>
        <source>the control character U+%1</source>
        <translation>el carácter de control U+%1</translation>
    </message>
    <message>
        <source>the invisible character U+%1</source>
        <translation>el carácter invisible U+%1</translation>
    </message>
    <message>
        <source>the invisible character U+%1 (%2)</source>
        <translation>el carácter invisible U+%1 (%2)</translation>
    </message>
    <message>
        <source>The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.</source>
        <translation>La contraseña no se puede usar: su carácter %1 es la mitad de un par suplente UTF-16 (U+%2) sin su otra mitad. Ningún teclado escribe un carácter así y no tiene bytes con los que hacer una clave. Escriba de nuevo la contraseña.</translation>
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
        <translation>Mensaje en claro:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Encrypted Message:  (IV+CT)</source>
        <translation>Mensaje cifrado:  (IV+CT)</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Cifrar</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <translation>&amp;Descifrar</translation>
    </message>
    <message>
        <source>Decrypted Message:</source>
        <translation>Mensaje descifrado:</translation>
    </message>
    <message>
        <source>Tessarine Vantrel %1: see how password-based AES-128 encryption works</source>
        <translation>Tessarine Vantrel %1: vea cómo funciona el cifrado AES-128 basado en contraseña</translation>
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
        <source>The key of the last encryption, in hexadecimal</source>
        <translation>La clave del último cifrado, en hexadecimal</translation>
    </message>
    <message>
        <source>Key used:</source>
        <translation>Clave usada:</translation>
    </message>
    <message>
        <source>The initialisation vector of the last encryption, in hexadecimal</source>
        <translation>El vector de inicialización del último cifrado, en hexadecimal</translation>
    </message>
    <message>
        <source>IV:</source>
        <translation>IV:</translation>
    </message>
    <message>
        <source>The key of the last decryption, in hexadecimal</source>
        <translation>La clave del último descifrado, en hexadecimal</translation>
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
        <source>&amp;Move</source>
        <translation>&amp;Mover</translation>
    </message>
    <message>
        <source>&amp;Resize</source>
        <translation>&amp;Cambiar tamaño</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Ce&amp;rrar</translation>
    </message>
</context>
</TS>
