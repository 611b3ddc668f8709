#!/usr/bin/env python3
"""Writes the nineteen calculation-report templates into templates/.

The thirteen pile-cap reports and the four shallow-footing reports share most
of their pages, so they are built here from a few pieces; edit this script and
run it again (python3 tools/make_templates.py) rather than the .lrf files.
Lengths are page pixels at 96 dpi; an A4 page with 10 mm margins leaves
718 x 1047 px, of which the page header and footer take 26 and 24.
"""

import os
from xml.sax.saxutils import escape, quoteattr

WIDTH = 718
BODY_HEIGHT = 1047 - 26 - 24 - 10  # a little slack for rounding in the engine
FONT = "DejaVu Sans"
HEADING_FILL = "#DCE6F1"
CELL_FILL = "#F2F2F2"
ROW = 16  # one line of 9 pt text
CELL = 18  # one framed table row
PROGRAM = "VARNOK v.1.0"


class Memo:
    def __init__(self, left, top, width, height, lines, size=9, bold=False, italic=False,
                 align="Left", valign="Center", frame="", fill=None, wrap=False):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.lines = [lines] if isinstance(lines, str) else list(lines)
        self.size, self.bold, self.italic = size, bold, italic
        self.align, self.valign, self.frame, self.fill, self.wrap = align, valign, frame, fill, wrap

    def xml(self, name):
        attrs = [("Name", name), ("Left", self.left), ("Top", self.top), ("Width", self.width),
                 ("Height", self.height), ("Font", FONT), ("Size", self.size),
                 ("Bold", int(self.bold)), ("Italic", int(self.italic)), ("Underline", 0),
                 ("Colour", "#000000"), ("Align", self.align), ("VAlign", self.valign),
                 ("WordWrap", int(self.wrap))]
        if self.frame:
            attrs += [("Frame", self.frame), ("FrameWidth", 1), ("FrameColour", "#000000")]
        if self.fill:
            attrs.append(("Fill", self.fill))
        head = "<Memo " + " ".join(f"{k}={quoteattr(str(v))}" for k, v in attrs) + ">"
        body = "".join(f"<Text>{escape(t)}</Text>" for t in self.lines)
        return head + body + "</Memo>"


class Picture:
    def __init__(self, left, top, width, height, marker):
        self.left, self.top, self.width, self.height, self.marker = left, top, width, height, marker

    def xml(self, name):
        return (f'<Picture Name="{name}" Left="{self.left}" Top="{self.top}" Width="{self.width}" '
                f'Height="{self.height}" Frame="LTRB"><Text>{self.marker}</Text></Picture>')


class Line:
    def __init__(self, left, top, width, pen=1):
        self.left, self.top, self.width, self.pen = left, top, width, pen

    def xml(self, _name):
        return (f'<Line Left="{self.left}" Top="{self.top}" Width="{self.width}" Height="0" '
                f'PenWidth="{self.pen}" Colour="#000000"/>')


class Band:
    """A band whose views are laid out from the top down by the helpers below."""

    def __init__(self, kind, dataset=None):
        self.kind, self.dataset, self.views, self.y = kind, dataset, [], 0

    def add(self, view):
        self.views.append(view)
        return view

    def space(self, h):
        self.y += h

    def heading(self, text):
        self.add(Memo(0, self.y, WIDTH, 20, "  " + text, size=10, bold=True, frame="LTRB",
                      fill=HEADING_FILL))
        self.y += 24

    def subheading(self, text):
        self.add(Memo(0, self.y, WIDTH, ROW + 2, text, size=9, bold=True, italic=True))
        self.add(Line(0, self.y + ROW + 1, 360))
        self.y += ROW + 4

    def text(self, line, bold=False, italic=False, size=9, rows=1):
        self.add(Memo(0, self.y, WIDTH, ROW * rows, line, size=size, bold=bold, italic=italic,
                      wrap=rows > 1))
        self.y += ROW * rows

    def pairs(self, items):
        """Labelled values in two columns, filled row by row."""
        for i, (label, value) in enumerate(items):
            x = 0 if i % 2 == 0 else 364
            top = self.y + (i // 2) * ROW
            self.add(Memo(x, top, 244, ROW, label))
            self.add(Memo(x + 244, top, 110, ROW, value, align="Right"))
        self.y += ((len(items) + 1) // 2) * ROW + 4

    def table(self, header, rows, widths, left=0):
        """A framed grid: a header row (a cell may hold two lines, split at a
        newline) and rows of cells, the first column left-aligned."""
        tall = any("\n" in h for h in header)
        for r, cells in enumerate([header] + rows):
            x = left
            height = 2 * ROW if r == 0 and tall else CELL
            for c, (cell, w) in enumerate(zip(cells, widths)):
                lines = cell.split("\n") if r == 0 else [cell if c else " " + cell]
                self.add(Memo(x, self.y, w, height, lines, bold=r == 0,
                              align="Center" if c or r == 0 else "Left", frame="LTRB",
                              fill=CELL_FILL if r == 0 or c == 0 else None))
                x += w
            self.y += height
        self.y += 6

    def picture(self, marker, width, height, left=None):
        left = (WIDTH - width) // 2 if left is None else left
        self.add(Picture(left, self.y, width, height, marker))
        self.y += height + 4

    def signature(self):
        self.space(18)
        self.add(Memo(0, self.y, 300, ROW, "Data  ______________________"))
        self.add(Memo(418, self.y, 300, ROW, "Il progettista (timbro e firma)", align="Center"))
        self.add(Line(438, self.y + 50, 260))
        self.y += 56

    def height(self):
        return self.y

    def xml(self, names):
        attrs = f'Type="{self.kind}" Height="{self.height()}"'
        if self.dataset:
            attrs += f' DataSet="{self.dataset}"'
        out = [f"      <Band {attrs}>"]
        for v in self.views:
            kind = type(v).__name__
            names[kind] = names.get(kind, 0) + 1
            out.append("        " + v.xml(f"{kind}{names[kind]}"))
        out.append("      </Band>")
        return "\n".join(out)


def page_header(title):
    band = Band("PageHeader")
    band.add(Memo(0, 0, 300, ROW, PROGRAM, size=8, bold=True))
    band.add(Memo(300, 0, 418, ROW, f"{title} - combinazione [combo]", size=8, align="Right"))
    band.add(Line(0, 20, WIDTH))
    band.y = 26
    return band


def page_footer(title):
    band = Band("PageFooter")
    band.add(Line(0, 4, WIDTH))
    band.add(Memo(0, 8, WIDTH, 14, f"Relazione di calcolo {title.lower()} - elaborata con {PROGRAM}",
                  size=7, italic=True))
    band.y = 24
    return band


def title_block(band, subtitle):
    band.add(Memo(0, 0, WIDTH, 30, "RELAZIONE DI CALCOLO", size=16, bold=True, align="Center",
                  frame="LTRB", fill=HEADING_FILL))
    band.add(Memo(0, 30, WIDTH, 24, subtitle, size=12, bold=True, align="Center", frame="LRB"))
    band.add(Memo(0, 54, 359, 20, "  Programma di calcolo: " + PROGRAM, frame="LRB"))
    band.add(Memo(359, 54, 359, 20, "  Combinazione di carico: [combo]", bold=True, frame="RB"))
    band.y = 82


def document(title, pages):
    """pages: lists of bands; the page header and footer go on every page."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<CONFIG>", "  <LazReport>"]
    names = {}
    for bands in pages:
        body = sum(b.height() for b in bands if b.kind != "MasterData")
        assert body <= BODY_HEIGHT, f"{title}: a page is {body} px high"
        out.append('    <Page Width="210" Height="297" LeftMargin="10" TopMargin="10" '
                   'RightMargin="10" BottomMargin="10">')
        for band in [page_header(title)] + bands + [page_footer(title)]:
            out.append(band.xml(names))
        out.append("    </Page>")
    out += ["  </LazReport>", "</CONFIG>", ""]
    return "\n".join(out)


# --- pile caps ---

# template, subtitle, family (tie, three, reinforcement, custom)
PILE_CAPS = [
    ("due_pali.lrf", "PLINTO SU 2 PALI", "tie"),
    ("tre_pali.lrf", "PLINTO SU 3 PALI", "three"),
    ("quattro_pali.lrf", "PLINTO SU 4 PALI", "tie"),
    ("cinque_pali.lrf", "PLINTO SU 5 PALI", "tie"),
    ("sei_esag_pali.lrf", "PLINTO SU 6 PALI", "tie"),
    ("sette_pali.lrf", "PLINTO SU 7 PALI", "tie"),
    ("otto_pali.lrf", "PLINTO SU 8 PALI", "reinforcement"),
    ("nove_pali.lrf", "PLINTO SU 9 PALI", "reinforcement"),
    ("dieci_pali.lrf", "PLINTO SU 10 PALI", "reinforcement"),
    ("undici_pali.lrf", "PLINTO SU 11 PALI", "reinforcement"),
    ("dodici_pali.lrf", "PLINTO SU 12 PALI", "reinforcement"),
    ("quindici_pali.lrf", "PLINTO SU 15 PALI", "reinforcement"),
    ("sedici_pali.lrf", "PLINTO SU 16 PALI", "reinforcement"),
    ("custom.lrf", "PLINTO SU PALI A DISPOSIZIONE LIBERA", "custom"),
]


def pile_cap(subtitle, family):
    title = "Plinto su pali"
    custom = family == "custom"

    data = Band("ReportTitle")
    title_block(data, subtitle)
    data.heading("DATI GEOMETRICI")
    # in pairs, so that the two sides of the column and its two offsets share a row
    geometry = []
    if not custom:
        geometry += [("Diametro dei pali", "[fi_palo]"), ("Interasse dei pali", "[i_pali]"),
                     ("Distanza bordo palo - bordo plinto", "[ric_palo]")]
    geometry += [("Spessore del plinto", "[h_suola]"), ("Area in pianta del plinto", "[A_suola]"),
                 ("Rotazione del plinto α", "[alfaplinto]")]
    if custom:
        geometry.append(("Diametro del palo di verifica", "[fipalomin]"))
    geometry += [("Pilastro: lato cx", "[cx]"), ("Pilastro: lato cy", "[cy]"),
                 ("Posizione del pilastro ex", "[ex]"), ("Posizione del pilastro ey", "[ey]"),
                 ("Copriferro", "[coprif]"), ("Altezza del nodo sul palo u", "[u]")]
    data.pairs(geometry)
    if custom:
        data.text("I diametri dei singoli pali sono riportati nella tabella delle reazioni.",
                  italic=True, size=8)
        data.space(4)
    data.heading("MATERIALI")
    data.pairs([("Calcestruzzo: resistenza fck", "[fck]"), ("Acciaio: snervamento fyk", "[fyk]"),
                ("Resistenza di progetto fcd", "[fcd]"), ("Resistenza di progetto fyd", "[fyd]")])
    data.heading("AZIONI ALLA BASE DEL PLINTO")
    data.pairs([("Sforzo normale totale N", "[N]"), ("Peso proprio del plinto", "[N_suola]"),
                ("Momento totale Mx", "[Mx]"), ("Momento totale My", "[My]"),
                ("Taglio Tx", "[Tx]"), ("Taglio Ty", "[Ty]")])
    data.text("N comprende il peso del plinto e, se considerato, quello dei pali; Mx e My sono "
              "riferiti all'origine degli assi del plinto. Sforzi positivi se di compressione.",
              italic=True, size=8, rows=2)
    data.space(6)
    data.heading("PIANTA DEL PLINTO")
    chart = BODY_HEIGHT - data.height() - ROW - 8
    data.picture("Chart1", min(WIDTH - 60, int(chart * 1.3)), chart)
    data.text("Pali in blu: compressi; pali in rosso: tesi.", italic=True, size=8)

    # Page 2: the pile table and the checks.
    header = Band("MasterHeader")
    header.heading("REAZIONI DEI PALI")
    columns = ["Palo", "Reazione (kN)", "x (m)", "y (m)"] + (["Diametro (m)"] if custom else [])
    cells = ["[num]", "[Np]", "[xp]", "[yp]"] + (["[fi_palo_i]"] if custom else [])
    left = (WIDTH - 120 * len(columns)) // 2
    for i, c in enumerate(columns):
        header.add(Memo(left + 120 * i, header.y, 120, CELL, c, bold=True, align="Center",
                        frame="LTRB", fill=CELL_FILL))
    header.y += CELL
    rows = Band("MasterData", "frUserDataset1")
    for i, c in enumerate(cells):
        rows.add(Memo(left + 120 * i, 0, 120, CELL, c, align="Center", frame="LTRB"))
    rows.y = CELL

    checks = Band("ReportSummary")
    checks.space(6)
    checks.pairs([("Reazione massima", "[MaxxP]"), ("Reazione minima", "[MinnP]")])
    checks.heading("VERIFICHE - MODELLO TIRANTE-PUNTONE")
    checks.subheading("Traliccio")
    truss = [("Inclinazione del puntone θ", "[teta]"), ("Forza nel puntone C", "[Cmax]")]
    if family == "three":
        truss += [("Tirante radiale T", "[Trad]"), ("Tirante sui lati T1 = T/√3", "[T1]"),
                  ("Armatura del tirante As", "[areaacciaio]")]
    elif family in ("tie", "custom"):
        truss += [("Forza nel tirante T", "[Trad]"), ("Armatura del tirante As", "[areaacciaio]")]
    checks.pairs(truss)
    angle = ("θ = arctan((s − c) / a): s spessore, c copriferro, a distanza del palo più "
             "caricato dall'origine; C = Nmax / sin θ")
    if family == "three":
        angle += "; T = Nmax / tan θ; As = T1 / fyd."
    elif family in ("tie", "custom"):
        angle += "; T = Nmax / tan θ; As = T / fyd."
    checks.text(angle, italic=True, size=8, rows=2)
    checks.space(4)
    if family in ("reinforcement", "custom"):
        checks.subheading("Armatura diffusa inferiore")
        checks.pairs([("Momento My (barre in direzione X)", "[My_suola]"),
                      ("Armatura in direzione X Ax", "[Ax]"),
                      ("Momento Mx (barre in direzione Y)", "[Mx_suola]"),
                      ("Armatura in direzione Y Ay", "[Ay]")])
        checks.text("M = Σ Ni·di dei pali da un lato dell'asse del pilastro; "
                    "As = M / (0.87 fyk z), z dal blocco rettangolare delle tensioni.",
                    italic=True, size=8)
        checks.space(4)
    checks.subheading("Nodo sul palo più caricato")
    node = [("Tensione sulla sezione del palo σc1", "[sig_c1]"), ("Larghezza del nodo a2", "[a2]"),
            ("Tensione sul nodo σc2", "[sig_c2]"), ("Resistenza del nodo σ2 Rd,max", "[S2Rdmax]")]
    if custom:
        node.append(("Diametro del palo di verifica", "[fipalomin]"))
    checks.pairs(node)
    checks.text("[risultato]", bold=True)
    checks.space(6)
    checks.subheading("Puntone all'attacco del pilastro")
    checks.pairs([("Lunghezza sezione del puntone", "[Lpuntone]"),
                  ("Larghezza sezione del puntone", "[Bpunt]"),
                  ("Area sezione del puntone", "[Apunt]"), ("Tensione nel puntone σp", "[sigp]")])
    checks.text("σp = [sigp]   [risultato2]", bold=True)
    checks.text("σp = [sigp]   [risultato4]", bold=True)
    checks.space(6)
    checks.subheading("Nodo sotto il pilastro")
    checks.pairs([("Forza sul nodo Fcd1", "[Fcd1]"), ("Tensione sotto il pilastro σ1", "[sigma1]")])
    checks.text("σ1 = [sigma1]   [risultato3]", bold=True)
    checks.signature()
    return document(title, [[data], [header, rows, checks]])


# --- shallow footings ---

FACTORS = [  # label, keys for c, q, γ
    ("Capacità portante N", ["Nc", "Nq", "Ng"]),
    ("Forma s", ["sc", "sq", "sg"]),
    ("Inclinazione del carico i", ["ic", "iq", "ig"]),
    ("Inclinazione della base b", ["bc", "bq", "bg"]),
    ("Profondità d", ["dc", "dq", "dg"]),
    ("Inclinazione del piano campagna g", ["gc", "gq", "gg"]),
    ("Sismici z", ["zc", "zq", "zg"]),
]


def shallow(further):
    """further: the further columns reported (0 to 3)."""
    title = "Plinto superficiale"
    data = Band("ReportTitle")
    subtitle = "PLINTO SUPERFICIALE" + ("" if not further else f" CON {further + 1} PILASTRI")
    title_block(data, subtitle)
    data.heading("DATI GEOMETRICI")
    geometry = [("Lato del plinto Lx", "[Lx]"), ("Lato del plinto Ly", "[Ly]"),
                ("Spessore del plinto", "[Hsuola]"), ("Profondità del piano di posa D", "[D]"),
                ("Copriferro", "[c]"), ("Altezza utile d", "[d_util]")]
    if not further:
        geometry += [("Pilastro: lato bx", "[bx]"), ("Pilastro: lato by", "[by]"),
                     ("Posizione del pilastro ex", "[eccx]"),
                     ("Posizione del pilastro ey", "[eccy]")]
    data.pairs(geometry)
    data.heading("MATERIALI")
    data.pairs([("Calcestruzzo: resistenza fck", "[fck]"), ("Acciaio", "[BC]"),
                ("Resistenza di progetto fcd", "[fcd]"), ("Acciaio: snervamento fyk", "[fyk]"),
                ("Peso specifico del c.a.", "[pscls]"), ("Resistenza di progetto fyd", "[fyd]")])
    data.heading("TERRENO")
    data.pairs([("Peso dell'unità di volume γ", "[gamma_t]"),
                ("Peso dell'unità di volume saturo γsat", "[gamma_sat]"),
                ("Angolo di attrito φ", "[fi_terr]"), ("Coesione c", "[coesione]"),
                ("Inclinazione del piano campagna β", "[beta_t]"),
                ("Inclinazione del piano di posa α", "[alfa_t]"),
                ("Falda", "[falda_si_no]"), ("Profondità della falda", "[falda]")])
    if not further:
        data.heading("AZIONI SUL PILASTRO")
        data.pairs([("Forza Fx", "[Fx_]"), ("Momento Mx", "[Mx_]"), ("Forza Fy", "[Fy_]"),
                    ("Momento My", "[My_]"), ("Forza Fz", "[Fz_]")])
    else:
        data.heading("PILASTRI E AZIONI")
        quantities = [("Combinazione", "combo"), ("Lato bx", "bx"), ("Lato by", "by"),
                      ("Posizione ex", "eccx"), ("Posizione ey", "eccy"), ("Forza Fx", "Fx_"),
                      ("Forza Fy", "Fy_"), ("Forza Fz", "Fz_"), ("Momento Mx", "Mx_"),
                      ("Momento My", "My_")]
        n = further + 1
        width = (WIDTH - 178) // n
        header = ["Grandezza"] + [f"Pilastro {k}" for k in range(1, n + 1)]
        rows = []
        for label, key in quantities:
            # the further columns' keys carry their number before the trailing "_"
            keys = [key] + [(key[:-1] + str(k) + "_") if key.endswith("_") else key + str(k)
                            for k in range(2, n + 1)]
            rows.append([label] + [f"[{k}]" for k in keys])
        data.table(header, rows, [WIDTH - width * n] + [width] * n)
    data.text("Sforzi positivi se di compressione; " +
              ("posizioni dei pilastri riferite" if further else "posizione del pilastro riferita") +
              " al centro del plinto.", italic=True, size=8)
    data.space(4)
    data.heading("RISULTANTI ALLA BASE DEL PLINTO")
    data.pairs([("Sforzo normale totale N", "[Ntot]"), ("Eccentricità ex = My / N", "[ecx]"),
                ("Momento totale Mx", "[Mxtot]"), ("Eccentricità ey = Mx / N", "[ecy]"),
                ("Momento totale My", "[Mytot]"), ("Area efficace A'", "[Area_effettiva]")])
    data.heading("PIANTA DEL PLINTO")
    chart = BODY_HEIGHT - data.height() - 4
    data.picture("Chart2", min(WIDTH - 60, int(chart * 1.3)), chart)

    checks = Band("ReportTitle")
    checks.heading("VERIFICA DI CAPACITÀ PORTANTE[autore]")
    checks.text("[autore_formula]", bold=True)
    checks.space(4)
    checks.table(["Fattori", "c", "q", "γ"],
                 [[label] + [f"[{k}]" for k in keys] for label, keys in FACTORS],
                 [298, 140, 140, 140])
    checks.pairs([("Pressione al piano di posa q'", "[sigmasd]"),
                  ("Area efficace A'", "[Area_effettiva]"),
                  ("Carico limite qlim", "[qultima]"), ("Coefficiente parziale γR", "[gammar]"),
                  ("Resistenza di progetto qlim / γR", "[q_ult]"),
                  ("Pressione equivalente q eq = N / A'", "[q_equiv]"),
                  ("Coeff. di sicurezza (qlim/γR)·A'/N", "[eta_rel]")])
    checks.text("Condizione di verifica: q eq ≤ qlim/γR, cioè coefficiente di sicurezza ≥ 1.",
                italic=True)
    checks.space(6)
    checks.heading("VERIFICA A SCORRIMENTO")
    checks.pairs([("Coeff. di sicurezza in x (forza Fx)", "[slitta_x]"),
                  ("Coeff. di sicurezza in y (forza Fy)", "[slitta_y]"),
                  ("Coefficiente parziale γR,s", "[gammars]")])
    checks.text("Coefficiente = N tan φ / (γR,s |F|); condizione di verifica: coefficiente ≥ 1.",
                italic=True)
    checks.space(6)
    checks.heading("VERIFICA A RIBALTAMENTO")
    checks.pairs([("Mstab / Mrib in x (momento My)", "[grib_x]"),
                  ("Mstab / Mrib in y (momento Mx)", "[grib_y]")])
    checks.text("Condizione di verifica: momento stabilizzante / momento ribaltante ≥ 1.",
                italic=True)
    checks.space(6)
    checks.heading("ARMATURA INFERIORE A FLESSIONE")
    checks.text("[asse_flessione]")
    checks.table(["", "Barre in direzione X", "Barre in direzione Y"],
                 [["Momento flettente sulla larghezza del plinto", "[My_max_suola]",
                   "[Mx_max_suola]"],
                  ["Armatura necessaria", "[Anec_X]", "[Anec_Y]"],
                  ["Armatura minima", "[Asminx]", "[Asminy]"],
                  ["Armatura disposta", "[A_x]", "[A_y]"]],
                 [318, 200, 200])
    checks.text("Condizione di verifica: armatura disposta ≥ armatura necessaria.", italic=True)
    checks.space(6)
    checks.heading("VERIFICA A TAGLIO (SENZA ARMATURA A TAGLIO)")
    checks.table(["", "Direzione X", "Direzione Y"],
                 [["Taglio sollecitante VEd", "[Vxed]", "[Vyed]"],
                  ["Taglio resistente VRd,c", "[Vxrd]", "[Vyrd]"]],
                 [318, 200, 200])
    checks.text("Condizione di verifica: VEd ≤ VRd,c.", italic=True)

    punching = Band("ReportTitle")
    punching.heading("VERIFICA A PUNZONAMENTO")
    punching.subheading("Perimetro dell'area caricata")
    punching.pairs([("Perimetro u0", "[u0]"), ("Area caricata A0", "[A0]"),
                    ("Pressione netta del terreno", "[P_netta]"),
                    ("Resistenza massima vRd,max", "[vRDmax]"),
                    ("Coefficiente β per Mx", "[beta_Mx_0]"), ("Coefficiente β per My", "[beta_My_0]"),
                    ("Tensione vEd,0 per Mx", "[vedx_0]"), ("Tensione vEd,0 per My", "[vedy_0]")])
    punching.text("Condizione di verifica: vEd,0 ≤ vRd,max.", italic=True)
    punching.space(6)
    punching.subheading("Perimetri di controllo (da a = 2d/50 ad a = 2d)")
    punching.table(["", "Eccentricità in X", "Eccentricità in Y"],
                   [["Rapporto massimo vEd/vRd", "[rapp_max_x]", "[rapp_max_y]"],
                    ["Distanza a del perimetro critico", "[acr_d_x]", "[acr_d_y]"],
                    ["Lunghezza del perimetro critico", "[perim_x]", "[perim_y]"],
                    ["Coefficiente β sul perimetro critico", "[beta_x_cr]", "[beta_y_cr]"]],
                   [318, 200, 200])
    punching.text("Condizione di verifica: rapporto vEd/vRd ≤ 1 su ogni perimetro di controllo.",
                  italic=True)
    punching.space(6)
    punching.subheading("Rapporto vEd/vRd in funzione di a/d")
    chart = min(420, BODY_HEIGHT - punching.height() - 4 - 74)
    punching.picture("Chart3", min(WIDTH - 60, int(chart * 1.4)), chart)
    punching.signature()
    return document(title, [[data], [checks], [punching]])


def settlements():
    title = "Cedimenti del plinto superficiale"
    data = Band("ReportTitle")
    title_block(data, "CEDIMENTI DEL PLINTO SUPERFICIALE")
    data.heading("METODO")
    data.text("Cedimento elastico dei sottostrati: s = Σ Δσ·Δh / Es, con l'incremento di tensione "
              "Δσ al letto di ogni sottostrato sotto il centro e sotto lo spigolo di un'area "
              "rettangolare uniformemente caricata dalla pressione netta al piano di posa; z è la "
              "profondità del letto del sottostrato sotto il piano di posa. Combinazione di carico "
              "quasi permanente (SLE_qp).", rows=3)
    data.space(6)

    layers_header = Band("MasterHeader")
    layers_header.heading("STRATIGRAFIA")
    layers_header.table(["Strato", "Spessore (m)", "N. sottostrati", "Es (MPa)"], [],
                        [140, 140, 140, 140], left=79)
    layers_header.y -= 6
    layers = Band("MasterData", "frUserDataset2")
    for i, key in enumerate(["livelli", "s", "n_sudd", "Es"]):
        layers.add(Memo(79 + 140 * i, 0, 140, CELL, f"[{key}]", align="Center", frame="LTRB"))
    layers.y = CELL

    sub_header = Band("MasterHeader")
    sub_header.space(10)
    sub_header.heading("SOTTOSTRATI")
    widths = [100, 100, 100, 106, 106, 106, 100]
    sub_header.table(["Profondità\nz (m)", "Spessore\nΔh (m)", "Modulo\nEs (MPa)",
                      "Δσ centro\n(kPa)", "s centro\n(mm)", "Δσ spigolo\n(kPa)",
                      "s spigolo\n(mm)"], [], widths)
    sub_header.y -= 6
    subs = Band("MasterData", "frUserDataset3")
    x = 0
    for key, w in zip(["z", "h", "Es1", "sig_c", "sc", "sig_sp", "sspig"], widths):
        subs.add(Memo(x, 0, w, CELL, f"[{key}]", align="Center", frame="LTRB"))
        x += w
    subs.y = CELL

    totals = Band("ReportSummary")
    totals.space(10)
    totals.heading("RISULTATI")
    totals.pairs([("Cedimento sotto il centro", "[stot_centro]"),
                  ("Cedimento sotto lo spigolo", "[stot_spigolo]")])
    totals.add(Memo(0, totals.y, 440, 22, "  Cedimento del plinto s = 1.1 (2 s centro + s spigolo) / 3",
                    bold=True, frame="LTB", fill=CELL_FILL))
    totals.add(Memo(440, totals.y, 278, 22, "[stot]", size=11, bold=True, align="Center",
                    frame="LTRB"))
    totals.y += 26
    totals.signature()
    return document(title, [[data, layers_header, layers, sub_header, subs, totals]])


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "templates")
    os.makedirs(folder, exist_ok=True)
    files = {name: pile_cap(subtitle, family) for name, subtitle, family in PILE_CAPS}
    files["plinto_superf.lrf"] = shallow(0)
    files["plinto_superf_P2.lrf"] = shallow(1)
    files["plinto_superf_P3.lrf"] = shallow(2)
    files["plinto_superf_P4.lrf"] = shallow(3)
    files["plinto_superf_cedim.lrf"] = settlements()
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
