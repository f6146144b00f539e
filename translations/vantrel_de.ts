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
        <translation>Die Zufallsquelle des Systems ist ausgefallen: Es konnte kein IV erzeugt und keine Nachricht erstellt werden.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; no message was made.</source>
        <translation>Die Kryptografie-Bibliothek meldete einen Fehler; es wurde keine Nachricht erstellt.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; nothing was decrypted.</source>
        <translation>Die Kryptografie-Bibliothek meldete einen Fehler; es wurde nichts entschlüsselt.</translation>
    </message>
    <message>
        <source>Derived key too long</source>
        <translation>Abgeleiteter Schlüssel zu lang</translation>
    </message>
    <message>
        <source>There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an encrypted message in.</source>
        <translation>Es gibt nichts zu entschlüsseln: Das Feld für die verschlüsselte Nachricht ist leer. Klicken Sie zuerst auf „Verschlüsseln“ oder fügen Sie eine verschlüsselte Nachricht ein.</translation>
    </message>
    <message>
        <source>It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.</source>
        <translation>Das ist kein Base64: Base64 besteht aus Gruppen von vier Zeichen, und die letzte Gruppe hier ist nicht vollständig.</translation>
    </message>
    <message>
        <source>The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.</source>
        <extracomment>%1 is the character&apos;s place in the password, counted from 1; %2 its UTF-16 unit in hexadecimal.</extracomment>
        <translation>Das Passwort kann nicht verwendet werden: Das Zeichen an Stelle %1 ist die Hälfte eines UTF-16-Surrogatpaars (U+%2) ohne die andere Hälfte. Ein solches Zeichen lässt sich mit keiner Tastatur eingeben, und es ergibt keine Bytes, aus denen sich ein Schlüssel ableiten ließe. Geben Sie das Passwort erneut ein.</translation>
    </message>
    <message>
        <source>This looks like typed text, not an encrypted message: it has words with spaces between them. Encrypt writes an encrypted message as one line of Base64, and where one is wrapped, only line breaks divide it. Type your message into the box for the message, and press Encrypt.</source>
        <translation>Das sieht nach getipptem Text aus, nicht nach einer verschlüsselten Nachricht: Er enthält Wörter mit Leerzeichen dazwischen. „Verschlüsseln“ erzeugt eine verschlüsselte Nachricht als eine Zeile Base64; umbrochen wird sie nur durch Zeilenumbrüche geteilt. Geben Sie Ihre Nachricht in das Feld für die Nachricht ein und klicken Sie auf „Verschlüsseln“.</translation>
    </message>
    <message>
        <source>This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt writes, at least 44 characters long.</source>
        <translation>Das ist keine verschlüsselte Nachricht: Der Text ist viel zu kurz. Eine verschlüsselte Nachricht ist der Base64-Text, den „Verschlüsseln“ erzeugt, und mindestens 44 Zeichen lang.</translation>
    </message>
    <message>
        <source>This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its &apos;=&apos;, and more text follows. Decrypt one at a time.</source>
        <translation>Das sieht nach zwei zusammen eingefügten verschlüsselten Nachrichten aus, oder nach einer, die zweimal eingefügt wurde: Eine Nachricht endet mit ihrem „=“, und hier folgt weiterer Text. Entschlüsseln Sie eine nach der anderen.</translation>
    </message>
    <message>
        <source>This text holds a character that an encrypted message never has: it has only letters, digits, &apos;+&apos; and &apos;/&apos;, and &apos;=&apos; at its end. Delete that character, or copy the message again.</source>
        <translation>Dieser Text enthält ein Zeichen, das in einer verschlüsselten Nachricht nie vorkommt: Sie besteht nur aus Buchstaben, Ziffern, „+“ und „/“ und am Ende „=“. Löschen Sie dieses Zeichen oder kopieren Sie die Nachricht erneut.</translation>
    </message>
    <message>
        <source>This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole message again, from its first character to its last.</source>
        <translation>Diese verschlüsselte Nachricht ist nicht vollständig: Ein Teil fehlt, oder etwas wurde hinzugefügt. Kopieren Sie die ganze Nachricht erneut, vom ersten bis zum letzten Zeichen.</translation>
    </message>
    <message>
        <source>This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first character to its last.</source>
        <translation>Diese verschlüsselte Nachricht scheint abgeschnitten: Ihr Ende fehlt. Kopieren Sie die ganze Nachricht erneut, vom ersten bis zum letzten Zeichen.</translation>
    </message>
    <message>
        <source>This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again.</source>
        <translation>Diese verschlüsselte Nachricht wurde verändert: Sie ist nicht so, wie „Verschlüsseln“ sie erzeugt. Kopieren Sie die ganze Nachricht erneut.</translation>
    </message>
    <message>
        <source>noncharacter</source>
        <extracomment>This and the names after it go into &quot;the invisible character U+%1 (%2)&quot;, in lower case, as within a sentence.</extracomment>
        <translation>Nichtzeichen</translation>
    </message>
    <message>
        <source>control character</source>
        <translation>Steuerzeichen</translation>
    </message>
    <message>
        <source>format character</source>
        <translation>Formatzeichen</translation>
    </message>
    <message>
        <source>private-use character</source>
        <translation>Zeichen für private Nutzung</translation>
    </message>
    <message>
        <source>unassigned code point</source>
        <translation>nicht zugewiesener Codepunkt</translation>
    </message>
    <message>
        <source>space separator</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>line separator</source>
        <translation>Zeilentrenner</translation>
    </message>
    <message>
        <source>paragraph separator</source>
        <translation>Absatztrenner</translation>
    </message>
    <message>
        <source>combining mark</source>
        <translation>kombinierendes Zeichen</translation>
    </message>
    <message>
        <source>enclosing mark</source>
        <translation>umschließendes Zeichen</translation>
    </message>
    <message>
        <source>It is not Base64: the byte 0x%1 on line %2, column %3 starts no character, and is not in the Base64 alphabet.</source>
        <translation>Das ist kein Base64: Das Byte 0x%1 in Zeile %2, Spalte %3 beginnt kein Zeichen und gehört nicht zum Base64-Alphabet.</translation>
    </message>
    <message>
        <source>It is not Base64: the invisible character U+%1 (%2) on line %3, column %4 is not in the Base64 alphabet.</source>
        <extracomment>%2 is the name of the character&apos;s kind, such as &quot;format character&quot;.</extracomment>
        <translation>Das ist kein Base64: Das unsichtbare Zeichen U+%1 (%2) in Zeile %3, Spalte %4 gehört nicht zum Base64-Alphabet.</translation>
    </message>
    <message>
        <source>It is not Base64: the character &apos;%1&apos; (U+%2) on line %3, column %4 is not in the Base64 alphabet.</source>
        <translation>Das ist kein Base64: Das Zeichen „%1“ (U+%2) in Zeile %3, Spalte %4 gehört nicht zum Base64-Alphabet.</translation>
    </message>
    <message>
        <source>It is not Base64: the padding &apos;=&apos; on line %1, column %2 stands where no group of four characters can end.</source>
        <translation>Das ist kein Base64: Das Füllzeichen „=“ in Zeile %1, Spalte %2 steht dort, wo keine Gruppe von vier Zeichen enden kann.</translation>
    </message>
    <message>
        <source>It is not Base64: more text follows the padding &apos;=&apos; on line %1, column %2, which ends a Base64 text.</source>
        <translation>Das ist kein Base64: Auf das Füllzeichen „=“ in Zeile %1, Spalte %2, das einen Base64-Text beendet, folgt weiterer Text.</translation>
    </message>
    <message>
        <source>It is not Base64: the character &apos;%1&apos; on line %2, column %3, before the padding, carries bits that no byte uses.</source>
        <translation>Das ist kein Base64: Das Zeichen „%1“ in Zeile %2, Spalte %3 vor dem Füllzeichen enthält Bits, die zu keinem Byte gehören.</translation>
    </message>
    <message numerus="yes">
        <source>This is not an encrypted message: its %Ln hexadecimal digits are a key or an IV, as the boxes above show them. An encrypted message is the Base64 text that Encrypt writes into the box for it.</source>
        <translation>
            <numerusform>Das ist keine verschlüsselte Nachricht: Die %Ln Hexadezimalziffer ist ein Schlüssel oder ein IV, wie die Felder darüber sie zeigen. Eine verschlüsselte Nachricht ist der Base64-Text, den „Verschlüsseln“ in ihr Feld schreibt.</numerusform>
            <numerusform>Das ist keine verschlüsselte Nachricht: Die %Ln Hexadezimalziffern sind ein Schlüssel oder ein IV, wie die Felder darüber sie zeigen. Eine verschlüsselte Nachricht ist der Base64-Text, den „Verschlüsseln“ in ihr Feld schreibt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It decodes to only %Ln of the 32 bytes or more that an encrypted message has: 16 of IV and at least one block of 16.</source>
        <translation>
            <numerusform>Dekodiert ergibt der Text nur %Ln Byte; eine verschlüsselte Nachricht hat 32 oder mehr: 16 für den IV und mindestens einen Block von 16.</numerusform>
            <numerusform>Dekodiert ergibt der Text nur %Ln Bytes; eine verschlüsselte Nachricht hat 32 oder mehr: 16 für den IV und mindestens einen Block von 16.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It decodes to %Ln bytes, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.</source>
        <translation>
            <numerusform>Dekodiert ergibt der Text %Ln Byte, kein Vielfaches von 16; eine verschlüsselte Nachricht besteht aus dem IV und ganzen Blöcken von 16.</numerusform>
            <numerusform>Dekodiert ergibt der Text %Ln Bytes, kein Vielfaches von 16; eine verschlüsselte Nachricht besteht aus dem IV und ganzen Blöcken von 16.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>This would make the password %1 characters long, and a password has at most %2. The text looks like a message rather than a password, so it was not put into the password box: a message goes into the box above, an encrypted one into the box below.</source>
        <translation>Damit wäre das Passwort %1 Zeichen lang, und ein Passwort hat höchstens %2. Der Text sieht nach einer Nachricht aus, nicht nach einem Passwort, und wurde daher nicht in das Passwortfeld eingefügt: Eine Nachricht gehört in das Feld darüber, eine verschlüsselte in das Feld darunter.</translation>
    </message>
</context>
<context>
    <name>vantrel::PasswordBox</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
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
    <name>vantrel::explanations</name>
    <message>
        <source>The message to encrypt, as you type or paste it.</source>
        <translation>Die zu verschlüsselnde Nachricht, so wie Sie sie eintippen oder einfügen.</translation>
    </message>
    <message>
        <source>Encrypt turns it into bytes (UTF-8, each line break as CR LF), pads them to whole blocks of 16 bytes and encrypts them. The box keeps its text.</source>
        <translation>„Verschlüsseln“ macht daraus Bytes (UTF-8, jeder Zeilenumbruch als CR LF), füllt sie auf ganze Blöcke zu 16 Bytes auf und verschlüsselt sie. Das Feld behält seinen Text.</translation>
    </message>
    <message>
        <source>The password from which Encrypt and Decrypt derive the key; what you type is hidden.</source>
        <translation>Das Passwort, aus dem „Verschlüsseln“ und „Entschlüsseln“ den Schlüssel ableiten; was Sie eintippen, bleibt verborgen.</translation>
    </message>
    <message>
        <source>It is stored nowhere, not in the encrypted message either: whoever decrypts must know it, and choose the same key derivation method.</source>
        <translation>Es wird nirgends gespeichert, auch nicht in der verschlüsselten Nachricht: Wer entschlüsselt, muss es kennen und dasselbe Verfahren der Schlüsselableitung wählen.</translation>
    </message>
    <message>
        <source>The encrypted message: the IV followed by the ciphertext, as Base64 text.</source>
        <translation>Die verschlüsselte Nachricht: der IV, gefolgt vom Geheimtext, als Base64-Text.</translation>
    </message>
    <message>
        <source>Encrypt writes it here and Decrypt reads it from here; you can also paste in a message to decrypt. The ciphertext is the padded message encrypted with AES-128 in CBC mode, in whole blocks of 16 bytes. The password and the method are not in it.</source>
        <translation>„Verschlüsseln“ schreibt sie hierher, und „Entschlüsseln“ liest sie von hier; Sie können auch eine Nachricht zum Entschlüsseln einfügen. Der Geheimtext ist die aufgefüllte Nachricht, mit AES-128 im CBC-Modus verschlüsselt, in ganzen Blöcken zu 16 Bytes. Passwort und Verfahren stehen nicht darin.</translation>
    </message>
    <message>
        <source>Encrypts the message with AES-128 in CBC mode, under a key derived from the password.</source>
        <translation>Verschlüsselt die Nachricht mit AES-128 im CBC-Modus, unter einem aus dem Passwort abgeleiteten Schlüssel.</translation>
    </message>
    <message>
        <source>Each press draws a new random IV, derives the key from the password with the IV as salt, pads the message to whole blocks of 16 bytes and encrypts it. It shows the IV, the key and the encrypted message. Press it again and the IV changes, and with it the whole encrypted message.</source>
        <translation>Jeder Klick erzeugt einen neuen zufälligen IV, leitet den Schlüssel aus dem Passwort mit dem IV als Salt ab, füllt die Nachricht auf ganze Blöcke zu 16 Bytes auf und verschlüsselt sie. Angezeigt werden der IV, der Schlüssel und die verschlüsselte Nachricht. Klicken Sie erneut, so ändert sich der IV und mit ihm die ganze verschlüsselte Nachricht.</translation>
    </message>
    <message>
        <source>The text that the last Decrypt gave back.</source>
        <translation>Der Text, den das letzte Entschlüsseln ergeben hat.</translation>
    </message>
    <message>
        <source>Under the password and method that encrypted it, this is the original message. Under a wrong one it is garbage, perhaps with up to 16 bytes cut from its end. Read-only: you can select and copy it.</source>
        <translation>Mit dem Passwort und dem Verfahren, mit denen verschlüsselt wurde, ist das die ursprüngliche Nachricht. Mit falschen ist es unlesbarer Text, an dessen Ende vielleicht bis zu 16 Bytes fehlen. Nur lesbar: Sie können ihn markieren und kopieren.</translation>
    </message>
    <message>
        <source>Decrypts the encrypted message with the key derived from the password and the message&apos;s IV.</source>
        <translation>Entschlüsselt die verschlüsselte Nachricht mit dem Schlüssel, der aus dem Passwort und dem IV der Nachricht abgeleitet wird.</translation>
    </message>
    <message>
        <source>It takes the IV from the first 16 bytes of the message, derives the key with the chosen method, decrypts and removes the padding. A wrong password or method cannot be told as such: it shows as the warning &quot;Invalid padding byte&quot; or, about one time in 15, as garbage without a warning. A text that is not an encrypted message is refused, with the reason.</source>
        <translation>Es nimmt den IV aus den ersten 16 Bytes der Nachricht, leitet den Schlüssel mit dem gewählten Verfahren ab, entschlüsselt und entfernt die Auffüllung. Ein falsches Passwort oder Verfahren ist als solches nicht zu erkennen: Es zeigt sich als Warnung „Ungültiges Füllbyte“ oder, etwa einmal in 15 Fällen, als unlesbarer Text ohne Warnung. Ein Text, der keine verschlüsselte Nachricht ist, wird mit Begründung abgewiesen.</translation>
    </message>
    <message>
        <source>How the password becomes the 16-byte AES-128 key.</source>
        <translation>Wie aus dem Passwort der 16 Bytes lange AES-128-Schlüssel wird.</translation>
    </message>
    <message>
        <source>Encrypt and Decrypt both use the method chosen here. The encrypted message does not record it: decrypt with the method that encrypted it.</source>
        <translation>„Verschlüsseln“ und „Entschlüsseln“ verwenden beide das hier gewählte Verfahren. Die verschlüsselte Nachricht hält es nicht fest: Entschlüsseln Sie mit dem Verfahren, mit dem verschlüsselt wurde.</translation>
    </message>
    <message>
        <source>Simple method: the key is the password&apos;s own bytes, cut or zero-filled to 16.</source>
        <translation>Einfaches Verfahren: Der Schlüssel sind die Bytes des Passworts selbst, auf 16 gekürzt oder mit Nullen aufgefüllt.</translation>
    </message>
    <message>
        <source>Not recommended: it uses no salt and no work, so the key is the same for every IV, and anyone who sees the key can read the password in it. It is here to compare with the other two.</source>
        <translation>Nicht empfohlen: Es verwendet weder Salt noch Rechenaufwand, daher ist der Schlüssel für jeden IV derselbe, und wer den Schlüssel sieht, kann darin das Passwort lesen. Es dient zum Vergleich mit den beiden anderen.</translation>
    </message>
    <message>
        <source>PBKDF1: SHA-1 applied 1000 times, first to the password followed by the IV&apos;s first 8 bytes.</source>
        <translation>PBKDF1: SHA-1, 1000-mal angewandt, zuerst auf das Passwort, gefolgt von den ersten 8 Bytes des IV.</translation>
    </message>
    <message>
        <source>The key is the first 16 bytes of the last digest. It changes with the IV, but two IVs that begin with the same 8 bytes give the same key.</source>
        <translation>Der Schlüssel sind die ersten 16 Bytes des letzten Hashwerts. Er ändert sich mit dem IV, doch zwei IVs, die mit denselben 8 Bytes beginnen, ergeben denselben Schlüssel.</translation>
    </message>
    <message>
        <source>PBKDF2: HMAC-SHA-1 with 2048 iterations, the whole 16-byte IV as salt.</source>
        <translation>PBKDF2: HMAC-SHA-1 mit 2048 Iterationen, der ganze 16 Bytes lange IV als Salt.</translation>
    </message>
    <message>
        <source>The soundest of the three: every byte of the IV changes the key, and each guess at the password costs 2048 rounds. Today&apos;s advice asks for far more rounds than that.</source>
        <translation>Das solideste der drei Verfahren: Jedes Byte des IV ändert den Schlüssel, und jeder Versuch, das Passwort zu erraten, kostet 2048 Runden. Heutige Empfehlungen verlangen weit mehr Runden.</translation>
    </message>
    <message>
        <source>The key that the last Encrypt derived, 16 bytes in hexadecimal.</source>
        <translation>Der Schlüssel, den das letzte Verschlüsseln abgeleitet hat: 16 Bytes, hexadezimal.</translation>
    </message>
    <message>
        <source>It is made from the password and that Encrypt&apos;s IV by the chosen method, and is not part of the encrypted message. Under the simple method it is the password&apos;s bytes. Read-only: you can select and copy it.</source>
        <translation>Er entsteht mit dem gewählten Verfahren aus dem Passwort und dem IV dieses Verschlüsselns und ist nicht Teil der verschlüsselten Nachricht. Beim einfachen Verfahren sind es die Bytes des Passworts. Nur lesbar: Sie können ihn markieren und kopieren.</translation>
    </message>
    <message>
        <source>The IV (initialisation vector) of the last Encrypt: 16 random bytes in hexadecimal.</source>
        <translation>Der IV (Initialisierungsvektor) des letzten Verschlüsselns: 16 zufällige Bytes, hexadezimal.</translation>
    </message>
    <message>
        <source>Encrypt draws a new one for every message. CBC mixes it into the first block, and each ciphertext block into the next, so that the same text never encrypts the same way twice. It is the key derivation&apos;s salt, and travels in the open as the first 16 bytes of the encrypted message. Read-only.</source>
        <translation>„Verschlüsseln“ erzeugt für jede Nachricht einen neuen. CBC mischt ihn in den ersten Block und jeden Block des Geheimtexts in den nächsten, sodass derselbe Text nie zweimal gleich verschlüsselt wird. Er ist das Salt der Schlüsselableitung und reist offen mit, als die ersten 16 Bytes der verschlüsselten Nachricht. Nur lesbar.</translation>
    </message>
    <message>
        <source>The key that the last Decrypt derived, 16 bytes in hexadecimal.</source>
        <translation>Der Schlüssel, den das letzte Entschlüsseln abgeleitet hat: 16 Bytes, hexadezimal.</translation>
    </message>
    <message>
        <source>It is made from the password and the IV at the head of the message. It equals the key of the Encrypt that made the message only when the password and the method are the same. Read-only: you can select and copy it.</source>
        <translation>Er entsteht aus dem Passwort und dem IV am Anfang der Nachricht. Er gleicht dem Schlüssel des Verschlüsselns, das die Nachricht erstellt hat, nur bei gleichem Passwort und gleichem Verfahren. Nur lesbar: Sie können ihn markieren und kopieren.</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>&amp;Was ist das?</translation>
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
        <extracomment>A caption in the narrow column of labels, some 64 pixels wide at 9 points: a word too long for it takes soft hyphens (U+00AD), or a shorter word serves.</extracomment>
        <translation>Klartext:</translation>
    </message>
    <message>
        <source>Password:</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;; it may take two lines.</extracomment>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Encrypted Message:  (IV+CT)</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;. CT is the ciphertext: the message is the IV followed by the ciphertext.</extracomment>
        <translation>Geheim­text:  (IV+GT)</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <extracomment>The letter after &amp; is the button&apos;s access key, pressed with Alt; it must differ from Decrypt&apos;s.</extracomment>
        <translation>&amp;Verschlüsseln</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <extracomment>The letter after &amp; is the button&apos;s access key, pressed with Alt; it must differ from Encrypt&apos;s.</extracomment>
        <translation>En&amp;tschlüsseln</translation>
    </message>
    <message>
        <source>Decrypted Message:</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;.</extracomment>
        <translation>Entschlüs­selter Text:</translation>
    </message>
    <message>
        <source>Tessarine Vantrel %1: see how password-based AES-128 encryption works</source>
        <extracomment>The notice at the foot of the window, on one line; %1 is the version.</extracomment>
        <translation>Tessarine Vantrel %1: So funktioniert AES-128-Verschlüsselung mit Passwort</translation>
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
        <source>Key used:</source>
        <extracomment>Beside the key of the last encryption, and on one line beside the Decrypt button, where about 70 pixels at 9 points are free.</extracomment>
        <translation>Schlüssel:</translation>
    </message>
    <message>
        <source>IV:</source>
        <translation>IV:</translation>
    </message>
    <message>
        <source>Key used for encryption</source>
        <translation>Beim Verschlüsseln verwendeter Schlüssel</translation>
    </message>
    <message>
        <source>Key used for decryption</source>
        <translation>Beim Entschlüsseln verwendeter Schlüssel</translation>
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
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
</TS>
