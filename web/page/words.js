// The page's words in one language: its part of messages.json, with English under it for an
// entry it lacks. "page" holds the page's own words (an entry's {name} is filled in); "machine"
// the machine's English lines, keyed as the native gettext catalogue keys them (its msgids, with
// printf placeholders), and "system" the C library's reasons as the page's machine gives them,
// in the words glibc has for them. A machine line is matched against those msgids and put
// together again in the catalogue's words; what fills a placeholder is itself translated where it
// is a message ("reading it" in "%s failed: %s").
const PLACEHOLDER = /%(?:(\d+)\$)?(?:hh|h|ll|l|j|z|t)?([sdiug])/g;
// What fills a placeholder of a template with almost no words ("%s, %s", "%s or %s"): a
// setting's values only, not a sentence that happens to hold a comma or an "or".
const TOKEN = /^[\w.'=@:*-]+$/;
const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

function template(msgid, msgstr) {
  let pattern = '^';
  let literal = '';
  let last = 0;
  const kinds = [];
  for (const m of msgid.matchAll(PLACEHOLDER)) {
    const text = msgid.slice(last, m.index);
    pattern += escape(text) + (m[2] === 's' ? '(.+?)' : '(-?\\d+(?:\\.\\d+)?(?:e[-+]?\\d+)?)');
    literal += text;
    kinds.push(m[2]);
    last = m.index + m[0].length;
  }
  literal += msgid.slice(last);
  return {
    re: new RegExp(`${pattern}${escape(msgid.slice(last))}$`, 's'),
    msgstr,
    kinds,
    // The most literal text first: "%s failed: %s; nothing was written" before "%s failed: %s".
    weight: literal.length,
    thin: (literal.match(/[A-Za-z]/g) || []).length < 3,
  };
}

// The msgstr with ARGS in its placeholders, in order or as numbered (%2$s).
function fill(msgstr, args) {
  let next = 0;
  return msgstr.replace(PLACEHOLDER, (m, n) => args[n ? Number(n) - 1 : next++]);
}

export function makeWords(catalogue, english) {
  const page = { ...english.page, ...catalogue.page };
  const same = catalogue === english || catalogue.page.lang === english.page.lang;
  const exact = new Map();
  const templates = [];
  for (const [msgid, msgstr] of Object.entries({ ...catalogue.machine, ...catalogue.system })) {
    if (msgid.search(PLACEHOLDER) >= 0) templates.push(template(msgid, msgstr));
    else exact.set(msgid, msgstr);
  }
  templates.sort((a, b) => b.weight - a.weight);
  // Messages that end a list the sources put together ("up down ... space f1 ... f12, ...").
  const tails = [...exact.keys()].filter((k) => k.includes(' ')).sort((a, b) => b.length - a.length);

  const fits = (t, args) => !t.thin || args.every((a) => TOKEN.test(a) || listOf(a));
  const listOf = (text) =>
    templates.some((t) => {
      const m = t.thin && t.re.exec(text);
      return !!m && fits(t, m.slice(1));
    });

  function translate(text, depth) {
    if (exact.has(text)) return exact.get(text);
    if (depth > 4) return text;
    for (const t of templates) {
      const m = t.re.exec(text);
      if (!m || !fits(t, m.slice(1))) continue;
      return fill(t.msgstr, m.slice(1).map((a, i) => (t.kinds[i] === 's' ? translate(a, depth + 1) : a)));
    }
    for (const tail of tails)
      if (text.endsWith(` ${tail}`)) return text.slice(0, -tail.length) + exact.get(tail);
    return text;
  }

  return {
    lang: page.lang,
    // The entry KEY with ARGS in its {name}s.
    text(key, args = {}) {
      const s = Object.hasOwn(page, key) ? page[key] : key;
      return s.replace(/\{(\w+)\}/g, (m, name) => (Object.hasOwn(args, name) ? String(args[name]) : m));
    },
    // One line of the machine's standard error, without its newline.
    machine: (line) => (same ? line : translate(line, 0)),
  };
}
