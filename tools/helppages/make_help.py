#!/usr/bin/env python3
# Writes the shipped help projects in both languages from their tables (program.py, messages.py), the message
# catalogue (data/DEVAVUMessages.csv) and the dictionary (data/devavu.mld):
#   data/<Hilfe|Help>/Source/DEVAVU.hhp/.hhc/.hhk and Program/*.htm, the program help;
#   data/<Hilfe|Help>/Source/PelmoraValveSizer.hhp/.hhc/.hhk and Messages/*.htm, the control-valve help;
#   TopicTemplate.htm and Common/help.css; data/devavu_PelmoraValveSizer.ccx and its _Design copy (the context
#   id of every message) and the catalogue's HelpNo column.
# Run by hand from the checkout's top folder: python3 tools/helppages/make_help.py. Its output is checked in.
import csv, html, io, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from messages import FAMILIES, KINDS, family_of
from program import PAGES
from fields import FIELDS

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
PROJECT = "PelmoraValveSizer"
MESSAGE_BASE = 900000  # context id of message n: MESSAGE_BASE + n
LANGS = [  # folder, language line, title, overview caption, table head, causes caption, link to the overview
    ("Hilfe", "0x407 Deutsch", "Stellventil", "Meldungen der Berechnung", ("Nr.", "Meldung", "Art"),
     "Ursachen und Abhilfe", "Alle Meldungen", 0),
    ("Help", "0x809 English (United Kingdom)", "Control valve", "Messages of the calculation", ("No.", "Message", "Kind"),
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
<h1><!-- QUILL.HelpSystem(Banner) --></h1>
<!-- body -->
</body>
</html>
"""

CSS = """/* The one style sheet of the shipped helps. */
body { font-family: sans-serif; font-size: 10pt; margin: 8px 12px; }
h1 { font-size: 14pt; color: #1f3f6f; border-bottom: 1px solid #9fb3cf; padding-bottom: 2px; }
h2 { font-size: 11pt; color: #1f3f6f; margin-top: 12px; }
p.message { font-style: italic; background: #f3f5f9; padding: 4px; }
p.kind { color: #6f3f1f; }
table.list td { padding: 1px 8px 1px 0; vertical-align: top; }
"""


def page(template, title, body):
    text = template.replace("<!-- QUILL.HelpSystem(Title) -->", title)
    text = text.replace("<!-- QUILL.HelpSystem(Banner) -->", title)
    return text.replace("<!-- body -->", body)


def entry(name, local, indent):
    return ('%s<li><object type="text/sitemap">\n%s\t<param name="Name" value="%s">\n%s\t<param name="Local" '
            'value="%s">\n%s\t</object>\n' % (indent, indent, name, indent, local, indent))


def write_project(src, name, compiled, title, language, pages):
    """pages: (relative file, title as HTML, body, context ids, level in the contents); the first is the default."""
    files, alias, mapping = [], [], []
    for rel, ptitle, body, ids, _ in pages:
        write(os.path.join(src, rel.replace("\\", os.sep)), page(TEMPLATE, ptitle, body))
        aname = os.path.splitext(rel)[0].replace("\\", "_")
        files.append(rel)
        alias.append("%s=%s" % (aname, rel))
        mapping += ["#define %s\t%d" % (aname, i) for i in ids]
    hhp = ["[OPTIONS]", "Compatibility=1.1 or later", "Compiled file=" + compiled, "Contents file=%s.hhc" % name,
           "Index file=%s.hhk" % name, "Default topic=" + pages[0][0], "Language=" + language, "Title=" + title, "",
           "[FILES]"] + files + ["", "[ALIAS]"] + alias + ["", "[MAP]"] + mapping + [""]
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
        hhc.append(entry(ptitle, rel, "\t" * (level + 1)))
    while level > 0:
        hhc.append("\t" * level + "</ul>\n")
        level -= 1
    hhc.append("</ul>\n</html>\n")
    write(os.path.join(src, name + ".hhc"), "".join(hhc))
    hhk = ['<html>\n<!-- Sitemap 1.0 -->\n<ul>\n']
    for rel, ptitle, _, _, _ in sorted(pages, key=lambda p: p[1]):
        hhk.append(entry(ptitle, rel, "\t"))
    hhk.append("</ul>\n</html>\n")
    write(os.path.join(src, name + ".hhk"), "".join(hhk))


def main():
    header, rows = read_catalogue()
    en = read_dictionary()
    # The catalogue's help numbers: the context id of each message's page.
    help_col = header.index("HelpNo:Integer")
    for r in rows:
        r[help_col] = str(MESSAGE_BASE + int(r[0]))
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
    fields = ["TFormDevavuMainControlValves.CalcNumContainer%s%s\t%d\t-1\t\t-1" % (item, suffix, i)
           for item, i, *_ in FIELDS if not 1303 <= i <= 1399 for suffix in ("", "_1")]
    ccx = []
    for r in sorted(rows, key=lambda r: "_message_" + r[0]):
        ccx.append("._message_%s\t%d\t-1\t\t-1" % (r[0], MESSAGE_BASE + int(r[0])))
    ccx += fields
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
                                 body, [MESSAGE_BASE + int(r[0]) for r in members], 1))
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
        # The window of one item's messages routes to the calculation window's help: its id is here too.
        overview_page = ("Messages\\Messages.htm", ascii_html(overview), body, [MESSAGE_BASE, 200], 0)
        field_pages = [(rel, ascii_html(t_de if lang == 0 else t_en), b_de if lang == 0 else b_en, [i], 0)
                       for _, i, rel, t_de, t_en, b_de, b_en in FIELDS]
        write_project(src, PROJECT, "ControlValve.chm", title, language,
                      [overview_page] + family_pages + field_pages)
        program_pages = [(rel, ascii_html(t_de if lang == 0 else t_en), b_de if lang == 0 else b_en,
                          [i] if i else [], 1 if "Options" in rel and rel != "Program\\Options.htm" else 0)
                         for rel, i, t_de, t_en, b_de, b_en in PAGES]
        write_project(src, "DEVAVU", "DEVAVU.chm", "Pelmora Valve Sizer", language, program_pages)

main()
