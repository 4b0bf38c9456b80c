#!/usr/bin/python3
"""Word-processor documents for the tests, through python-docx (Debian's python3-docx).

write <layout.json> <out.docx>: paragraphs of runs, the layout [[["text", bold], ...], ...]
dump <file.docx>: {"paragraphs": [{"text": ..., "runs": [{"text": ..., "bold": ...}]}]} on stdout
"""
import json
import sys

import docx


def write(layout_file, out):
    with open(layout_file, encoding="utf-8") as f:
        layout = json.load(f)
    document = docx.Document()
    for paragraph in layout:
        p = document.add_paragraph()
        for text, bold in paragraph:
            run = p.add_run(text)
            run.bold = bool(bold)
    document.save(out)


def dump(file):
    document = docx.Document(file)
    paragraphs = []
    for p in document.paragraphs:
        runs = [{"text": r.text, "bold": bool(r.bold)} for r in p.runs]
        paragraphs.append({"text": p.text, "runs": runs})
    json.dump({"paragraphs": paragraphs}, sys.stdout)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        sys.exit("unknown command")
