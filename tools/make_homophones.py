#!/usr/bin/env python3
"""First draft of data/homophones.txt: common British words grouped by their
Received Pronunciation phonemes (espeak-ng). Run by hand, once; the output is then
reviewed and edited by hand, and the build reads only the reviewed file.

    tools/make_homophones.py > /tmp/homophones-draft.txt
"""
import collections
import re
import subprocess
import sys

SCOWL = "/usr/share/dict/scowl"
LEVELS = (10, 20, 35)
SETS = ("english", "british", "british_z")

# Groups espeak makes that are not homophones in careful British speech (mostly its -ed/-ied
# and -est/-ist confusions), and spelling variants the variant key below does not catch.
FALSE_GROUPS = {
    frozenset(g.split())
    for g in (
        "below billow", "bird burred", "few whew", "extremest extremist", "fleeced fliest",
        "grimaced grimmest", "kinda kinder", "crazes crazies", "glosses glossies",
        "realest realist", "plainer planar", "grocer grosser", "pasta pastor", "pastas pastors",
        "parted partied", "putted puttied", "studded studied", "tided tidied", "banded bandied",
        "branded brandied", "blooded bloodied", "candid candied", "pitied pitted",
        "warranted warrantied", "prophecy prophesy", "prophecies prophesies", "airier aria",
        "areas arias", "coarser courser", "daises daisies dazes", "correcter corrector",
        "directer director", "rooter router", "rooting routeing", "burro burrow", "burros burrows",
        "dialog dialogue", "disc disk", "discs disks", "mama mamma", "pokey poky", "loonie loony",
        "whiskies whiskys", "whizz wiz", "blond blonde", "blondes blonds", "filet fillet",
        "madam madame", "micrometer micrometre", "micrometers micrometres", "spacial spatial",
        "descendant descendent", "inflection inflexion", "inflections inflexions",
    )
}


def read_words():
    words = {}
    for s in SETS:
        for level in LEVELS:
            try:
                with open(f"{SCOWL}/{s}-words.{level}", encoding="utf-8") as f:
                    for line in f:
                        w = line.strip()
                        if re.fullmatch(r"[a-z]+", w) and len(w) > 1:
                            words.setdefault(w, set()).add(s)
            except FileNotFoundError:
                pass
    return words


def phonemes(words):
    text = "".join(w + ".\n" for w in words)
    out = subprocess.run(
        ["espeak-ng", "-v", "en-gb-x-rp", "-q", "--ipa"],
        input=text, capture_output=True, text=True, check=True
    ).stdout.splitlines()
    out = [line.strip() for line in out if line.strip()]
    if len(out) != len(words):
        sys.exit(f"espeak gave {len(out)} lines for {len(words)} words")
    return [re.sub("[ˈˌ_ ]", "", p) for p in out]


def variant_key(w):
    """Spelling variants (organise/organize, judgement/judgment, ageing/aging) share a key."""
    w = w.replace("z", "s")
    w = re.sub(r"ement", "ment", w)
    w = re.sub(r"eing$", "ing", w)
    return w


def main():
    words = read_words()
    ordered = sorted(words)
    sounds = phonemes(ordered)
    groups = collections.defaultdict(list)
    for w, p in zip(ordered, sounds):
        groups[p].append(w)
    lines = []
    for p, ws in groups.items():
        # One spelling per variant family: prefer the one of the -ise (british) set.
        family = {}
        for w in ws:
            k = variant_key(w)
            if k not in family or ("british" in words[w] and "british" not in words[family[k]]):
                family[k] = w
        ws = sorted(family.values())
        if len(ws) < 2 or frozenset(ws) in FALSE_GROUPS:
            continue
        lines.append(" ".join(ws))
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main()
