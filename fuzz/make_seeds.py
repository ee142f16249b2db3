#!/usr/bin/env python3
"""Writes the starting corpus of each fuzz target into fuzz/corpus/<target>/.

The MIDI targets read a sequence of messages, each a length byte and that many raw bytes.
Seeds are kept few and small: each shows the fuzzer one sound shape of its input."""
import pathlib
import zlib

root = pathlib.Path(__file__).resolve().parent / "corpus"


def messages(*msgs):
    out = bytearray()
    for m in msgs:
        out.append(len(m))
        out += bytes(m)
    return bytes(out)


FRAME_START = [0x8F, 0x7F, 0x7F]
END_MARKER = [0x9E, 0x7F, 0x7F]


def byte_message(b):
    return [0x9F, (b >> 4) & 0x0F, b & 0x0F]


def frame(data):
    return [FRAME_START] + [byte_message(b) for b in data]


def command(cmd, param):
    f = [0x55] * 10 + [0x1D, 0x03, 0x00, 0x49, cmd, param]
    return f + [sum(f) & 0xFF]


def block(number, payload):
    f = [0x55] * 10 + [0x1D, 0x03, 0x00, 0x49, 0x01, number, 0x00] + list(payload)
    f.append(sum(f) & 0xFF)
    msgs = frame(f)
    # the second start marker follows the 17 header bytes
    return msgs[:18] + [FRAME_START] + msgs[18:]


def write(target, name, data):
    folder = root / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# The programming decoder: a whole programming, an upgrade request, a frame cut short.
header = [0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x01, 0x7F, 0xF7]
records = [(i * 13) & 0xFF for i in range(87 * 6)]
write("fuzz_programming_decoder", "programming",
      messages(FRAME_START, header, *[byte_message(b) for b in records], FRAME_START, END_MARKER))
write("fuzz_programming_decoder", "upgrade-request",
      messages(FRAME_START, [0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x7F, 0x7F, 0xF7]))
write("fuzz_programming_decoder", "cut-short",
      messages(FRAME_START, header, *[byte_message(b) for b in records[:7]], END_MARKER))

# The boot loader: two fault-switch bytes, then connect, erase, one block and reset.
payload = [(i * 31 + 7) & 0xFF for i in range(512)]
upload = frame(command(0x7F, 0)) + frame(command(0x00, 0x70)) + block(0, payload) + frame(command(0x02, 0))
write("fuzz_upgrade_boot_loader", "upload", bytes([0, 0]) + messages(*upload))
write("fuzz_upgrade_boot_loader", "connect-with-faults", bytes([0x7F, 0x24]) + messages(*frame(command(0x7F, 0))))

# The upload handler's replies: every reply, a power-cycle reply, and messages that are none.
write("fuzz_upload_replies", "replies",
      messages([0x9F, 0x7F, 0x40], [0x9F, 0x00, 0x40], [0x9F, 0x01, 0x40], [0x9F, 0x02, 0x40],
               [0x9F, 0x02, 0x7F]))
write("fuzz_upload_replies", "not-replies",
      messages([0x8F, 0x7F, 0x7F], [0x9E, 0x01, 0x40], [0x9F], [0x9F, 0x01],
               [0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x7F, 0x7F, 0xF7], [0x01, 0x02, 0x03]))


# The handover's lines: a first byte of 1 stands for "open TAG ", 2 for "raise TAG", with the tag
# right for the rest (fuzz_handover_request.cpp); files with escapes, a bare raise, the old request
# with a secret, a hello, the proof the target's secret makes for its exchange, bytes not UTF-8.
def handover_proof():
    import hmac, hashlib
    launch, editor = "01" * 32, "e2" * 32
    tag = hmac.new(bytes.fromhex("5a" * 32), f"editor {launch} {editor}".encode(), hashlib.sha512).digest()[:32]
    return f"proof {editor} {tag.hex()}\n".encode()


write("fuzz_handover_request", "open-files", bytes([1]) + b"/home/u/my%20daw.mapora /tmp/K%C3%B6ln/%E2%99%AA.mapora")
write("fuzz_handover_request", "raise", bytes([2]))
write("fuzz_handover_request", "wrong-secret", b"open " + b"0" * 64 + b" /a.mapora\n")
write("fuzz_handover_request", "hello", b"hello " + b"01" * 32 + b"\n")
write("fuzz_handover_request", "proof", handover_proof())
write("fuzz_handover_request", "not-utf8", b"277\xa07777777777\xff\xff\xff\xff55\xff\xff55555555&\x02")

# Mapping files: the three shapes the loader treats differently.
def mapping(mode, name, protocol, controls):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "",
             f'<map mode="{mode}" name="{name}" protocol="{protocol}" mck="midi-values">', "  <controls>"]
    for c in controls:
        lines.append('    <control id="%d" kind="%s" type="%s" chan="%d" value="%d" value1="%d" value2="%d"/>' % c)
    lines += ["  </controls>", "</map>", ""]
    return "\n".join(lines).encode()


write("fuzz_load_mapping", "mackie.mapora",
      mapping("mackie", "Mackie", 0, [(1, "button", "note", 1, 50, 50, 50), (76, "knob", "cc", 1, 16, 16, 16),
                                      (87, "fader", "pitch", 1, 0, 0, 0)]))
write("fuzz_load_mapping", "usrdef-mcp.mapora",
      mapping("usrdef-mcp", "User Define", 3, [(5, "button", "cc", 2, 7, 7, 7), (85, "jog-wheel", "cc", 1, 60, 60, 60)]))
write("fuzz_load_mapping", "usrdef-hui.mapora",
      mapping("usrdef-hui", "User Define", 4, [(1, "button", "note", 1, 12, 15, 2), (69, "button", "note", 1, 300, 13, 3),
                                               (87, "fader", "note", 1, 12, 0, 21)]))


# Firmware catalogues: one with releases of several products, one that names none of the Zelvix.
write("fuzz_catalogue_document", "firmware.xml",
      b'<?xml version="1.0" encoding="UTF-8"?>\n<firmwares>\n'
      b'  <firmware pid="179" name="Zelvix" version="1.05" fw="zelvix_v1.05.bin"/>\n'
      b'  <firmware pid="26" name="Other" version="9.00" fw="other_v9.bin"/>\n'
      b'  <firmware pid="179" name="Zelvix" version="1.04" fw="zelvix_v1.04.bin"><notes>first</notes></firmware>\n'
      b'</firmwares>\n')
write("fuzz_catalogue_document", "catalogue-for-94.xml",
      b'\xef\xbb\xbf<list><release pid="94" name="Special &amp; more" version="3.10" fw="s/v3.bin"/></list>')


# Signatures with their key and bytes, split by NUL (fuzz_minisign_signature.cpp): a prehashed and
# a legacy signature of the minisign tool with the .pub file they verify under, and a signature
# alone (the fixed key) with CR LF line ends. Test keys of tests/support/MinisignFixtures.h.
PUBLIC_KEY = (b"untrusted comment: minisign public key 3A3C3AD0E303CE6A\n"
              b"RWRqzgPj0Do8OslEM88m0N0cAROfEgc0WKGsFVzg4T5uFv8XO3P4+MXx\n")
CATALOGUE = b'<catalogue name="Example maps"/>\n'
HASHED = (b"untrusted comment: signature from minisign secret key\n"
          b"RURqzgPj0Do8Oh9YIKljMdJvgF97Jz6F7Rsy+1sQpU3miztsY34HukHxNyLl9PplT7VaGsHpFM83oyVIc0Z9cw5lTBkhv4Um7QE=\n"
          b"trusted comment: hashed example\n"
          b"xz+itqz4EsDKndBhQoKoD7OYS4NUkT9JSF46nLPK7H7ICSCraaLglEbZUbHGRFSMiPtJ915WaGt282RhgjMuBw==\n")
LEGACY = (b"untrusted comment: signature from minisign secret key\n"
          b"RWRqzgPj0Do8OjS0+Gv1zJWQ7wbLmD+8Ap15oT1EVhUM/0hdIcTb4+/qRKm0Tz1gmpxwqrINESgyL5rzs2Uo7yQ1VhSBgsGmuA4=\n"
          b"trusted comment: legacy example\n"
          b"JtGfrhwXWWDMcytsX5N+fxYxwMupsNJ3FLPw/fjy3ZJ9DLBYY/BscWgDlJOZsKNPIJSFKkpb7GqGAUsbsbMKCQ==\n")
write("fuzz_minisign_signature", "hashed", PUBLIC_KEY + b"\0" + HASHED + b"\0" + CATALOGUE)
write("fuzz_minisign_signature", "legacy", PUBLIC_KEY + b"\0" + LEGACY + b"\0" + CATALOGUE)
write("fuzz_minisign_signature", "crlf-fixed-key", b"\0" + HASHED.replace(b"\n", b"\r\n") + b"\0" + CATALOGUE)


# Settings files in the forms JUCE reads: its compressed binary one (what the program writes:
# "CPRP" and a zlib stream), the same list uncompressed ("PROP"), and XML, which the program
# refuses. The list is a little-endian count and, per value, a key and a value, each ended by a
# zero byte.
def property_list(*pairs):
    out = bytearray(len(pairs).to_bytes(4, "little"))
    for key, value in pairs:
        out += key + b"\0" + value + b"\0"
    return bytes(out)


SETTINGS = property_list(
    (b"modes", b'<modes current="mackie"><map mode="mackie" name="Mackie" protocol="0"><controls>'
               b'<control id="1" kind="button" type="note" chan="1" value="50" value1="50" value2="50"/>'
               b'</controls></map></modes>'),
    (b"lastFolder", b"/home/user/maps \xc3\xa9"),
    (b"zoom", b"150"),
    (b"libraryCatalogues", b"https://maps.example.org/catalogue.xml\tRWRqzgPj0Do8OslEM88m0N0cAROfEgc0WKGsFVzg4T5uFv8XO3P4+MXx"))
write("fuzz_settings_file", "compressed", b"CPRP" + zlib.compress(SETTINGS, 9))
write("fuzz_settings_file", "plain", b"PROP" + SETTINGS)
write("fuzz_settings_file", "xml",
      b'<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="zoom" val="150"/>\n'
      b'  <VALUE name="modes"><modes current="mackie"><map mode="mackie"/></modes></VALUE>\n</PROPERTIES>\n')
