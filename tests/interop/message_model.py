"""The message format told a second time, independently of the program: in
Python, over the cryptography package's AES and PBKDF2 and the standard
library's SHA-1 (for PBKDF1, which cryptography lacks), with the program's
own rules for padding, blank space and bytes that are not UTF-8.
And a bridge to the engine itself (vantrel_message_tool batch), so that a
test can ask both and compare.
"""
import base64
import codecs
import functools
import hashlib
import re
import subprocess
from dataclasses import dataclass

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

METHODS = ("Simple", "PBKDF1", "PBKDF2")


@functools.lru_cache(maxsize=None)
def derive_key(method, password, iv):
    """The 16-byte key of a password (bytes) under a method, the IV as salt."""
    if method == "Simple":
        return password[:16].ljust(16, b"\0")
    if method == "PBKDF1":
        key = password + iv[:8]
        for _ in range(1000):
            key = hashlib.sha1(key).digest()
        return key[:16]
    if method == "PBKDF2":
        return PBKDF2HMAC(hashes.SHA1(), 16, iv, 2048).derive(password)
    raise ValueError(method)


def aes_cbc(key, iv, data, decrypt=False):
    cipher = Cipher(algorithms.AES(key), modes.CBC(iv))
    work = cipher.decryptor() if decrypt else cipher.encryptor()
    return work.update(data) + work.finalize()


def pad(text):
    p = 16 - len(text) % 16
    return text + bytes([p]) * p


def encrypt(text, password, method, iv):
    """The Base64 message of text bytes under a chosen IV."""
    key = derive_key(method, password, iv)
    return base64.b64encode(iv + aes_cbc(key, iv, pad(text))).decode()


_BASE64 = re.compile(r"[A-Za-z0-9+/]*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?")


def read_message(message):
    """The decoded bytes of a message text, or None where Decrypt refuses it:
    blank space skipped, Base64 whole and canonical, the IV and whole blocks."""
    compact = re.sub(r"[ \t\r\n]", "", message)
    if len(compact) % 4 or not _BASE64.fullmatch(compact):
        return None
    data = base64.b64decode(compact)
    if base64.b64encode(data).decode() != compact:  # stray bits before the "="
        return None
    if len(data) < 32 or len(data) % 16:
        return None
    return data


@dataclass
class Opened:
    key: bytes
    valid: bool      # the last byte was 16 or less: no warning
    padded: bytes    # every decrypted byte, the padding included
    text: bytes      # what is left once the padding is taken off


def decrypt(message, password, method):
    """What Decrypt shows for a message text, or None where it refuses it."""
    data = read_message(message)
    if data is None:
        return None
    iv, ciphertext = data[:16], data[16:]
    key = derive_key(method, password, iv)
    padded = aes_cbc(key, iv, ciphertext, decrypt=True)
    last = padded[-1]
    valid = last <= 16
    text = padded[:len(padded) - last] if valid else padded
    return Opened(key, valid, padded, text)


def _windows_1252(error):
    """Each byte that is not part of valid UTF-8 as one Windows-1252
    character; its five unassigned bytes as the C1 controls of that value."""
    def one(byte):
        try:
            return bytes([byte]).decode("cp1252")
        except UnicodeDecodeError:
            return chr(byte)
    bad = error.object[error.start:error.end]
    return "".join(one(b) for b in bad), error.end


codecs.register_error("vantrel-windows-1252", _windows_1252)


def render(data):
    """The text the window shows for decrypted bytes."""
    return data.decode("utf-8", errors="vantrel-windows-1252")


def _field(data):
    return data.hex() if data else "-"


def _bytes(field):
    return b"" if field == "-" else bytes.fromhex(field)


@dataclass
class EngineSealed:
    iv: bytes
    key: bytes
    message: str


@dataclass
class EngineOpened:
    key: bytes
    valid: bool
    text: str        # as the window shows it


class Engine:
    """The program's engine, through the test tool's batch mode: requests are
    gathered, then answered in one run of the tool."""

    def __init__(self, tool):
        self.tool = tool

    def _run(self, requests):
        answer = subprocess.run([self.tool, "batch"], input="".join(r + "\n" for r in requests),
                                capture_output=True, text=True, check=True)
        lines = answer.stdout.splitlines()
        assert len(lines) == len(requests), answer.stderr
        return [line.split(" ") for line in lines]

    def encrypt_all(self, cases):
        """cases: (text, password, method, iv) tuples of bytes and names."""
        requests = ["encrypt %s %s %s %s" % (m, _field(p), _field(t), iv.hex()) for t, p, m, iv in cases]
        return [None if a[0] != "ok" else EngineSealed(bytes.fromhex(a[1]), bytes.fromhex(a[2]), _bytes(a[3]).decode())
                for a in self._run(requests)]

    def decrypt_all(self, cases):
        """cases: (message text, password, method); None where it is refused."""
        requests = ["decrypt %s %s %s" % (m, _field(p), _field(c.encode())) for c, p, m in cases]
        return [None if a[0] != "ok" else EngineOpened(bytes.fromhex(a[1]), a[2] == "valid", _bytes(a[3]).decode())
                for a in self._run(requests)]
