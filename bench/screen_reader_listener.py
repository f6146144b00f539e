#!/usr/bin/python3
"""Listens on the accessibility bus for the events a screen reader takes, and
does nothing with them, until it is ended: Qt's bridge sends an application's
events only while a client listens for them."""
import pyatspi


def ignore(event):
    pass


for kind in ("object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
             "object:state-changed", "focus:"):
    pyatspi.Registry.registerEventListener(ignore, kind)
pyatspi.Registry.start()
