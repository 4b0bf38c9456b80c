#!/usr/bin/env python3
# Writes the shipped help projects in both languages from their tables (program.py, messages.py), the message
# catalogue (data/DEVAVUMessages.csv) and the dictionary (data/devavu.mld):
#   data/<Hilfe|Help>/Source/DEVAVU.hhp/.hhc/.hhk and Program/*.htm, the program help;
#   data/<Hilfe|Help>/Source/PelmoraValveSizer.hhp/.hhc/.hhk, the control-valve help: a page of the window, of each
#   of its pages (groups.py) and groups, of the fields (fields.py) and Messages/*.htm; its index holds the pages'
#   titles and the symbols (symbols.py);
#   data/<Hilfe|Help>/Source/Stellventildatenbank.hhp and Regression.hhp (tools.py), the helps the valve-data
#   editor and the regression window name;
#   TopicTemplate.htm and Common/help.css; data/devavu_PelmoraValveSizer.ccx and its _Design copy (the context
#   id of every message, page, group and field control) and the catalogue's HelpNo column.
# Run by hand from the checkout's top folder: python3 tools/helppages/make_help.py. Its output is checked in.
import csv, html, io, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from messages import FAMILIES, KINDS, family_of
from program import PAGES
from fields import FIELDS
from groups import PAGES as WINDOW_PAGES, GROUPS
from symbols import SYMBOLS, ALSO, WINDOW
from tools import TOOL_HELPS

# The edition hides water injection, the resistors behind the valve and their optimisation: the help has no pages
# for them, nor ids for their controls.
HIDDEN = {"cxTabSheetInjectionValve", "cxTabSheetResistances", "cxTabSheetOptimization", "AAGBInjectionMorePoints"}
WINDOW_PAGES = [p for p in WINDOW_PAGES if p[0] not in HIDDEN]
GROUPS = [g for g in GROUPS if g[0] not in HIDDEN and g[1] not in HIDDEN]
FIELDS = [f for f in FIELDS if f[0] in {g[0] for g in GROUPS}]
_SHOWN = {f[3] for f in FIELDS}
SYMBOLS = [s for s in SYMBOLS if not s[1].startswith("Fields\\") or s[1] in _SHOWN]
ALSO = {group: [rel for rel in rels if rel in _SHOWN] for group, rels in ALSO.items()}

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
PROJECT = "PelmoraValveSizer"
# 115000 is the parameter study's own id (its window and its "Standardgrafik" command ask for it); the
# valve-data editor's 10001 and the regression window's 119000 are pages of the helps they name.
FORM_CONTEXTS = [("TFormResistorDetails", 113000), ("TFormVDMA89", 114000), ("TFormSelectCalcTemp", 116000),
                 ("TFormImportLog", 111000), ("TFormExtWizard", 117000), ("TFormKurzSchluss", 118000),
                 ("TFormShowGraphics", 115000), ("TFormEditValve", 10001), ("TFormMainRegression", 119000),
                 ("TFormTempDlg", 105000)]
# One context id per family page (the help project maps each alias to one id): MESSAGE_BASE + the number of the
# family's first message. Every message of the family carries it, in the .ccx and as the catalogue's help number.
MESSAGE_BASE = 900000


def family_ids(rows):
    ids = {}
    for r in rows:
        ids.setdefault(family_of(int(r[0])), MESSAGE_BASE + int(r[0]))
    return ids


# The title of the control-valve help is the module's name, as the help-project checker expects.
MODULE = "Pelmora Valve Sizer"
LANGS = [  # folder, language line, title, overview caption, table head, causes caption, link to the overview
    ("Hilfe", "0x407 Deutsch", MODULE, "Meldungen der Berechnung", ("Nr.", "Meldung", "Art"),
     "Ursachen und Abhilfe", "Alle Meldungen", 0),
    ("Help", "0x809 English (United Kingdom)", MODULE, "Messages of the calculation", ("No.", "Message", "Kind"),
     "Causes and remedies", "All messages", 1),
]


def ascii_html(text):
    """HTML-escaped and ASCII only: every other character as an entity."""
    out = html.escape(text, quote=False)
    return "".join(c if ord(c) < 128 else "&#%d;" % ord(c) for c in out)


def placeholders(text, lang):
    """The message's item and value slots as the reader sees them in a page."""
    item, value, limit = ("[Groesse]", "[Wert]", "[Grenze]") if lang == 0 else ("[quantity]", "[value]", "[limit]")
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c in "\u00a7$" and i + 1 < len(text) and text[i + 1].isdigit():
            out.append(item if c == "\u00a7" else value)
            i += 2
            continue
        if text.startswith("%s", i):
            out.append(limit)
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def read_catalogue():
    rows = []
    with open(os.path.join(DATA, "DEVAVUMessages.csv"), encoding="utf-8") as f:
        lines = [l for l in f if not l.startswith("#")]
    reader = csv.reader(io.StringIO("".join(lines)))
    header = next(reader)
    for r in reader:
        if r:
            rows.append(r)
    return header, rows


def read_dictionary():
    table = {}
    with open(os.path.join(DATA, "devavu.mld"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line.startswith("@"):
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) >= 3 and cells[2]:
                table[cells[0]] = cells[2]
    return table


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\r\n") as f:
        f.write(text)


TEMPLATE = """<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title><!-- QUILL.HelpSystem(Title) --></title>
<link rel="stylesheet" type="text/css" href="../Common/help.css">
</head>
<body>
<p class="banner"><!-- QUILL.HelpSystem(Banner) --></p>
<!-- body -->
</body>
</html>
"""

CSS = """/* The one style sheet of the shipped helps. */
body { font-family: sans-serif; font-size: 10pt; margin: 8px 12px; }
p.banner { font-size: 14pt; font-weight: bold; margin: 10px 0; color: #1f3f6f; border-bottom: 1px solid #9fb3cf; padding-bottom: 2px; }
h2 { font-size: 11pt; color: #1f3f6f; margin-top: 12px; }
p.message { font-style: italic; background: #f3f5f9; padding: 4px; }
p.kind { color: #6f3f1f; }
table.list td { padding: 1px 8px 1px 0; vertical-align: top; }
"""


# The contents and the index are read in the Western code page: letters beyond it are spelt out there.
SPELT = {"\u0394": "Delta ", "\u03ba": "kappa", "\u03c1": "rho", "\u03c3": "sigma", "\u03b7": "eta", "\u03bd": "nu",
         "\u03c0": "pi", "\u03b3": "gamma"}


def sitemap_name(title):
    """A title of the contents or the index: HTML, every letter in the Western code page."""
    text = "".join(SPELT.get(c, c) for c in html.unescape(title))
    if any(ord(c) > 255 for c in text):
        raise SystemExit("no spelling for a letter of %r" % title)
    return ascii_html(text)


def page(template, title, body):
    text = template.replace("<!-- QUILL.HelpSystem(Title) -->", title)
    text = text.replace("<!-- QUILL.HelpSystem(Banner) -->", title)
    return text.replace("<!-- body -->", body)


def entry(name, local, indent):
    return ('%s<li><object type="text/sitemap">\n%s\t<param name="Name" value="%s">\n%s\t<param name="Local" '
            'value="%s">\n%s\t</object>\n' % (indent, indent, name, indent, local, indent))


def write_project(src, name, compiled, title, language, pages, keywords=()):
    """pages: (relative file, title as HTML, body, context ids, level in the contents); the first is the default.
    keywords: further index entries (keyword as HTML, relative file)."""
    # Titles with numeric entities only: the contents and the index show named ones as they stand.
    pages = [(rel, ascii_html(html.unescape(ptitle)), body, ids, depth) for rel, ptitle, body, ids, depth in pages]
    files, alias, mapping = [], [], []
    for rel, ptitle, body, ids, _ in pages:
        write(os.path.join(src, rel.replace("\\", os.sep)), page(TEMPLATE, ptitle, body))
        aname = os.path.splitext(rel)[0].replace("\\", "_")
        files.append(rel)
        alias.append("%s=%s" % (aname, rel))
        mapping += ["#define %s\t%d" % (aname, i) for i in ids]
    # The window "default" as the program writes it when it saves a project.
    window = ('default="%s","%s.hhc","%s.hhk","%s","%s",,,,,0x43520,200,0x300e,[10,10,760,560],,,,,,,'
              % (title, name, name, pages[0][0], pages[0][0]))
    hhp = ["[OPTIONS]", "Compatibility=1.1 or later", "Compiled file=" + compiled, "Contents file=%s.hhc" % name,
           "Index file=%s.hhk" % name, "Default topic=" + pages[0][0], "Default Window=default", "Language=" + language,
           "Title=" + title, "", "[WINDOWS]", window, "",
           # The style sheet is a file of every page: the program lists it when it saves a project.
           "[FILES]"] + files + ["Common\\help.css", "", "[ALIAS]"] + alias + ["", "[MAP]"] + mapping + [""]
    write(os.path.join(src, name + ".hhp"), "\n".join(hhp))
    hhc = ['<html>\n<!-- Sitemap 1.0 -->\n<object type="text/site properties">\n'
           '\t<param name="Window Styles" value="0x800027">\n</object>\n<ul>\n']
    level = 0
    for rel, ptitle, _, _, depth in pages:
        while level < depth:
            hhc.append("\t" * (level + 1) + "<ul>\n")
            level += 1
        while level > depth:
            hhc.append("\t" * level + "</ul>\n")
            level -= 1
        hhc.append(entry(sitemap_name(ptitle), rel, "\t" * (level + 1)))
    while level > 0:
        hhc.append("\t" * level + "</ul>\n")
        level -= 1
    hhc.append("</ul>\n</html>\n")
    write(os.path.join(src, name + ".hhc"), "".join(hhc))
    hhk = ['<html>\n<!-- Sitemap 1.0 -->\n<ul>\n']
    index = [(sitemap_name(k), rel) for k, rel in [(p[1], p[0]) for p in pages] + list(keywords)]
    for key, rel in sorted(index, key=lambda k: (k[0].lower(), k[1])):
        hhk.append(entry(key, rel, "\t"))
    hhk.append("</ul>\n</html>\n")
    write(os.path.join(src, name + ".hhk"), "".join(hhk))


def link(rel_from, rel_to, text):
    """A relative link between two pages of a project, both named with backslashes."""
    up = "../" * rel_from.count("\\")
    return '<a href="%s%s">%s</a>' % (up, rel_to.replace("\\", "/"), text)


def window_pages(lang):
    """The control-valve window's pages, each followed by its groups and each group by its fields."""
    pick = lambda de, en: de if lang == 0 else en
    group_file = {g[0]: g[3] for g in GROUPS}
    by_group = {}
    for f in FIELDS:
        by_group.setdefault(f[0], []).append(f)
    gas = {f[2]: f for f in FIELDS if 1303 <= f[2] <= 1399}
    liquid = {f[2]: f for f in FIELDS if 1003 <= f[2] <= 1099}
    w_rel, w_id, w_de, w_en, wb_de, wb_en = WINDOW
    w_body = pick(wb_de, wb_en) + "<ul>\n%s</ul>\n" % "".join(
        "<li>%s</li>\n" % link(w_rel, rel, pick(t_de, t_en)) for _, _, rel, t_de, t_en, *_ in WINDOW_PAGES)
    out = [(w_rel, pick(w_de, w_en), w_body, [w_id], 0)]
    for name, pid, prel, pt_de, pt_en, pb_de, pb_en in WINDOW_PAGES:
        groups = [g for g in GROUPS if g[1] == name]
        body = pick(pb_de, pb_en) + "<h2>%s</h2>\n<ul>\n%s</ul>\n" % (pick("Gruppen", "Groups"), "".join(
            "<li>%s</li>\n" % link(prel, g[3], pick(g[4], g[5])) for g in groups))
        body += "<p>%s</p>\n" % link(prel, w_rel, pick(w_de, w_en))
        out.append((prel, pick(pt_de, pt_en), body, [pid], 1))
        for gname, _, gid, grel, gt_de, gt_en, gb_de, gb_en in groups:
            own = [f for f in by_group.get(gname, []) if not 1303 <= f[2] <= 1399]
            listed = own + [f for f in FIELDS if f[3] in ALSO.get(gname, ())]
            body = pick(gb_de, gb_en)
            if listed:
                body += "<h2>%s</h2>\n<ul>\n%s</ul>\n" % (pick("Felder", "Fields"), "".join(
                    "<li>%s</li>\n" % link(grel, f[3], pick(f[4], f[5])) for f in listed))
            body += "<p>%s</p>\n" % link(grel, prel, pick(pt_de, pt_en))
            out.append((grel, pick(gt_de, gt_en), body, [gid], 2))
            for f in own:
                for page in [f] + ([gas[f[2] + 300]] if f[2] + 300 in gas else []):
                    _, _, i, rel, t_de, t_en, b_de, b_en = page
                    body = pick(b_de, b_en)
                    other = gas.get(i + 300) or liquid.get(i - 300)
                    if other:
                        body += "<p>%s</p>\n" % link(rel, other[3], pick(other[4], other[5]))
                    body += "<p>%s</p>\n" % link(rel, grel, pick(gt_de, gt_en))
                    out.append((rel, pick(t_de, t_en), body, [i], 3))
    return out


def main():
    header, rows = read_catalogue()
    en = read_dictionary()
    # The catalogue's help numbers: the context id of each message's family page.
    rows.sort(key=lambda r: int(r[0]))
    fam_ids = family_ids(rows)
    help_col = header.index("HelpNo:Integer")
    for r in rows:
        r[help_col] = str(fam_ids[family_of(int(r[0]))])
    csv_path = os.path.join(DATA, "DEVAVUMessages.csv")
    with open(csv_path, encoding="utf-8") as f:
        comments = [l for l in f if l.startswith("#")]
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(header)
    w.writerows(rows)
    with open(csv_path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(comments) + buf.getvalue())

    # A field's control is keyed by the window class and the container's name; the overview shows a second one.
    # Controls, groups and pages are keyed by the window class and their names; a gas page has no key of its own.
    window = [(name, i) for name, i, *_ in WINDOW_PAGES] + [(name, i) for name, _, i, *_ in GROUPS]
    window += [(control, i) for _, controls, i, *_ in FIELDS for control in controls]
    fields = ["TFormDevavuMainControlValves.%s\t%d\t-1\t\t-1" % (name, i) for name, i in sorted(window)]
    ccx = []
    for r in sorted(rows, key=lambda r: "_message_" + r[0]):
        ccx.append("._message_%s\t%d\t-1\t\t-1" % (r[0], fam_ids[family_of(int(r[0]))]))
    ccx += fields
    # The windows built on the base forms take their ids by class from the form-context list.
    write(os.path.join(DATA, "formcontext.de"),
          "".join("%s\t%d\n" % (cls, i) for cls, i in FORM_CONTEXTS))
    for name in ("devavu_%s.ccx" % PROJECT, "devavu_%s_Design.ccx" % PROJECT):
        write(os.path.join(DATA, name), "\n".join(ccx) + "\n")

    for (folder, language, title, overview, head, causecap, allcap, lang) in LANGS:
        src = os.path.join(DATA, folder, "Source")
        write(os.path.join(src, "TopicTemplate.htm"), TEMPLATE)
        write(os.path.join(src, "Common", "help.css"), CSS)
        by_family = {}
        for r in rows:
            by_family.setdefault(family_of(int(r[0])), []).append(r)
        head_row = "<tr>%s</tr>" % "".join("<th>%s</th>" % ascii_html(h) for h in head)
        family_pages = []
        for fam, (fam_de, fam_en, body_de, body_en) in FAMILIES.items():
            members = by_family.get(fam, [])
            if not members:
                continue
            table = []
            for r in members:
                no, text, kind = int(r[0]), r[3], int(r[4])
                shown = text if lang == 0 else en.get(text, "")
                if not shown:
                    raise SystemExit("no English text for message %d" % no)
                table.append('<tr><td>%d</td><td>%s</td><td>%s</td></tr>' % (
                    no, ascii_html(placeholders(shown, lang)), ascii_html(KINDS[kind][lang].split(":")[0])))
            body = '<table class="list">\n' + head_row + "\n" + "\n".join(table) + "\n</table>\n"
            body += "<h2>%s</h2>\n%s\n" % (ascii_html(causecap), body_de if lang == 0 else body_en)
            body += '<p><a href="Messages.htm">%s</a></p>\n' % ascii_html(allcap)
            family_pages.append(("Messages\\%s.htm" % fam.capitalize(), ascii_html(fam_de if lang == 0 else fam_en),
                                 body, [fam_ids[fam]], 1))
        listing = []
        for r in rows:
            no = int(r[0])
            shown = r[3] if lang == 0 else en[r[3]]
            listing.append('<tr><td><a href="%s.htm">%d</a></td><td>%s</td></tr>' % (
                family_of(no).capitalize(), no, ascii_html(placeholders(shown, lang))))
        intro = ("<p>Das Meldungsfeld unter den Seiten des Fensters listet zu jedem Betriebspunkt Fehler, Warnungen "
                 "und Hinweise. F1 auf einer Meldung oeffnet ihre Seite; ein Doppelklick fuehrt zum Feld.</p>"
                 if lang == 0 else
                 "<p>The message panel below the window's pages lists the errors, warnings and hints of each "
                 "operating point. F1 on a message opens its page; a double click leads to the field.</p>")
        intro += "<ul>\n%s</ul>\n" % "".join("<li>%s</li>\n" % ascii_html(KINDS[k][lang]) for k in sorted(KINDS))
        body = intro + '\n<table class="list">\n' + "<tr>%s</tr>" % "".join(
            "<th>%s</th>" % ascii_html(h) for h in head[:2]) + "\n" + "\n".join(listing) + "\n</table>\n"
        # The window of one item's messages routes to the calculation window's help: its id opens the overview.
        overview_page = ("Messages\\Messages.htm", ascii_html(overview), body, [200], 0)
        write_project(src, PROJECT, "ControlValve.chm", title, language,
                      window_pages(lang) + [overview_page] + family_pages,
                      [(ascii_html(s), rel) for s, rel in SYMBOLS])
        program_pages = [(rel, ascii_html(t_de if lang == 0 else t_en), b_de if lang == 0 else b_en,
                          [i] if i else [], 1 if rel.startswith("Program\\Options") and rel != "Program\\Options.htm" else 0)
                         for rel, i, t_de, t_en, b_de, b_en in PAGES]
        write_project(src, "DEVAVU", "DEVAVU.chm", "Pelmora Valve Sizer", language, program_pages)
        for name, tool_pages in TOOL_HELPS:
            write_project(src, name, name + ".chm", MODULE, language,
                          [(rel, ascii_html(t_de if lang == 0 else t_en), b_de if lang == 0 else b_en, [i] if i else [], 0)
                           for rel, i, t_de, t_en, b_de, b_en in tool_pages])

main()
