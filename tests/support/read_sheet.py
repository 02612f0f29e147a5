#!/usr/bin/python3
"""Reads the first sheet of an .xls or .ods without the office suite and prints one line per
filled cell: row, column (from 0), kind (text, number, date), whether it wraps, the column's
width in millimetres and the cell's text, separated by tabs."""

import sys
import zipfile
import xml.etree.ElementTree as ET


def xls(path):
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    # The width of "0" of the default font, in millimetres per 1/256 of a character.
    font = book.font_list[0]
    zero = font.height / 20 * 0.5 * 25.4 / 72
    kinds = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "date"}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype not in kinds:
                continue
            info = sheet.colinfo_map.get(c)
            width = (info.width if info else sheet.defcolwidth * 256 if sheet.defcolwidth else 2340) / 256
            wrap = book.xf_list[cell.xf_index].alignment.text_wrapped
            text = cell.value if cell.ctype == xlrd.XL_CELL_TEXT else repr(cell.value)
            yield r, c, kinds[cell.ctype], bool(wrap), width * zero, text


NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


def millimetres(length):
    for unit, factor in (("mm", 1), ("cm", 10), ("in", 25.4), ("pt", 25.4 / 72)):
        if length.endswith(unit):
            return float(length[: -len(unit)]) * factor
    return 0.0


def ods(path):
    with zipfile.ZipFile(path) as archive:
        content = ET.fromstring(archive.read("content.xml"))
    styles = {}
    for style in content.iter(q("style:style")):
        properties = {}
        for child in style:
            properties.update({k: v for k, v in child.attrib.items()})
        styles[style.get(q("style:name"))] = properties
    table = next(content.iter(q("table:table")))
    columns = []
    for column in table.iter(q("table:table-column")):
        width = millimetres(styles.get(column.get(q("table:style-name")), {}).get(q("style:column-width"), "0mm"))
        default = column.get(q("table:default-cell-style-name"))
        columns += [(width, default)] * int(column.get(q("table:number-columns-repeated"), "1"))
    r = 0
    for row in table.iter(q("table:table-row")):
        repeat = int(row.get(q("table:number-rows-repeated"), "1"))
        c = 0
        for cell in row:
            if cell.tag not in (q("table:table-cell"), q("table:covered-table-cell")):
                continue
            span = int(cell.get(q("table:number-columns-repeated"), "1"))
            kind = cell.get(q("office:value-type"))
            if kind and cell.tag == q("table:table-cell"):
                width, default = columns[c] if c < len(columns) else (0.0, None)
                style = styles.get(cell.get(q("table:style-name"), default), {})
                text = "\n".join("".join(p.itertext()) for p in cell.iter(q("text:p")))
                kinds = {"float": "number", "date": "date", "string": "text"}
                yield r, c, kinds.get(kind, kind), style.get(q("fo:wrap-option")) == "wrap", width, text
            c += span
        r += repeat


def main():
    path = sys.argv[1]
    for r, c, kind, wrap, width, text in (ods if path.lower().endswith(".ods") else xls)(path):
        print("%d\t%d\t%s\t%d\t%.1f\t%s" % (r, c, kind, wrap, width, text.replace("\n", " ").replace("\t", " ")))


main()
