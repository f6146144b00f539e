<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>vantrel::Failure</name>
    <message>
        <source>Encrypt</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>There is not enough memory for a message this long.</source>
        <translation>Mémoire insuffisante pour un message aussi long.</translation>
    </message>
    <message>
        <source>The system&apos;s random source failed, so no IV could be drawn and no message was made.</source>
        <translation>La source d’aléa du système a échoué&#xa0;: aucun IV n’a pu être tiré et aucun message n’a été produit.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; no message was made.</source>
        <translation>La bibliothèque cryptographique a échoué&#x202f;; aucun message n’a été produit.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; nothing was decrypted.</source>
        <translation>La bibliothèque cryptographique a échoué&#x202f;; rien n’a été déchiffré.</translation>
    </message>
    <message>
        <source>Derived key too long</source>
        <translation>Clé dérivée trop longue</translation>
    </message>
    <message>
        <source>There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an encrypted message in.</source>
        <translation>Il n’y a rien à déchiffrer&#xa0;: la zone du message chiffré est vide. Appuyez d’abord sur «&#xa0;Chiffrer&#xa0;», ou collez-y un message chiffré.</translation>
    </message>
    <message>
        <source>It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.</source>
        <translation>Ce n’est pas du Base64&#xa0;: le Base64 se compose de groupes de quatre caractères, et le dernier groupe ici n’est pas entier.</translation>
    </message>
    <message>
        <source>The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.</source>
        <extracomment>%1 is the character&apos;s place in the password, counted from 1; %2 its UTF-16 unit in hexadecimal.</extracomment>
        <translation>Le mot de passe est inutilisable&#xa0;: son caractère %1 est la moitié d’une paire de substitution UTF-16 (U+%2) sans son autre moitié. Aucun clavier ne permet de saisir un tel caractère, et il ne correspond à aucun octet dont tirer une clé. Saisissez de nouveau le mot de passe.</translation>
    </message>
    <message>
        <source>This looks like typed text, not an encrypted message: it has words with spaces between them. Encrypt writes an encrypted message as one line of Base64, and where one is wrapped, only line breaks divide it. Type your message into the box for the message, and press Encrypt.</source>
        <translation>Ceci ressemble à du texte tapé, pas à un message chiffré&#xa0;: il contient des mots séparés par des espaces. «&#xa0;Chiffrer&#xa0;» écrit un message chiffré sur une seule ligne de Base64, et là où il est coupé, seuls des sauts de ligne le divisent. Saisissez votre message dans la zone du message, puis appuyez sur «&#xa0;Chiffrer&#xa0;».</translation>
    </message>
    <message>
        <source>This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt writes, at least 44 characters long.</source>
        <translation>Ce n’est pas un message chiffré&#xa0;: il est bien trop court. Un message chiffré est le texte Base64 qu’écrit «&#xa0;Chiffrer&#xa0;», long d’au moins 44 caractères.</translation>
    </message>
    <message>
        <source>This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its &apos;=&apos;, and more text follows. Decrypt one at a time.</source>
        <translation>Ceci ressemble à deux messages chiffrés collés ensemble, ou à un message collé deux fois&#xa0;: un message se termine par son «&#xa0;=&#xa0;», et du texte suit. Déchiffrez-les un à la fois.</translation>
    </message>
    <message>
        <source>This text holds a character that an encrypted message never has: it has only letters, digits, &apos;+&apos; and &apos;/&apos;, and &apos;=&apos; at its end. Delete that character, or copy the message again.</source>
        <translation>Ce texte contient un caractère qu’un message chiffré n’a jamais&#xa0;: celui-ci ne contient que des lettres, des chiffres, «&#xa0;+&#xa0;» et «&#xa0;/&#xa0;», et «&#xa0;=&#xa0;» à la fin. Supprimez ce caractère, ou copiez de nouveau le message.</translation>
    </message>
    <message>
        <source>This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole message again, from its first character to its last.</source>
        <translation>Ce message chiffré n’est pas entier&#xa0;: une partie manque, ou quelque chose y a été ajouté. Copiez de nouveau le message entier, de son premier caractère à son dernier.</translation>
    </message>
    <message>
        <source>This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first character to its last.</source>
        <translation>Ce message chiffré semble tronqué&#xa0;: sa fin manque. Copiez de nouveau le message entier, de son premier caractère à son dernier.</translation>
    </message>
    <message>
        <source>This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again.</source>
        <translation>Ce message chiffré a été modifié&#xa0;: il n’est pas tel que «&#xa0;Chiffrer&#xa0;» l’écrit. Copiez de nouveau le message entier.</translation>
    </message>
    <message>
        <source>noncharacter</source>
        <extracomment>This and the names after it go into &quot;the invisible character U+%1 (%2)&quot;, in lower case, as within a sentence.</extracomment>
        <translation>non-caractère</translation>
    </message>
    <message>
        <source>control character</source>
        <translation>caractère de commande</translation>
    </message>
    <message>
        <source>format character</source>
        <translation>caractère de formatage</translation>
    </message>
    <message>
        <source>private-use character</source>
        <translation>caractère à usage privé</translation>
    </message>
    <message>
        <source>unassigned code point</source>
        <translation>point de code non attribué</translation>
    </message>
    <message>
        <source>space separator</source>
        <translation>séparateur d’espace</translation>
    </message>
    <message>
        <source>line separator</source>
        <translation>séparateur de ligne</translation>
    </message>
    <message>
        <source>paragraph separator</source>
        <translation>séparateur de paragraphe</translation>
    </message>
    <message>
        <source>combining mark</source>
        <translation>diacritique combinant</translation>
    </message>
    <message>
        <source>enclosing mark</source>
        <translation>diacritique englobant</translation>
    </message>
    <message>
        <source>It is not Base64: the byte 0x%1 on line %2, column %3 starts no character, and is not in the Base64 alphabet.</source>
        <translation>Ce n’est pas du Base64&#xa0;: l’octet 0x%1 à la ligne %2, colonne %3 ne commence aucun caractère et n’appartient pas à l’alphabet Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the invisible character U+%1 (%2) on line %3, column %4 is not in the Base64 alphabet.</source>
        <extracomment>%2 is the name of the character&apos;s kind, such as &quot;format character&quot;.</extracomment>
        <translation>Ce n’est pas du Base64&#xa0;: le caractère invisible U+%1 (%2) à la ligne %3, colonne %4 n’appartient pas à l’alphabet Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the character &apos;%1&apos; (U+%2) on line %3, column %4 is not in the Base64 alphabet.</source>
        <translation>Ce n’est pas du Base64&#xa0;: le caractère «&#xa0;%1&#xa0;» (U+%2) à la ligne %3, colonne %4 n’appartient pas à l’alphabet Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the padding &apos;=&apos; on line %1, column %2 stands where no group of four characters can end.</source>
        <translation>Ce n’est pas du Base64&#xa0;: le remplissage «&#xa0;=&#xa0;» à la ligne %1, colonne %2 se trouve là où aucun groupe de quatre caractères ne peut finir.</translation>
    </message>
    <message>
        <source>It is not Base64: more text follows the padding &apos;=&apos; on line %1, column %2, which ends a Base64 text.</source>
        <translation>Ce n’est pas du Base64&#xa0;: du texte suit le remplissage «&#xa0;=&#xa0;» à la ligne %1, colonne %2, qui termine un texte Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the character &apos;%1&apos; on line %2, column %3, before the padding, carries bits that no byte uses.</source>
        <translation>Ce n’est pas du Base64&#xa0;: le caractère «&#xa0;%1&#xa0;» à la ligne %2, colonne %3, avant le remplissage, contient des bits qui n’appartiennent à aucun octet.</translation>
    </message>
    <message numerus="yes">
        <source>This is not an encrypted message: its %Ln hexadecimal digits are a key or an IV, as the boxes above show them. An encrypted message is the Base64 text that Encrypt writes into the box for it.</source>
        <translation>
            <numerusform>Ce n’est pas un message chiffré&#xa0;: son %Ln chiffre hexadécimal est une clé ou un IV, tels que les champs au-dessus les montrent. Un message chiffré est le texte Base64 que «&#xa0;Chiffrer&#xa0;» écrit dans son champ.</numerusform>
            <numerusform>Ce n’est pas un message chiffré&#xa0;: ses %Ln chiffres hexadécimaux sont une clé ou un IV, tels que les champs au-dessus les montrent. Un message chiffré est le texte Base64 que «&#xa0;Chiffrer&#xa0;» écrit dans son champ.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It decodes to only %Ln of the 32 bytes or more that an encrypted message has: 16 of IV and at least one block of 16.</source>
        <translation>
            <numerusform>Une fois décodé, il ne fait que %Ln octet, alors qu’un message chiffré en compte 32 ou plus&#xa0;: 16 pour l’IV et au moins un bloc de 16.</numerusform>
            <numerusform>Une fois décodé, il ne fait que %Ln octets, alors qu’un message chiffré en compte 32 ou plus&#xa0;: 16 pour l’IV et au moins un bloc de 16.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It decodes to %Ln bytes, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.</source>
        <translation>
            <numerusform>Une fois décodé, il fait %Ln octet, ce qui n’est pas un multiple de 16&#x202f;; un message chiffré se compose de l’IV et de blocs entiers de 16.</numerusform>
            <numerusform>Une fois décodé, il fait %Ln octets, ce qui n’est pas un multiple de 16&#x202f;; un message chiffré se compose de l’IV et de blocs entiers de 16.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>This would make the password %1 characters long, and a password has at most %2. The text looks like a message rather than a password, so it was not put into the password box: a message goes into the box above, an encrypted one into the box below.</source>
        <translation>Le mot de passe aurait alors %1 caractères, et un mot de passe en a au plus %2. Ce texte ressemble à un message plutôt qu’à un mot de passe&#xa0;: il n’a donc pas été mis dans la zone du mot de passe. Un message va dans la zone au-dessus, un message chiffré dans celle du dessous.</translation>
    </message>
</context>
<context>
    <name>vantrel::PasswordBox</name>
    <message>
        <source>&amp;Paste</source>
        <translation>Co&amp;ller</translation>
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
    <name>vantrel::explanations</name>
    <message>
        <source>The message to encrypt, as you type or paste it.</source>
        <translation>Le message à chiffrer, tel que vous le tapez ou le collez.</translation>
    </message>
    <message>
        <source>Encrypt turns it into bytes (UTF-8, each line break as CR LF), pads them to whole blocks of 16 bytes and encrypts them. The box keeps its text.</source>
        <translation>«&#xa0;Chiffrer&#xa0;» le convertit en octets (UTF-8, chaque saut de ligne en CR LF), les complète jusqu’à des blocs entiers de 16 octets et les chiffre. La zone garde son texte.</translation>
    </message>
    <message>
        <source>The password from which Encrypt and Decrypt derive the key; what you type is hidden.</source>
        <translation>Le mot de passe dont «&#xa0;Chiffrer&#xa0;» et «&#xa0;Déchiffrer&#xa0;» dérivent la clé&#x202f;; ce que vous tapez reste masqué.</translation>
    </message>
    <message>
        <source>It is stored nowhere, not in the encrypted message either: whoever decrypts must know it, and choose the same key derivation method.</source>
        <translation>Il n’est enregistré nulle part, pas même dans le message chiffré&#xa0;: qui déchiffre doit le connaître, et choisir la même méthode de dérivation de la clé.</translation>
    </message>
    <message>
        <source>The encrypted message: the IV followed by the ciphertext, as Base64 text.</source>
        <translation>Le message chiffré&#xa0;: l’IV suivi du texte chiffré, en texte Base64.</translation>
    </message>
    <message>
        <source>Encrypt writes it here and Decrypt reads it from here; you can also paste in a message to decrypt. The ciphertext is the padded message encrypted with AES-128 in CBC mode, in whole blocks of 16 bytes. The password and the method are not in it.</source>
        <translation>«&#xa0;Chiffrer&#xa0;» l’écrit ici et «&#xa0;Déchiffrer&#xa0;» le lit ici&#x202f;; vous pouvez aussi y coller un message à déchiffrer. Le texte chiffré est le message complété, chiffré avec AES-128 en mode CBC, en blocs entiers de 16 octets. Ni le mot de passe ni la méthode n’y figurent.</translation>
    </message>
    <message>
        <source>Encrypts the message with AES-128 in CBC mode, under a key derived from the password.</source>
        <translation>Chiffre le message avec AES-128 en mode CBC, sous une clé dérivée du mot de passe.</translation>
    </message>
    <message>
        <source>Each press draws a new random IV, derives the key from the password with the IV as salt, pads the message to whole blocks of 16 bytes and encrypts it. It shows the IV, the key and the encrypted message. Press it again and the IV changes, and with it the whole encrypted message.</source>
        <translation>Chaque appui tire un nouvel IV aléatoire, dérive la clé du mot de passe avec l’IV comme sel, complète le message jusqu’à des blocs entiers de 16 octets et le chiffre. Il affiche l’IV, la clé et le message chiffré. Appuyez de nouveau&#xa0;: l’IV change, et avec lui tout le message chiffré.</translation>
    </message>
    <message>
        <source>The text that the last Decrypt gave back.</source>
        <translation>Le texte qu’a rendu le dernier déchiffrement.</translation>
    </message>
    <message>
        <source>Under the password and method that encrypted it, this is the original message. Under a wrong one it is garbage, perhaps with up to 16 bytes cut from its end. Read-only: you can select and copy it.</source>
        <translation>Avec le mot de passe et la méthode qui ont servi à chiffrer, c’est le message d’origine. Avec d’autres, c’est un texte illisible, dont la fin a peut-être perdu jusqu’à 16 octets. En lecture seule&#xa0;: vous pouvez le sélectionner et le copier.</translation>
    </message>
    <message>
        <source>Decrypts the encrypted message with the key derived from the password and the message&apos;s IV.</source>
        <translation>Déchiffre le message chiffré avec la clé dérivée du mot de passe et de l’IV du message.</translation>
    </message>
    <message>
        <source>It takes the IV from the first 16 bytes of the message, derives the key with the chosen method, decrypts and removes the padding. A wrong password or method cannot be told as such: it shows as the warning &quot;Invalid padding byte&quot; or, about one time in 15, as garbage without a warning. A text that is not an encrypted message is refused, with the reason.</source>
        <translation>Il prend l’IV dans les 16 premiers octets du message, dérive la clé par la méthode choisie, déchiffre et retire le remplissage. Un mot de passe ou une méthode erronés ne se reconnaissent pas comme tels&#xa0;: ils se montrent par l’avertissement «&#xa0;Octet de remplissage non valide&#xa0;» ou, environ une fois sur 15, par un texte illisible sans avertissement. Un texte qui n’est pas un message chiffré est refusé, avec la raison.</translation>
    </message>
    <message>
        <source>How the password becomes the 16-byte AES-128 key.</source>
        <translation>Comment le mot de passe devient la clé AES-128 de 16 octets.</translation>
    </message>
    <message>
        <source>Encrypt and Decrypt both use the method chosen here. The encrypted message does not record it: decrypt with the method that encrypted it.</source>
        <translation>«&#xa0;Chiffrer&#xa0;» et «&#xa0;Déchiffrer&#xa0;» utilisent tous deux la méthode choisie ici. Le message chiffré ne l’enregistre pas&#xa0;: déchiffrez avec la méthode qui a servi à chiffrer.</translation>
    </message>
    <message>
        <source>Simple method: the key is the password&apos;s own bytes, cut or zero-filled to 16.</source>
        <translation>Méthode simple&#xa0;: la clé est faite des octets mêmes du mot de passe, coupés ou complétés par des zéros jusqu’à 16.</translation>
    </message>
    <message>
        <source>Not recommended: it uses no salt and no work, so the key is the same for every IV, and anyone who sees the key can read the password in it. It is here to compare with the other two.</source>
        <translation>Déconseillée&#xa0;: elle n’utilise ni sel ni effort de calcul, si bien que la clé est la même pour tout IV, et quiconque voit la clé peut y lire le mot de passe. Elle sert à comparer avec les deux autres.</translation>
    </message>
    <message>
        <source>PBKDF1: SHA-1 applied 1000 times, first to the password followed by the IV&apos;s first 8 bytes.</source>
        <translation>PBKDF1&#xa0;: SHA-1 appliqué 1000 fois, d’abord au mot de passe suivi des 8 premiers octets de l’IV.</translation>
    </message>
    <message>
        <source>The key is the first 16 bytes of the last digest. It changes with the IV, but two IVs that begin with the same 8 bytes give the same key.</source>
        <translation>La clé est faite des 16 premiers octets du dernier condensé. Elle change avec l’IV, mais deux IV qui commencent par les mêmes 8 octets donnent la même clé.</translation>
    </message>
    <message>
        <source>PBKDF2: HMAC-SHA-1 with 2048 iterations, the whole 16-byte IV as salt.</source>
        <translation>PBKDF2&#xa0;: HMAC-SHA-1 avec 2048 itérations, l’IV entier de 16 octets comme sel.</translation>
    </message>
    <message>
        <source>The soundest of the three: every byte of the IV changes the key, and each guess at the password costs 2048 rounds. Today&apos;s advice asks for far more rounds than that.</source>
        <translation>La plus solide des trois&#xa0;: chaque octet de l’IV change la clé, et chaque essai de mot de passe coûte 2048 tours. Les recommandations actuelles demandent bien plus de tours.</translation>
    </message>
    <message>
        <source>The key that the last Encrypt derived, 16 bytes in hexadecimal.</source>
        <translation>La clé qu’a dérivée le dernier chiffrement, 16 octets en hexadécimal.</translation>
    </message>
    <message>
        <source>It is made from the password and that Encrypt&apos;s IV by the chosen method, and is not part of the encrypted message. Under the simple method it is the password&apos;s bytes. Read-only: you can select and copy it.</source>
        <translation>Elle est faite du mot de passe et de l’IV de ce chiffrement par la méthode choisie, et ne fait pas partie du message chiffré. Avec la méthode simple, ce sont les octets du mot de passe. En lecture seule&#xa0;: vous pouvez la sélectionner et la copier.</translation>
    </message>
    <message>
        <source>The IV (initialisation vector) of the last Encrypt: 16 random bytes in hexadecimal.</source>
        <translation>L’IV (vecteur d’initialisation) du dernier chiffrement&#xa0;: 16 octets aléatoires en hexadécimal.</translation>
    </message>
    <message>
        <source>Encrypt draws a new one for every message. CBC mixes it into the first block, and each ciphertext block into the next, so that the same text never encrypts the same way twice. It is the key derivation&apos;s salt, and travels in the open as the first 16 bytes of the encrypted message. Read-only.</source>
        <translation>«&#xa0;Chiffrer&#xa0;» en tire un nouveau pour chaque message. CBC le mêle au premier bloc, puis chaque bloc chiffré au suivant, si bien qu’un même texte n’est jamais chiffré deux fois de la même façon. C’est le sel de la dérivation de la clé, et il voyage en clair&#xa0;: ce sont les 16 premiers octets du message chiffré. En lecture seule.</translation>
    </message>
    <message>
        <source>The key that the last Decrypt derived, 16 bytes in hexadecimal.</source>
        <translation>La clé qu’a dérivée le dernier déchiffrement, 16 octets en hexadécimal.</translation>
    </message>
    <message>
        <source>It is made from the password and the IV at the head of the message. It equals the key of the Encrypt that made the message only when the password and the method are the same. Read-only: you can select and copy it.</source>
        <translation>Elle est faite du mot de passe et de l’IV en tête du message. Elle n’est égale à la clé du chiffrement qui a produit le message que si le mot de passe et la méthode sont les mêmes. En lecture seule&#xa0;: vous pouvez la sélectionner et la copier.</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>&amp;Qu’est-ce que c’est&#x202f;?</translation>
    </message>
</context>
<context>
    <name>vantrel::frmVantrel</name>
    <message>
        <source>Tessarine Vantrel using AES-128</source>
        <translation>Tessarine Vantrel avec AES-128</translation>
    </message>
    <message>
        <source>Message Plaintext:</source>
        <extracomment>A caption in the narrow column of labels, some 64 pixels wide at 9 points: a word too long for it takes soft hyphens (U+00AD), or a shorter word serves.</extracomment>
        <translation>Message en clair&#xa0;:</translation>
    </message>
    <message>
        <source>Password:</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;; it may take two lines.</extracomment>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Encrypted Message:  (IV+CT)</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;. CT is the ciphertext: the message is the IV followed by the ciphertext.</extracomment>
        <translation>Message chiffré&#xa0;:  (IV+TC)</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <extracomment>The letter after &amp; is the button&apos;s access key, pressed with Alt; it must differ from Decrypt&apos;s.</extracomment>
        <translation>&amp;Chiffrer</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <extracomment>The letter after &amp; is the button&apos;s access key, pressed with Alt; it must differ from Encrypt&apos;s.</extracomment>
        <translation>&amp;Déchiffrer</translation>
    </message>
    <message>
        <source>Decrypted Message:</source>
        <extracomment>In the column of labels, as &quot;Message Plaintext:&quot;.</extracomment>
        <translation>Message déchiffré&#xa0;:</translation>
    </message>
    <message>
        <source>Tessarine Vantrel %1: see how password-based AES-128 encryption works</source>
        <extracomment>The notice at the foot of the window, on one line; %1 is the version.</extracomment>
        <translation>Tessarine Vantrel %1&#xa0;: découvrez le chiffrement AES-128 par mot de passe</translation>
    </message>
    <message>
        <source>Key Derivation Method:</source>
        <translation>Dérivation de la clé&#xa0;:</translation>
    </message>
    <message>
        <source>Simple method (not recommended)</source>
        <translation>Méthode simple (déconseillée)</translation>
    </message>
    <message>
        <source>Key used:</source>
        <extracomment>Beside the key of the last encryption, and on one line beside the Decrypt button, where about 70 pixels at 9 points are free.</extracomment>
        <translation>Clé&#xa0;:</translation>
    </message>
    <message>
        <source>IV:</source>
        <translation>IV&#xa0;:</translation>
    </message>
    <message>
        <source>Key used for encryption</source>
        <translation>Clé utilisée pour le chiffrement</translation>
    </message>
    <message>
        <source>Key used for decryption</source>
        <translation>Clé utilisée pour le déchiffrement</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>Invalid padding byte</source>
        <translation>Octet de remplissage non valide</translation>
    </message>
</context>
<context>
    <name>vantrel::title_bar</name>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation>&amp;Réduire</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
</TS>
