#!/usr/bin/env python3
"""An English document and its Chinese twin say the same, paragraph by paragraph.

Both are cut into sections and each section into paragraphs; the two must have as many of each,
and every paragraph's literal words (commands, options, settings, file names, numbers, key names,
links, placeholders) must stand in its twin as well. A paragraph the English gains and the Chinese
lacks, or a setting, number or key named in English only, fails.

Usage: check_twins.py markdown EN ZH | man EN ZH | messages MESSAGES.json
"""
import html
import json
import re
import sys

# Words an English paragraph may say that its Chinese twin says in Chinese.
SAME = {
    "Enter": ("Enter", "回车"),
    "Up": ("Up", "↑"),
    "Down": ("Down", "↓"),
    "Left": ("Left", "←"),
    "Right": ("Right", "→"),
    "link": ("link", "链接"),
    # Each document links its twin.
    "README.zh-CN.md": ("README.md",),
}
# Capitals that stand for what the reader writes; a twin writes them in its own language.
PLACEHOLDER = re.compile(r"\b(?:PATH|FILE|NAME|SCRIPT|DIR|N)\b")
KEY = re.compile(
    r"(?<![\w-])(?:(?:Ctrl|Alt|Shift)\+\S+?|F\d{1,2}(?:[–-]F\d{1,2})?|Esc|Tab|Enter|Home|End|PgUp|PgDn"
    r"|Up|Down|Left|Right)(?![\w])"
)
SETTING = re.compile(r"\bVPC_[A-Z_]+\b|\b(?:LC_[A-Z]+|LANGUAGE|LANG|COMSPEC|PATH|DISPLAY|WAYLAND_DISPLAY)\b")
OPTION = re.compile(r"(?<![\w-])--?[a-z][a-z-]*\b")
NUMBER = re.compile(r"(?<![\w.])\d+(?:\.\d+)*(?![\w])")
LITERAL = re.compile(r"[A-Za-z0-9_./:=+~@*-]*[A-Za-z0-9_]")


def words(text, literal_spans):
    """The words of a paragraph its twin must repeat."""
    found = set()
    # What stands in quotes is another program's wording (a browser's button), said in Chinese.
    unquoted = re.sub(r'"[^"]*"|“[^”]*”', " ", text)
    found.update(m.group(0) for m in KEY.finditer(unquoted))
    for pattern in (SETTING, OPTION, NUMBER):
        found.update(m.group(0).rstrip(".,;:") for m in pattern.finditer(text))
    for span in literal_spans:
        found.update(w for w in LITERAL.findall(span) if len(w) > 1 or w.isdigit())
    return {w for w in found if w}


def present(word, zh_text):
    if word in SAME:
        return any(s in zh_text for s in SAME[word])
    pieces = PLACEHOLDER.split(word)
    if len(pieces) == 1:
        return word in zh_text
    if not "".join(pieces).strip("[]*@:=/."):
        return True  # nothing but a placeholder
    return re.search(r"\S*?".join(map(re.escape, pieces)), zh_text) is not None


def missing(en_words, zh_text):
    return sorted(w for w in en_words if not present(w, zh_text))


# Markdown: sections by "## ", paragraphs by blank lines, each list item, table row and code block
# one paragraph.
def markdown_paragraphs(path):
    sections, paragraph, code = [[]], [], False

    def close():
        if paragraph:
            sections[-1].append("\n".join(paragraph))
            paragraph.clear()

    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("## "):
            close()
            sections.append([])
            continue
        is_code = line.startswith("    ") and (code or not paragraph)
        if not line.strip() or is_code != code or re.match(r"[-*] |\d+\. |\| ", line):
            close()
        code = is_code
        if line.strip() and not line.startswith("|--") and not line.startswith("|---"):
            paragraph.append(line)
    close()
    return sections


def markdown_words(paragraph):
    spans = re.findall(r"`([^`]+)`", paragraph) + re.findall(r"\]\(([^)]+)\)", paragraph)
    if paragraph.startswith("    "):
        spans.append(paragraph)
    text = re.sub(r"\]\([^)]+\)", "]", paragraph)
    text = re.sub(r"`[^`]+`", " ", text)
    return words(text, spans)


# Manual pages: sections by .SH and .SS, paragraphs by .PP, .TP, .IP; a .TP's tag and text are one.
ESCAPES = [
    (r"\\\[u([0-9A-F]{4})\]", lambda m: chr(int(m.group(1), 16))),
    (r"\\\(mu", "×"),
    (r"\\-", "-"),
    (r"\\~", " "),
    (r"\\[&:]", ""),
    (r"\\\(em|\\\(en", "–"),
    (r"\\e", lambda m: "\\"),
]


def groff_text(line):
    for pattern, repl in ESCAPES:
        line = re.sub(pattern, repl, line)
    return line


def man_paragraphs(path):
    sections, paragraph = [[]], []

    def close():
        if paragraph:
            sections[-1].append("\n".join(paragraph))
            paragraph.clear()

    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith(("'\\\"", '.\\"')) or line.startswith((".TH", ".mso", ".nh", ".ad")):
            continue
        if re.match(r"\.S[HS]\b", line):
            close()
            sections.append([])
        elif re.match(r"\.(PP|TP|IP|LP)\b", line):
            close()
        else:
            paragraph.append(groff_text(line))
    close()
    return sections


def man_words(paragraph, headings=()):
    spans = []
    # Bold: ".B x", ".BR x y", ".RB x y" (every other word bold), "\fBx\fR".
    for line in paragraph.splitlines():
        m = re.match(r"\.(B|I|BR|RB|IR|RI|BI|IB)\s+(.*)", line)
        if m:
            args = re.findall(r'"[^"]*"|\S+', m.group(2))
            for i, arg in enumerate(args):
                style = m.group(1)[i % len(m.group(1))] if len(m.group(1)) > 1 else m.group(1)
                arg = arg.strip('"')
                if style == "B" and arg not in headings:
                    spans.append(arg)
                elif style == "I":
                    # Italic is what the reader supplies: only its literal parts carry over.
                    spans += [p for p in re.split(r"[/ ]", arg) if re.search(r"[A-Z]{2}|[._]|\d", p)]
    spans += [b for b in re.findall(r"\\fB(.*?)\\f[RP]", paragraph) if b not in headings]
    text = re.sub(r"\\f[BIRP]", "", paragraph)
    text = re.sub(r"^\.[A-Z]+\s*", "", text, flags=re.M)
    return words(text, spans)


def man_text(paragraph):
    text = re.sub(r"\\f[BIRP]", "", paragraph)
    return re.sub(r"^\.[A-Z]+\s*", "", text, flags=re.M).replace('"', "")


def too_short(en, zh):
    """A Chinese paragraph far shorter than its English one leaves something out."""
    if en.startswith("    ") or ".EX" in en:
        return None
    prose = re.sub(r"`[^`]*`|\\f[BIRP]|^\.[A-Z]+.*$|<[^>]+>|\{\w+\}", " ", en, flags=re.M)
    english = len(re.findall(r"[A-Za-z]+", prose))
    hanzi = len(re.findall(r"[\u4e00-\u9fff]", zh))
    # About 1.5 hanzi to an English word in these texts; under 0.4 a sentence is missing.
    if english >= 20 and hanzi < 0.4 * english:
        return f"{hanzi} hanzi for {english} English words"
    return None


def compare(label, en_sections, zh_sections, words_of, text_of):
    problems = []
    if len(en_sections) != len(zh_sections):
        return [f"{label}: {len(en_sections)} sections in English, {len(zh_sections)} in Chinese"]
    for number, (en, zh) in enumerate(zip(en_sections, zh_sections)):
        where = f"{label}, section {number}"
        heading = en[0].splitlines()[0][:60] if en else ""
        if len(en) != len(zh):
            problems.append(
                f"{where} ({heading!r}): {len(en)} paragraphs in English, {len(zh)} in Chinese")
            continue
        for index, (e, z) in enumerate(zip(en, zh)):
            gone = missing(words_of(e), text_of(z))
            short = too_short(e, z)
            if gone or short:
                problems.append(f"{where}, paragraph {index + 1} ({e.splitlines()[0][:50]!r}): "
                                f"the Chinese lacks {', '.join(gone) or 'part of it'}"
                                + (f" ({short})" if short else ""))
    return problems


def messages_problems(path):
    catalogue = json.load(open(path, encoding="utf-8"))
    en, zh = catalogue["en"], catalogue["zh-Hans"]
    problems = []

    def walk(a, b, where):
        if isinstance(a, dict):
            for key, value in a.items():
                if key not in b:
                    problems.append(f"{where}{key}: no Chinese")
                else:
                    walk(value, b[key], f"{where}{key}.")
        elif isinstance(a, str):
            spans = re.findall(r"<(?:code|kbd)>(.*?)</(?:code|kbd)>", a)
            spans += re.findall(r'href="([^"]+)"', a) + re.findall(r"\{\w+\}", a)
            text = html.unescape(re.sub(r"<[^>]+>", " ", a))
            if KEY.fullmatch(a):
                return  # a key's label, said in Chinese
            gone = missing(words(text, spans), html.unescape(b))
            short = too_short(a, b)
            if gone or short:
                problems.append(f"{where.rstrip('.')}: the Chinese lacks {', '.join(gone) or 'part of it'}"
                                + (f" ({short})" if short else ""))

    walk(en, zh, "")
    return problems


def main(argv):
    if len(argv) == 4 and argv[1] == "markdown":
        problems = compare(argv[3], markdown_paragraphs(argv[2]), markdown_paragraphs(argv[3]),
                           markdown_words, lambda z: z)
    elif len(argv) == 4 and argv[1] == "man":
        # A section's name in bold refers to that section, whose Chinese name differs.
        headings = set(re.findall(r"^\.S[HS] +(.*)$", open(argv[2], encoding="utf-8").read(), re.M))
        problems = compare(argv[3], man_paragraphs(argv[2]), man_paragraphs(argv[3]),
                           lambda p: man_words(p, headings), man_text)
    elif len(argv) == 3 and argv[1] == "messages":
        problems = messages_problems(argv[2])
    else:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{argv[-1]} says what its English twin says")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
