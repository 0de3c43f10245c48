#!/usr/bin/env python3
"""Writes large, deterministic SubRip and MicroDVD files for the load benchmarks.

Rows are Hungarian sentences in Windows-1250 (or UTF-8) with CR LF line ends,
one or two rows of at most 37 characters per cue. A SubRip cue takes about
94 bytes, so a 1,000,000-cue file is about 94 MB; a MicroDVD cue, with its
shorter frame numbers, about 84. A smaller file is the start of a larger one
made with the same seed, which keeps the growth figures comparable.

    gen_subtitles.py OUTDIR [--cues 1000 100000 1000000] [--seed 1250]
                     [--encoding cp1250|utf-8] [--formats srt sub]
                     [--blank-rows KB ...]

--blank-rows writes blank_rows_<KB>k.srt instead: one cue whose text rows
each stand between empty lines, with no cue number after the first. Every
empty line tidies the text gathered so far, so this is the shape that shows
whether reading stays linear when one subtitle's text grows without end.
"""
import argparse
import os
import random
import sys

WORDS = (
    "és a az hogy nem is de meg már csak még most itt ott igen jó rossz nagyon "
    "talán mindig soha semmi valami minden senki valaki mert ha akkor amikor "
    "ahol miért hol mikor hová honnan ki mi mit kit kinek ezt azt ez az "
    "ember asszony gyerek fiú lány apa anya testvér barát főnök orvos rendőr "
    "ház szoba ajtó ablak utca város falu erdő folyó tenger hegy út autó vonat "
    "idő nap éjszaka reggel este hét hónap év óra perc pillanat holnap tegnap "
    "víz kenyér bor pénz munka iskola kórház posta bolt piac templom könyv levél "
    "mondd mondtam tudom tudod tudja látom látod hallod gyere menj várj állj "
    "siess nézd figyelj segíts beszélj hallgass kérlek köszönöm bocsánat "
    "szeretlek gyűlölöm félek örülök sajnálom értem elfelejtettem emlékszel "
    "szép csúnya nagy kicsi hosszú rövid régi új fiatal öreg gyors lassú "
    "erős gyenge hideg meleg sötét világos csendes hangos igaz hamis "
    "tükör fúrógép árvíz tűrő őszinte ügyes könnyű nehéz fontos különös "
    "szörnyű gyönyörű hülyeség őrület szerencse baj veszély titok hazugság "
    "Péter Zsófi Gábor Ildikó Ödön Ágnes Éva Lőrinc Űrhajós Budapest Győr Pécs Szeged"
).split()

ENDINGS = [".", ".", ".", "?", "!", "...", "?!"]


def make_row(rng, target_len):
    """A sentence of roughly target_len characters; at most 37 like real rows."""
    words = []
    length = 0
    while length < target_len:
        w = rng.choice(WORDS)
        if length + len(w) + 1 > 36 and words:
            break
        words.append(w)
        length += len(w) + 1
    if len(words) > 3 and rng.random() < 0.3:
        i = rng.randrange(1, len(words) - 1)
        words[i] += ","
    row = " ".join(words)
    row = row[0].upper() + row[1:] + rng.choice(ENDINGS)
    return row[:37]


def make_text(rng, two_rows_share, row_len):
    if rng.random() < two_rows_share:
        if rng.random() < 0.3:
            return ["- " + make_row(rng, row_len - 2), "- " + make_row(rng, row_len - 2)]
        return [make_row(rng, row_len), make_row(rng, row_len)]
    return [make_row(rng, row_len + 6)]


def srt_time(ms):
    h, ms = divmod(ms, 3600000)
    m, ms = divmod(ms, 60000)
    s, ms = divmod(ms, 1000)
    return "%02d:%02d:%02d,%03d" % (h, m, s, ms)


def cues(seed, count, fmt):
    """(number, start ms, end ms, rows) for each cue.

    Gaps and durations are short (about 0.32 s a cue on average) so that a
    million cues still fit the two-digit hours of a SubRip time code.
    MicroDVD gets more two-row cues to come near the SubRip size per cue.
    """
    rng = random.Random(seed)
    two_rows_share, row_len = (0.62, 27) if fmt == "srt" else (0.9, 33)
    t = 1000
    for n in range(1, count + 1):
        start = t + rng.randint(20, 120)
        end = start + rng.randint(120, 400)
        t = end
        yield n, start, end, make_text(rng, two_rows_share, row_len)


def write_srt(path, seed, count, encoding):
    with open(path, "wb") as f:
        buf = []
        for n, start, end, rows in cues(seed, count, "srt"):
            buf.append("%d\r\n%s --> %s\r\n%s\r\n\r\n" % (n, srt_time(start), srt_time(end), "\r\n".join(rows)))
            if len(buf) >= 10000:
                f.write("".join(buf).encode(encoding))
                buf = []
        f.write("".join(buf).encode(encoding))


def write_sub(path, seed, count, encoding):
    with open(path, "wb") as f:
        buf = []
        for _, start, end, rows in cues(seed, count, "sub"):
            # 25 frames a second
            buf.append("{%d}{%d}%s\r\n" % (start // 40, end // 40, "|".join(rows)))
            if len(buf) >= 10000:
                f.write("".join(buf).encode(encoding))
                buf = []
        f.write("".join(buf).encode(encoding))


def write_blank_rows(path, seed, size, encoding):
    rng = random.Random(seed)
    with open(path, "wb") as f:
        head = "1\r\n00:00:01,000 --> 00:00:04,000\r\n".encode(encoding)
        f.write(head)
        written = len(head)
        while written < size:
            chunk = "".join(make_row(rng, 27) + "\r\n\r\n" for _ in range(1000)).encode(encoding)
            chunk = chunk[: size - written] if written + len(chunk) > size else chunk
            f.write(chunk)
            written += len(chunk)


def label(count):
    if count % 1000000 == 0:
        return "%dm" % (count // 1000000)
    if count % 1000 == 0:
        return "%dk" % (count // 1000)
    return str(count)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("outdir")
    ap.add_argument("--cues", type=int, nargs="+", default=[1000, 100000, 1000000])
    ap.add_argument("--seed", type=int, default=1250)
    ap.add_argument("--encoding", choices=["cp1250", "utf-8"], default="cp1250")
    ap.add_argument("--formats", nargs="+", choices=["srt", "sub"], default=["srt", "sub"])
    ap.add_argument("--blank-rows", type=int, nargs="+", metavar="KB")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    if args.blank_rows:
        for kb in args.blank_rows:
            path = os.path.join(args.outdir, "blank_rows_%dk.srt" % kb)
            write_blank_rows(path, args.seed, kb * 1024, args.encoding)
            print("%s %d bytes" % (path, os.path.getsize(path)))
        return 0
    suffix = "" if args.encoding == "cp1250" else "_utf8"
    for count in args.cues:
        for fmt in args.formats:
            path = os.path.join(args.outdir, "cues_%s%s.%s" % (label(count), suffix, fmt))
            (write_srt if fmt == "srt" else write_sub)(path, args.seed, count, args.encoding)
            size = os.path.getsize(path)
            print("%s %d cues %d bytes %.1f bytes/cue" % (path, count, size, size / count))
    return 0


if __name__ == "__main__":
    sys.exit(main())
