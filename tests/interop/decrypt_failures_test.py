#!/usr/bin/env python3
"""Measures every figure of the table "When Decrypt warns, or shows garbage"
from fixed inputs (a fixed list of passwords, of IVs and of texts; nothing
drawn by chance), once in the program's engine and once in Python's
cryptography, case by case; then holds doc/decrypt-failures.md and the
manual page to the figures.

    decrypt_failures_test.py MESSAGE_TOOL DOC MANUAL_PAGE
"""
import base64
import collections
import hashlib
import subprocess
import sys
import tempfile
import unicodedata

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

import message_model as model

IVS = [hashlib.sha256(b"iv %d" % i).digest()[:16] for i in range(1000)]
TEXT = b"Meet me at the usual place at ten."
PASSWORD = b"correct horse battery staple"
# Each differs from the password within its first 16 bytes, which are all
# that Simple reads.
WRONG_PASSWORDS = [b"Correct horse battery staple", b"correct horse", b"", b"letmein",
                   b"correct  horse battery staple", b"correct horsebattery staple"]


class Measure:
    """Cases to decrypt, each with a rule that names its outcome; the engine
    and Python must agree on every case, and the outcomes are counted."""

    def __init__(self, engine):
        self.engine = engine
        self.failures = []

    def count(self, row, cases):
        """cases: (message, password, method, name_outcome(opened) -> str)."""
        ours = self.engine.decrypt_all([(m, p, method) for m, p, method, _ in cases])
        counts = collections.Counter()
        disagreements = []
        for (message, password, method, name), engine_opened in zip(cases, ours):
            theirs = model.decrypt(message, password, method)
            if (theirs is None) != (engine_opened is None) or theirs is not None and (
                    engine_opened.key != theirs.key or engine_opened.valid != theirs.valid
                    or engine_opened.text != model.render(theirs.text)):
                disagreements.append("%s message %s" % (method, message))
                continue
            counts["refused" if theirs is None else name(theirs)] += 1
        if disagreements:
            self.failures.append("%s: the engine and Python disagree on %d of %d cases, the first a %s"
                                 % (row, len(disagreements), len(cases), disagreements[0]))
        return counts


def garbage(opened):
    return "warned" if not opened.valid else "silent"


def expecting(text):
    """An outcome rule: the right text, or garbage with or without the warning."""
    return lambda opened: "right" if opened.valid and opened.text == text else garbage(opened)


def openssl_enc_message(text, password, salt):
    """A message as `openssl enc -aes-128-cbc -pbkdf2 -a` makes it: "Salted__",
    8 bytes of salt, and the ciphertext under a key and IV from PBKDF2 with
    HMAC-SHA-256 and 10000 iterations."""
    key_iv = PBKDF2HMAC(hashes.SHA256(), 32, salt, 10000).derive(password)
    ciphertext = model.aes_cbc(key_iv[:16], key_iv[16:], model.pad(text))
    return base64.b64encode(b"Salted__" + salt + ciphertext).decode()


def wrong_password_or_method(m):
    """A wrong password, and the right password under a wrong method."""
    cases = []
    for method in model.METHODS:
        for i, iv in enumerate(IVS):
            message = model.encrypt(TEXT, PASSWORD, method, iv)
            cases.append((message, WRONG_PASSWORDS[i % len(WRONG_PASSWORDS)], method, expecting(TEXT)))
    wrong_password = m.count("wrong password", cases)
    cases = []
    for made in model.METHODS:
        for iv in IVS:
            message = model.encrypt(TEXT, PASSWORD, made, iv)
            cases += [(message, PASSWORD, other, expecting(TEXT)) for other in model.METHODS if other != made]
    wrong_method = m.count("wrong method", cases)
    if wrong_password["right"] or wrong_method["right"]:
        m.failures.append("a wrong password or method read the right text")
    return ["%d of %d" % (wrong_password["warned"], sum(wrong_password.values())),
            "%d of %d" % (wrong_password["silent"], sum(wrong_password.values())),
            "%d of %d" % (wrong_method["warned"], sum(wrong_method.values())),
            "%d of %d" % (wrong_method["silent"], sum(wrong_method.values()))]


def changed_iv(m):
    """Each of the IV's 128 bits flipped in turn."""
    text = b"Pay Bob 100 EUR to account 4711."
    flips = {}
    for method in model.METHODS:
        message = base64.b64decode(model.encrypt(text, PASSWORD, method, IVS[0]))
        cases = []
        for bit in range(128):
            changed = bytearray(message)
            changed[bit // 8] ^= 1 << bit % 8
            rewritten = bytearray(text)
            rewritten[bit // 8] ^= 1 << bit % 8

            def same_bit(opened, want=bytes(rewritten)):
                return "bit" if opened.valid and opened.text == want else garbage(opened)
            cases.append((base64.b64encode(bytes(changed)).decode(), PASSWORD, method, same_bit))
        flips[method] = m.count("changed IV", cases)
    keyed = [flips["PBKDF1"], flips["PBKDF2"]]
    return ["%d of 128" % flips["Simple"]["bit"], "%d of 128" % flips["PBKDF1"]["bit"],
            "%d of 128" % flips["PBKDF2"]["bit"],
            "%d of %d" % (sum(f["warned"] for f in keyed), 128 * 3 - sum(f["bit"] for f in flips.values())),
            "%d without" % sum(f["silent"] for f in keyed)]


def cut_message(m):
    """A message cut short after each of its characters."""
    text = TEXT * 3
    message = model.encrypt(text, PASSWORD, "PBKDF2", IVS[1])

    def beginning(opened):
        return "beginning" if not opened.valid and text.startswith(opened.text) else garbage(opened)
    cases = [(message[:k], PASSWORD, "PBKDF2", beginning) for k in range(1, len(message))]
    cut = m.count("cut message", cases)
    return ["%d of %d" % (cut["refused"], len(cases)), "%d-character" % len(message),
            "other %d" % cut["beginning"]]


def pasted_together(m):
    """A first message of 0 to 47 bytes and a second one, a line break between."""
    first_text = b"Two messages pasted into one box, one after the other."
    pasted = {}
    for method in model.METHODS:
        cases = []
        for n in range(48):
            first = model.encrypt(first_text[:n], PASSWORD, method, IVS[2 + n])
            second = model.encrypt(TEXT, PASSWORD, method, IVS[100 + n])

            def both(opened, head=model.pad(first_text[:n])):
                """Under Simple both texts with the second IV between them; under
                the others the first text, then garbage."""
                if not opened.padded.startswith(head):
                    return "first text lost"
                if opened.valid and opened.text[len(head) + 16:] == TEXT:
                    return "both"
                return garbage(opened)
            cases.append((first + "\n" + second, PASSWORD, method, both))
        pasted[method] = m.count("pasted together", cases)
    if any(pasted[method]["refused"] != pasted["Simple"]["refused"] or pasted[method]["first text lost"]
           for method in model.METHODS):
        m.failures.append("pasted together: %s" % pasted)
    read = 48 - pasted["Simple"]["refused"]
    keyed = [pasted["PBKDF1"], pasted["PBKDF2"]]
    return ["%d of 48" % read, "%d of %d" % (pasted["Simple"]["both"], read),
            "%d of %d" % (sum(p["warned"] for p in keyed), 2 * read)]


def other_unicode_form(m):
    """"café" typed as é, decrypted with e and a combining accent."""
    nfc = unicodedata.normalize("NFC", "café").encode()
    nfd = unicodedata.normalize("NFD", "café").encode()
    cases = [(model.encrypt(TEXT, nfc, method, iv), nfd, method, expecting(TEXT))
             for method in model.METHODS for iv in IVS]
    counts = m.count("Unicode form", cases)
    return ["%d of %d" % (counts["warned"], len(cases)), "%d of %d" % (counts["silent"], len(cases))]


def other_tool(m):
    """Messages of openssl enc -pbkdf2, under each method."""
    salts = [hashlib.sha256(b"salt %d" % i).digest()[:8] for i in range(100)]
    messages = [openssl_enc_message(TEXT, PASSWORD, salt) for salt in salts]
    check_openssl_enc(messages[:3], m.failures)
    cases = [(message, PASSWORD, method, expecting(TEXT)) for message in messages for method in model.METHODS]
    counts = m.count("other tool", cases)
    if counts["right"] or counts["refused"]:
        m.failures.append("other tool: %s" % dict(counts))
    return ["%d of %d" % (counts["warned"], len(cases)), "%d of %d" % (counts["silent"], len(cases))]


# The table's causes, as its rows and the manual page's entries name them.
CAUSES = {
    "A wrong password or method": wrong_password_or_method,
    "A changed IV": changed_iv,
    "A cut message": cut_message,
    "Two messages pasted together": pasted_together,
    "A password typed in another Unicode form": other_unicode_form,
    "A message made by another tool with other settings": other_tool,
}


def measure(engine):
    m = Measure(engine)
    figures = {cause: count(m) for cause, count in CAUSES.items()}
    return figures, m.failures


def check_openssl_enc(messages, failures):
    """openssl itself reads the messages made as it makes them."""
    with tempfile.NamedTemporaryFile() as password:
        password.write(PASSWORD)
        password.flush()
        for message in messages:
            read = subprocess.run(["openssl", "enc", "-d", "-aes-128-cbc", "-pbkdf2", "-a", "-A",
                                   "-pass", "file:" + password.name],
                                  input=message.encode(), capture_output=True)
            if read.returncode or read.stdout != TEXT:
                failures.append("openssl enc -d does not read the made openssl message: %r" % read.stderr)


def markdown_rows(path):
    """The table's rows by their first cell, bold marks taken off."""
    rows = {}
    with open(path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("| **"):
                cells = line.split("|")
                rows[cells[1].strip().strip("*")] = " ".join(cells[2:])
    return rows


def manual_paragraphs(path):
    """The section's paragraphs by their bold lead, as roff gives them."""
    with open(path, encoding="utf-8") as page:
        text = page.read()
    section = text.split('.SH "WHEN DECRYPT WARNS, OR SHOWS GARBAGE"', 1)[-1].split("\n.SH ", 1)[0]
    paragraphs = {}
    for entry in section.split(".TP\n")[1:]:
        lead, _, body = entry.partition("\n")
        paragraphs[lead.removeprefix(".B ").strip()] = " ".join(body.replace("\\-", "-").split())
    return paragraphs


def main(tool, doc, manual):
    figures, failures = measure(model.Engine(tool))
    for place, texts in (("doc", markdown_rows(doc)), ("manual page", manual_paragraphs(manual))):
        for cause, wanted in figures.items():
            if cause not in texts:
                failures.append("the %s has no entry for %r" % (place, cause))
                continue
            for figure in wanted:
                if figure not in " ".join(texts[cause].split()):
                    failures.append("the %s's entry %r lacks the measured %r" % (place, cause, figure))
    if not failures:
        print("decrypt failures: every figure measured alike in the engine and in Python, and in both documents:")
        for cause, wanted in figures.items():
            print("  %s: %s" % (cause, "; ".join(wanted)))
    return failures


if __name__ == "__main__":
    problems = main(*sys.argv[1:])
    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
