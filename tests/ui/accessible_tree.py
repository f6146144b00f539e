#!/usr/bin/python3
"""Reads the window's accessible tree over AT-SPI, as a screen reader does,
and checks every control's name, role and states, and that each control but
a label has a description of its own; then presses Encrypt through its
action and reads the key box's text.

    accessible_tree.py APPLICATION_NAME
"""
import sys
import time

import pyatspi
from gi.repository import Atspi

S = pyatspi  # the role and state constants, as ROLE_TEXT and STATE_EDITABLE

# Role, name, states it must have, states it must not have; every control of
# the window once, "Key used:" twice. Roles are compared by their number, as
# a screen reader takes them: their names are the library's wording, which
# changes (at-spi2-core 2.56 calls a push button "button").
WINDOW = (S.ROLE_FRAME, "Tessarine Vantrel using AES-128", {S.STATE_RESIZABLE, S.STATE_SHOWING}, set())
CONTROLS = [
    (S.ROLE_TEXT, "Message Plaintext", {S.STATE_EDITABLE, S.STATE_MULTI_LINE, S.STATE_FOCUSABLE}, {S.STATE_READ_ONLY}),
    (S.ROLE_LABEL, "Message Plaintext:", set(), set()),
    (S.ROLE_PASSWORD_TEXT, "Password", {S.STATE_EDITABLE, S.STATE_FOCUSABLE}, {S.STATE_READ_ONLY}),
    (S.ROLE_LABEL, "Password:", set(), set()),
    (S.ROLE_TEXT, "Encrypted Message: (IV+CT)", {S.STATE_EDITABLE, S.STATE_MULTI_LINE, S.STATE_FOCUSABLE}, {S.STATE_READ_ONLY}),
    (S.ROLE_LABEL, "Encrypted Message:  (IV+CT)", set(), set()),
    (S.ROLE_PUSH_BUTTON, "Encrypt", {S.STATE_FOCUSABLE}, set()),
    (S.ROLE_TEXT, "Decrypted Message", {S.STATE_READ_ONLY, S.STATE_MULTI_LINE, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    (S.ROLE_PUSH_BUTTON, "Decrypt", {S.STATE_FOCUSABLE}, set()),
    (S.ROLE_LABEL, "Decrypted Message:", set(), set()),
    (S.ROLE_PANEL, "Key Derivation Method:", set(), set()),
    (S.ROLE_RADIO_BUTTON, "Simple method (not recommended)", {S.STATE_CHECKED, S.STATE_FOCUSABLE}, set()),
    (S.ROLE_RADIO_BUTTON, "PBKDF1", {S.STATE_FOCUSABLE}, {S.STATE_CHECKED}),
    (S.ROLE_RADIO_BUTTON, "PBKDF2", {S.STATE_FOCUSABLE}, {S.STATE_CHECKED}),
    (S.ROLE_TEXT, "Key used for encryption", {S.STATE_READ_ONLY, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    (S.ROLE_LABEL, "Key used:", set(), set()),
    (S.ROLE_TEXT, "IV", {S.STATE_READ_ONLY, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    (S.ROLE_LABEL, "IV:", set(), set()),
    (S.ROLE_TEXT, "Key used for decryption", {S.STATE_READ_ONLY, S.STATE_FOCUSABLE}, {S.STATE_EDITABLE}),
    (S.ROLE_LABEL, "Key used:", set(), set()),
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


def role_name(role):
    return Atspi.role_get_name(role)


def check(node, role, name, must, must_not):
    where = f"{role_name(role)} {name!r}"
    if node.getRole() != role:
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
    if node.getRole() == S.ROLE_LABEL and node.name.startswith(NOTICE_START):
        found.setdefault("notice", []).append(node)
        continue
    found.setdefault((node.getRole(), node.name), []).append(node)
notices = found.pop("notice", [])
everything = sorted(f"{role_name(role)} {name!r}" for role, name in found)
controls = {}
described = {}  # each description, and the controls that have it
for role, name, must, must_not in CONTROLS:
    nodes = found.get((role, name), [])
    if not nodes:
        faults.append(f"no {role_name(role)} {name!r}; found {everything}")
        continue
    controls.setdefault((role, name), nodes[0])
    node = nodes.pop(0)
    check(node, role, name, must, must_not)
    if role != S.ROLE_LABEL:
        described.setdefault(node.description, []).append(f"{role_name(role)} {name!r}")
for description, holders in described.items():
    if not description:
        faults.append(f"no description: {holders}")
    elif len(holders) > 1:
        faults.append(f"one description for {holders}: {description!r}")
if len(notices) != 1:
    faults.append("no notice, or more than one")
left = [f"{role_name(role)} {name!r}" for (role, name), nodes in found.items() if nodes]
if left:
    faults.append(f"controls not expected: {left}")


def finish():
    for fault in faults:
        print("FAIL:", fault)
    sys.exit(1 if faults else 0)


# Encrypt pressed as a screen reader presses it; the key box reads back its
# 32 digits through its text.
encrypt = controls.get((S.ROLE_PUSH_BUTTON, "Encrypt"))
key = controls.get((S.ROLE_TEXT, "Key used for encryption"))
if encrypt is None or key is None:
    finish()
encrypt.queryAction().doAction(0)
for _ in range(100):
    text = key.queryText()
    digits = text.getText(0, text.characterCount)
    if digits:
        break
    time.sleep(0.1)
if digits != "0" * 32:
    faults.append(f"the key box reads {digits!r}")

finish()
