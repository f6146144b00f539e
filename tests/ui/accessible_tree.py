#!/usr/bin/python3
"""Reads the window's accessible tree over AT-SPI, as a screen reader does,
and checks every control's name, role and states; then presses Encrypt
through its action and reads the key box's text.

    accessible_tree.py APPLICATION_NAME
"""
import sys
import time

import pyatspi

S = pyatspi  # the state constants, as STATE_EDITABLE

# Role, name, states it must have, states it must not have; every control of
# the window once, "Key used:" twice.
WINDOW = ("frame", "Tessarine Vantrel using AES-128", {S.STATE_RESIZABLE, S.STATE_SHOWING}, set())
CONTROLS = [
    ("text", "Message Plaintext", {S.STATE_EDITABLE, S.STATE_MULTI_LINE, S.STATE_FOCUSABLE}, {S.STATE_READ_ONLY}),
    ("label", "Message Plaintext:", set(), set()),
    ("password text", "Password", {S.STATE_EDITABLE, S.STATE_FOCUSABLE}, {S.STATE_READ_ONLY}),
    ("label", "Password:", set(), set()),
    ("text", "Encrypted Message: (IV+CT)", {S.STATE_EDITABLE, S.STATE_MULTI_LINE, S.STATE_FOCUSABLE}, {S.STATE_READ_ONLY}),
    ("label", "Encrypted Message:  (IV+CT)", set(), set()),
    ("push button", "Encrypt", {S.STATE_FOCUSABLE}, set()),
    ("text", "Decrypted Message", {S.STATE_READ_ONLY, S.STATE_MULTI_LINE, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    ("push button", "Decrypt", {S.STATE_FOCUSABLE}, set()),
    ("label", "Decrypted Message:", set(), set()),
    ("panel", "Key Derivation Method:", set(), set()),
    ("radio button", "Simple method (not recommended)", {S.STATE_CHECKED, S.STATE_FOCUSABLE}, set()),
    ("radio button", "PBKDF1", {S.STATE_FOCUSABLE}, {S.STATE_CHECKED}),
    ("radio button", "PBKDF2", {S.STATE_FOCUSABLE}, {S.STATE_CHECKED}),
    ("text", "Key used for encryption", {S.STATE_READ_ONLY, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    ("label", "Key used:", set(), set()),
    ("text", "IV", {S.STATE_READ_ONLY, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    ("label", "IV:", set(), set()),
    ("text", "Key used for decryption", {S.STATE_READ_ONLY, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    ("label", "Key used:", set(), set()),
]
NOTICE_START = "Tessarine Vantrel "

faults = []


def find_application(name):
    # A minute at most: the bound only keeps a broken run from hanging.
    for _ in range(300):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    sys.exit(f"FAIL: no application {name!r} on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        yield from walk(child)


def states_of(node):
    return set(node.getState().getStates())


def names(states):
    return sorted(pyatspi.stateToString(state) for state in states)


def check(node, role, name, must, must_not):
    where = f"{role} {name!r}"
    if node.getRoleName() != role:
        faults.append(f"{where}: role {node.getRoleName()!r}")
    states = states_of(node)
    if not must <= states:
        faults.append(f"{where}: lacks {names(must - states)}")
    if states & must_not:
        faults.append(f"{where}: has {names(states & must_not)}")


application = find_application(sys.argv[1])
windows = [child for child in application if child is not None]
if len(windows) != 1:
    sys.exit(f"FAIL: {len(windows)} windows")
window = windows[0]
check(window, *WINDOW)
if window.name != WINDOW[1]:
    faults.append(f"the window is named {window.name!r}")

# Every named node below the window is one of its controls; the unnamed ones
# are the containers and scroll bars that hold them.
found = {}
for node in walk(window):
    if node is window or not node.name:
        continue
    if node.getRoleName() == "label" and node.name.startswith(NOTICE_START):
        found.setdefault(("label", "notice"), []).append(node)
        continue
    found.setdefault((node.getRoleName(), node.name), []).append(node)
for role, name, must, must_not in CONTROLS:
    nodes = found.get((role, name), [])
    if not nodes:
        faults.append(f"no {role} {name!r}; found {sorted(found)}")
        continue
    check(nodes.pop(0), role, name, must, must_not)
if len(found.pop(("label", "notice"), [])) != 1:
    faults.append("no notice, or more than one")
left = [key for key, nodes in found.items() if nodes]
if left:
    faults.append(f"controls not expected: {left}")

# Encrypt pressed as a screen reader presses it; the key box reads back its
# 32 digits through its text.
encrypt = next(node for node in walk(window) if node.getRoleName() == "push button" and node.name == "Encrypt")
encrypt.queryAction().doAction(0)
key = next(node for node in walk(window) if node.name == "Key used for encryption")
for _ in range(100):
    text = key.queryText()
    digits = text.getText(0, text.characterCount)
    if digits:
        break
    time.sleep(0.1)
if digits != "0" * 32:
    faults.append(f"the key box reads {digits!r}")

for fault in faults:
    print("FAIL:", fault)
sys.exit(1 if faults else 0)
