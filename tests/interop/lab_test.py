#!/usr/bin/env python3
"""Every example of doc/lab.md is checked twice: against the program's engine
(through vantrel_message_tool) and against an independent implementation
over Python's cryptography, so that a typo in the document and a fault in
the engine cannot hide each other.

An example is a ```text block of "Name: value" lines. One with a Message
Plaintext is an Encrypt under the IV it gives; one without is a Decrypt.

    lab_test.py MESSAGE_TOOL LAB_DOC
"""
import base64
import sys

import message_model as model

FIELDS = {"Method", "Password", "Message Plaintext", "IV", "Key used", "Encrypted Message",
          "Padded message", "Decrypted Message", "Decrypted bytes", "Warning"}


def read_examples(path):
    """The examples, each a dict of its fields and the line it starts on."""
    examples, block, start = [], None, 0
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if block is None and line == "```text":
                block, start = {}, number + 1
            elif block is not None and line == "```":
                if "Method" in block:
                    examples.append((start, block))
                block = None
            elif block is not None:
                name, _, value = line.partition(":")
                block[name] = value.strip()
    return examples


def main(tool, path):
    failures = []
    examples = read_examples(path)
    engine = model.Engine(tool)
    if not examples:
        failures.append("%s holds no examples" % path)

    def check(where, what, got, want):
        if got != want:
            failures.append("line %d: %s is %r, the document says %r" % (where, what, got, want))

    for start, ex in examples:
        for name in set(ex) - FIELDS:
            failures.append("line %d: unknown field %r" % (start, name))
        if ex["Method"] not in model.METHODS:
            failures.append("line %d: unknown method %r" % (start, ex["Method"]))
            continue
    if failures:
        return failures

    encrypts = [(s, ex) for s, ex in examples if "Message Plaintext" in ex]
    sealed = engine.encrypt_all([(ex["Message Plaintext"].encode(), ex["Password"].encode(), ex["Method"],
                                  bytes.fromhex(ex["IV"])) for _, ex in encrypts])
    for (start, ex), ours in zip(encrypts, sealed):
        text, password, method = ex["Message Plaintext"].encode(), ex["Password"].encode(), ex["Method"]
        iv = bytes.fromhex(ex["IV"])
        message = ex["Encrypted Message"]
        check(start, "Python's Encrypted Message", model.encrypt(text, password, method, iv), message)
        if ours is None:
            failures.append("line %d: the engine refused to encrypt" % start)
            continue
        check(start, "the engine's Encrypted Message", ours.message, message)
        check(start, "the engine's IV", ours.iv.hex(), ex["IV"])
        if "Key used" in ex:
            check(start, "Python's key", model.derive_key(method, password, iv).hex(), ex["Key used"])
            check(start, "the engine's key", ours.key.hex(), ex["Key used"])
        if "Padded message" in ex:
            opened = model.decrypt(message, password, method)
            check(start, "Python's padded message", opened.padded.hex(), ex["Padded message"])

    # Every message, an Encrypt's included, decrypts as the document says.
    opened_by_engine = engine.decrypt_all([(ex["Encrypted Message"], ex["Password"].encode(), ex["Method"])
                                           for _, ex in examples])
    for (start, ex), ours in zip(examples, opened_by_engine):
        password, method, message = ex["Password"].encode(), ex["Method"], ex["Encrypted Message"]
        if "Message Plaintext" in ex:
            want_bytes, want_warning = ex["Message Plaintext"].encode(), "none"
        elif "Decrypted Message" in ex:
            want_bytes, want_warning = ex["Decrypted Message"].encode(), ex["Warning"]
        else:
            want_bytes, want_warning = bytes.fromhex(ex["Decrypted bytes"]), ex["Warning"]
        theirs = model.decrypt(message, password, method)
        if theirs is None or ours is None:
            failures.append("line %d: a decrypt refused the message (Python %s, engine %s)"
                            % (start, theirs is not None, ours is not None))
            continue
        warning = lambda valid: "none" if valid else "Invalid padding byte"
        check(start, "Python's decrypted bytes", theirs.text.hex(), want_bytes.hex())
        check(start, "Python's warning", warning(theirs.valid), want_warning)
        check(start, "the engine's Decrypted Message", ours.text, model.render(want_bytes))
        check(start, "the engine's warning", warning(ours.valid), want_warning)
        if "Key used" in ex:
            check(start, "Python's Decrypt key", theirs.key.hex(), ex["Key used"])
            check(start, "the engine's Decrypt key", ours.key.hex(), ex["Key used"])
        if "IV" in ex:
            check(start, "the message's first 16 bytes", base64.b64decode(message)[:16].hex(), ex["IV"])

    if not failures:
        print("lab: %d examples hold, in the engine and in Python" % len(examples))
    return failures


if __name__ == "__main__":
    problems = main(*sys.argv[1:])
    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
