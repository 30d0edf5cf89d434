#!/usr/bin/python3
"""The page's words written into its HTML, so that they are there at its first paint, before any
script runs: every element of PAGE whose data-text names an entry of CATALOGUE (messages.json) and
is empty gets the entry's HTML in each of the catalogue's languages, one <span lang=...> each, in
the catalogue's order (page.css shows the page's own language); a <meta> with data-text gets the
entries' texts, one after another, as its content. An entry a language lacks is its English one.

Usage: page_words.py PAGE CATALOGUE OUT
"""
import html
import json
import re
import sys

# An empty element naming an entry, and a meta (which has no end tag) naming one.
ELEMENT = re.compile(r'(<(\w+)\b[^>]*\sdata-text="(\w+)"[^>]*>)(</\2>)')
META = re.compile(r'(<meta\b[^>]*\sdata-text="(\w+)"[^>]*\scontent=")(")')
TAG = re.compile(r"<[^>]*>")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    page_path, catalogue_path, out = sys.argv[1:]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(catalogue_path, encoding="utf-8") as f:
        catalogue = json.load(f)
    english = catalogue["en"]["page"]
    languages = [{**english, **words["page"]} for words in catalogue.values()]

    def entry(key):
        if key not in english:
            sys.exit(f"page_words.py: {page_path} names {key!r}, which {catalogue_path} lacks")
        return [(words["lang"], words[key]) for words in languages]

    def element(m):
        spans = "".join(f'<span lang="{lang}">{text}</span>' for lang, text in entry(m.group(3)))
        return m.group(1) + spans + m.group(4)

    def meta(m):
        texts = (html.unescape(TAG.sub("", text)) for _, text in entry(m.group(2)))
        return m.group(1) + html.escape(" ".join(texts)) + m.group(3)

    named = len(re.findall(r'\sdata-text="', page))
    page, elements = ELEMENT.subn(element, page)
    page, metas = META.subn(meta, page)
    if elements + metas != named:
        sys.exit(f"page_words.py: {page_path}: an element naming an entry is not empty")
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
