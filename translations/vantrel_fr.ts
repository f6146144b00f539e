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
        <translation>La mémoire ne suffit pas pour un message aussi long.</translation>
    </message>
    <message>
        <source>The system&apos;s random source failed, so no IV could be drawn and no message was made.</source>
        <translation>La source d’aléa du système a échoué : aucun IV n’a pu être tiré et aucun message n’a été produit.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; no message was made.</source>
        <translation>La bibliothèque cryptographique a échoué ; aucun message n’a été produit.</translation>
    </message>
    <message>
        <source>The cryptographic library failed; nothing was decrypted.</source>
        <translation>La bibliothèque cryptographique a échoué ; rien n’a été déchiffré.</translation>
    </message>
    <message>
        <source>Derived key too long</source>
        <translation>Clé dérivée trop longue</translation>
    </message>
    <message>
        <source>There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an encrypted message in.</source>
        <translation>Il n’y a rien à déchiffrer : la zone du message chiffré est vide. Appuyez d’abord sur « Chiffrer », ou collez-y un message chiffré.</translation>
    </message>
    <message>
        <source>This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt writes, at least 44 characters long. %1</source>
        <translation>Ce n’est pas un message chiffré : il est bien trop court. Un message chiffré est le texte Base64 qu’écrit « Chiffrer », long d’au moins 44 caractères. %1</translation>
    </message>
    <message>
        <source>This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its &apos;=&apos; %1, and more text follows. Decrypt one at a time. %2</source>
        <translation>On dirait deux messages chiffrés collés l’un à l’autre, ou un même message collé deux fois : un message se termine par son &apos;=&apos; %1, et du texte suit encore. Déchiffrez-les un par un. %2</translation>
    </message>
    <message>
        <source>This text holds %1 %2, which an encrypted message never has: it has only letters, digits, &apos;+&apos; and &apos;/&apos;, and &apos;=&apos; at its end. Delete that character, or copy the message again. %3</source>
        <translation>Ce texte contient %1 %2, ce qu’un message chiffré ne contient jamais : il n’a que des lettres, des chiffres, &apos;+&apos; et &apos;/&apos;, et &apos;=&apos; à la fin. Supprimez ce caractère, ou copiez de nouveau le message. %3</translation>
    </message>
    <message>
        <source>This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole message again, from its first character to its last. %1</source>
        <translation>Ce message chiffré n’est pas entier : il en manque une partie, ou quelque chose y a été ajouté. Copiez de nouveau le message entier, de son premier caractère au dernier. %1</translation>
    </message>
    <message>
        <source>This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first character to its last. %1</source>
        <translation>Ce message chiffré semble tronqué : sa fin manque. Copiez de nouveau le message entier, de son premier caractère au dernier. %1</translation>
    </message>
    <message>
        <source>This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again. %1</source>
        <translation>Ce message chiffré a été modifié : il n’est pas tel que l’écrit « Chiffrer ». Copiez de nouveau le message entier. %1</translation>
    </message>
    <message>
        <source>It decodes to %1; an encrypted message has at least 32 (16 of IV and one block of 16).</source>
        <translation>Il se décode en %1 ; un message chiffré en a au moins 32 (16 d’IV et un bloc de 16).</translation>
    </message>
    <message>
        <source>It decodes to %1, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.</source>
        <translation>Il se décode en %1, ce qui n’est pas un multiple de 16 ; un message chiffré est l’IV suivi de blocs entiers de 16.</translation>
    </message>
    <message>
        <source>It is not Base64: %1 %2 is not in the Base64 alphabet.</source>
        <translation>Ce n’est pas du Base64 : %1 %2 n’est pas dans l’alphabet Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: the padding &apos;=&apos; %1 stands where no group of four characters can end.</source>
        <translation>Ce n’est pas du Base64 : le remplissage &apos;=&apos; %1 se trouve là où aucun groupe de quatre caractères ne peut finir.</translation>
    </message>
    <message>
        <source>It is not Base64: more text follows the padding &apos;=&apos; %1, which ends a Base64 text.</source>
        <translation>Ce n’est pas du Base64 : du texte suit le remplissage &apos;=&apos; %1, qui termine un texte Base64.</translation>
    </message>
    <message>
        <source>It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.</source>
        <translation>Ce n’est pas du Base64 : le Base64 va par groupes de quatre caractères, et le dernier groupe ici n’est pas entier.</translation>
    </message>
    <message>
        <source>It is not Base64: %1 %2 before the padding carries bits that no byte uses.</source>
        <translation>Ce n’est pas du Base64 : %1 %2 avant le remplissage porte des bits qu’aucun octet n’utilise.</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>at position %1</source>
        <translation>en position %1</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos;</source>
        <translation>le caractère &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; (U+%2)</source>
        <translation>le caractère &apos;%1&apos; (U+%2)</translation>
    </message>
    <message>
        <source>the byte 0x%1</source>
        <translation>l’octet 0x%1</translation>
    </message>
    <message>
        <source>the control character U+%1</source>
        <translation>le caractère de contrôle U+%1</translation>
    </message>
    <message>
        <source>the invisible character U+%1</source>
        <translation>le caractère invisible U+%1</translation>
    </message>
    <message>
        <source>the invisible character U+%1 (%2)</source>
        <translation>le caractère invisible U+%1 (%2)</translation>
    </message>
    <message>
        <source>The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.</source>
        <translation>Le mot de passe ne peut pas servir : son caractère %1 est la moitié d’une paire de substitution UTF-16 (U+%2) sans son autre moitié. Aucun clavier ne tape un tel caractère, et il n’a pas d’octets dont tirer une clé. Tapez de nouveau le mot de passe.</translation>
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
        <translation>Message en clair :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Encrypted Message:  (IV+CT)</source>
        <translation>Message chiffré :  (IV+CT)</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Chiffrer</translation>
    </message>
    <message>
        <source>&amp;Decrypt</source>
        <translation>&amp;Déchiffrer</translation>
    </message>
    <message>
        <source>Decrypted Message:</source>
        <translation>Message déchiffré :</translation>
    </message>
    <message>
        <source>Tessarine Vantrel %1: see how password-based AES-128 encryption works</source>
        <translation>Tessarine Vantrel %1 : voyez comment fonctionne le chiffrement AES-128 par mot de passe</translation>
    </message>
    <message>
        <source>Key Derivation Method:</source>
        <translation>Dérivation de la clé :</translation>
    </message>
    <message>
        <source>Simple method (not recommended)</source>
        <translation>Méthode simple (déconseillée)</translation>
    </message>
    <message>
        <source>The key of the last encryption, in hexadecimal</source>
        <translation>La clé du dernier chiffrement, en hexadécimal</translation>
    </message>
    <message>
        <source>Key used:</source>
        <translation>Clé utilisée :</translation>
    </message>
    <message>
        <source>The initialisation vector of the last encryption, in hexadecimal</source>
        <translation>Le vecteur d’initialisation du dernier chiffrement, en hexadécimal</translation>
    </message>
    <message>
        <source>IV:</source>
        <translation>IV :</translation>
    </message>
    <message>
        <source>The key of the last decryption, in hexadecimal</source>
        <translation>La clé du dernier déchiffrement, en hexadécimal</translation>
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
        <source>&amp;Move</source>
        <translation>&amp;Déplacer</translation>
    </message>
    <message>
        <source>&amp;Resize</source>
        <translation>Redi&amp;mensionner</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
</TS>
