<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>vantrel::Failure</name>
    <message>
        <source>Encrypt</source>
        <translation>Verschlüsseln</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Entschlüsseln</translation>
    </message>
    <message>
        <source>There is not enough memory for a message this long.</source>
        <translation>Für eine so lange Nachricht ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>The system&apos;s random source failed, so no IV could be drawn and no message was made.</source>
        <translation>Die Zufallsquelle des Systems hat versagt: Es konnte kein IV gezogen und keine Nachricht erstellt werden.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; no message was made.</source>
        <translation>Die Kryptografie-Bibliothek hat versagt; es wurde keine Nachricht erstellt.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; nothing was decrypted.</source>
        <translation>Die Kryptografie-Bibliothek hat versagt; es wurde nichts entschlüsselt.</translation>
    </message>
    <message>
        <source>Derived key too long</source>
        <translation>Abgeleiteter Schlüssel zu lang</translation>
    </message>
    <message>
        <source>There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an encrypted message in.</source>
        <translation>Es gibt nichts zu entschlüsseln: Das Feld für die verschlüsselte Nachricht ist leer. Drücken Sie zuerst „Verschlüsseln“ oder fügen Sie eine verschlüsselte Nachricht ein.</translation>
    </message>
    <message>
        <source>This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt writes, at least 44 characters long. %1</source>
        <translation>Dies ist keine verschlüsselte Nachricht: Sie ist viel zu kurz. Eine verschlüsselte Nachricht ist der Base64-Text, den „Verschlüsseln“ schreibt, und mindestens 44 Zeichen lang. %1</translation>
    </message>
    <message>
        <source>This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its &apos;=&apos; %1, and more text follows. Decrypt one at a time. %2</source>
        <translation>Dies sieht nach zwei aneinandergefügten verschlüsselten Nachrichten aus, oder nach einer, die zweimal eingefügt wurde: Eine Nachricht endet mit ihrem &apos;=&apos; %1, und danach folgt weiterer Text. Entschlüsseln Sie eine nach der anderen. %2</translation>
    </message>
    <message>
        <source>This text holds %1 %2, which an encrypted message never has: it has only letters, digits, &apos;+&apos; and &apos;/&apos;, and &apos;=&apos; at its end. Delete that character, or copy the message again. %3</source>
        <translation>Dieser Text enthält %1 %2, was eine verschlüsselte Nachricht nie enthält: Sie besteht nur aus Buchstaben, Ziffern, &apos;+&apos; und &apos;/&apos; sowie &apos;=&apos; am Ende. Löschen Sie dieses Zeichen oder kopieren Sie die Nachricht erneut. %3</translation>
    </message>
    <message>
        <source>This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole message again, from its first character to its last. %1</source>
        <translation>Diese verschlüsselte Nachricht ist nicht vollständig: Ein Teil fehlt, oder es wurde etwas hinzugefügt. Kopieren Sie die ganze Nachricht erneut, vom ersten bis zum letzten Zeichen. %1</translation>
    </message>
    <message>
        <source>This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first character to its last. %1</source>
        <translation>Diese verschlüsselte Nachricht scheint abgeschnitten: Ihr Ende fehlt. Kopieren Sie die ganze Nachricht erneut, vom ersten bis zum letzten Zeichen. %1</translation>
    </message>
    <message>
        <source>This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again. %1</source>
        <translation>Diese verschlüsselte Nachricht wurde verändert: Sie ist nicht so, wie „Verschlüsseln“ sie schreibt. Kopieren Sie die ganze Nachricht erneut. %1</translation>
    </message>
    <message>
        <source>It decodes to %1; an encrypted message has at least 32 (16 of IV and one block of 16).</source>
        <translation>Er ergibt dekodiert %1; eine verschlüsselte Nachricht hat mindestens 32 (16 für den IV und einen Block von 16).</translation>
    </message>
    <message>
        <source>It decodes to %1, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.</source>
        <translation>Er ergibt dekodiert %1, was kein Vielfaches von 16 ist; eine verschlüsselte Nachricht besteht aus dem IV und ganzen Blöcken von 16.</translation>
    </message>
    <message>
        <source>It is not Base64: %1 %2 is not in the Base64 alphabet.</source>
        <translation>Es ist kein Base64: %1 %2 gehört nicht zum Base64-Alphabet.</translation>
    </message>
    <message>
        <source>It is not Base64: the padding &apos;=&apos; %1 stands where no group of four characters can end.</source>
        <translation>Es ist kein Base64: Das Füllzeichen &apos;=&apos; %1 steht dort, wo keine Vierergruppe von Zeichen enden kann.</translation>
    </message>
    <message>
        <source>It is not Base64: more text follows the padding &apos;=&apos; %1, which ends a Base64 text.</source>
        <translation>Es ist kein Base64: Auf das Füllzeichen &apos;=&apos; %1, das einen Base64-Text beendet, folgt weiterer Text.</translation>
    </message>
    <message>
        <source>It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.</source>
        <translation>Es ist kein Base64: Base64 besteht aus Gruppen von vier Zeichen, und die letzte Gruppe hier ist nicht vollständig.</translation>
    </message>
    <message>
        <source>It is not Base64: %1 %2 before the padding carries bits that no byte uses.</source>
        <translation>Es ist kein Base64: %1 %2 vor dem Füllzeichen trägt Bits, die kein Byte verwendet.</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>at position %1</source>
        <translation>an Position %1</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos;</source>
        <translation>das Zeichen &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; (U+%2)</source>
        <translation>das Zeichen &apos;%1&apos; (U+%2)</translation>
    </message>
    <message>
        <source>the byte 0x%1</source>
        <translation>das Byte 0x%1</translation>
    </message>
    <message>
        <source>the control character U+%1</source>
        <translation>das Steuerzeichen U+%1</translation>
    </message>
    <message>
        <source>the invisible character U+%1</source>
        <translation>das unsichtbare Zeichen U+%1</translation>
    </message>
    <message>
        <source>the invisible character U+%1 (%2)</source>
        <translation>das unsichtbare Zeichen U+%1 (%2)</translation>
    </message>
    <message>
        <source>The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.</source>
        <translation>Das Passwort kann nicht verwendet werden: Sein Zeichen %1 ist die Hälfte eines UTF-16-Surrogatpaars (U+%2) ohne die andere Hälfte. Keine Tastatur tippt ein solches Zeichen, und es hat keine Bytes, aus denen sich ein Schlüssel machen ließe. Geben Sie das Passwort erneut ein.</translation>
    </message>
</context>
<context>
    <name>vantrel::frmVantrel</name>
    <message>
        <source>Tessarine Vantrel using AES-128</source>
        <translation>Tessarine Vantrel mit AES-128</translation>
    </message>
    <message>
        <source>Message Plaintext:</source>
        <translation>Klartext der Nachricht:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Encrypted Message:  (IV+CT)</source>
        <translation>Verschlüsselte Nachricht:  (IV+CT)</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Verschlüsseln</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <translation>&amp;Entschlüsseln</translation>
    </message>
    <message>
        <source>Decrypted Message:</source>
        <translation>Entschlüsselte Nachricht:</translation>
    </message>
    <message>
        <source>Tessarine Vantrel %1: see how password-based AES-128 encryption works</source>
        <translation>Tessarine Vantrel %1: So funktioniert passwortbasierte AES-128-Verschlüsselung</translation>
    </message>
    <message>
        <source>Key Derivation Method:</source>
        <translation>Schlüsselableitung:</translation>
    </message>
    <message>
        <source>Simple method (not recommended)</source>
        <translation>Einfaches Verfahren (nicht empfohlen)</translation>
    </message>
    <message>
        <source>The key of the last encryption, in hexadecimal</source>
        <translation>Der Schlüssel der letzten Verschlüsselung, hexadezimal</translation>
    </message>
    <message>
        <source>Key used:</source>
        <translation>Schlüssel:</translation>
    </message>
    <message>
        <source>The initialisation vector of the last encryption, in hexadecimal</source>
        <translation>Der Initialisierungsvektor der letzten Verschlüsselung, hexadezimal</translation>
    </message>
    <message>
        <source>IV:</source>
        <translation>IV:</translation>
    </message>
    <message>
        <source>The key of the last decryption, in hexadecimal</source>
        <translation>Der Schlüssel der letzten Entschlüsselung, hexadezimal</translation>
    </message>
    <message>
        <source>Key used for encryption</source>
        <translation>Schlüssel der Verschlüsselung</translation>
    </message>
    <message>
        <source>Key used for decryption</source>
        <translation>Schlüssel der Entschlüsselung</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Entschlüsseln</translation>
    </message>
    <message>
        <source>Invalid padding byte</source>
        <translation>Ungültiges Füllbyte</translation>
    </message>
</context>
<context>
    <name>vantrel::title_bar</name>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>&amp;Resize</source>
        <translation>&amp;Größe ändern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
</TS>
