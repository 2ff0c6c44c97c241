#!/usr/bin/env python3
"""Draws the program's own pictures (splash, main-window background, program icon and the
tool-bar pictures) and writes them as PNG files into the folder "imagenes" beside this script.

Only the standard library is used, so the pictures can be redrawn on any machine with
python3: run the script and review the changed PNG files before committing them. The output
is deterministic: running it twice writes identical files.
"""

import math
import os
import struct
import zlib

CARPETA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "imagenes")


# --------------------------------------------------------------------------------------------
# A small RGBA canvas with the few drawing operations the pictures need.
# --------------------------------------------------------------------------------------------

class Lienzo:
    def __init__(self, ancho, alto, color=(0, 0, 0, 0)):
        self.ancho = ancho
        self.alto = alto
        r, g, b, a = color if len(color) == 4 else (*color, 255)
        self.px = bytearray(bytes((r, g, b, a)) * (ancho * alto))

    def mezclar(self, x, y, color, alfa=1.0):
        """Blends color over the pixel (x, y) with the given coverage (0..1)."""
        if x < 0 or y < 0 or x >= self.ancho or y >= self.alto or alfa <= 0:
            return
        alfa = min(alfa, 1.0) * (color[3] / 255.0 if len(color) == 4 else 1.0)
        i = (y * self.ancho + x) * 4
        da = self.px[i + 3] / 255.0
        oa = alfa + da * (1 - alfa)
        if oa <= 0:
            return
        for c in range(3):
            mezcla = (color[c] * alfa + self.px[i + c] * da * (1 - alfa)) / oa
            self.px[i + c] = max(0, min(255, int(round(mezcla))))
        self.px[i + 3] = max(0, min(255, int(round(oa * 255))))

    def rectangulo(self, x0, y0, x1, y1, color, alfa=1.0):
        """Fills the pixels x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.alto, y1)):
            for x in range(max(0, x0), min(self.ancho, x1)):
                self.mezclar(x, y, color, alfa)

    def marco(self, x0, y0, x1, y1, color, grosor=1, alfa=1.0):
        self.rectangulo(x0, y0, x1, y0 + grosor, color, alfa)
        self.rectangulo(x0, y1 - grosor, x1, y1, color, alfa)
        self.rectangulo(x0, y0 + grosor, x0 + grosor, y1 - grosor, color, alfa)
        self.rectangulo(x1 - grosor, y0 + grosor, x1, y1 - grosor, color, alfa)

    def degradado_vertical(self, arriba, abajo):
        for y in range(self.alto):
            t = y / max(1, self.alto - 1)
            color = tuple(int(round(arriba[c] + (abajo[c] - arriba[c]) * t)) for c in range(3))
            fila = bytes((*color, 255)) * self.ancho
            self.px[y * self.ancho * 4:(y + 1) * self.ancho * 4] = fila

    def linea(self, x0, y0, x1, y1, color, alfa=1.0):
        """Anti-aliased one-pixel line between pixel centres (Wu's algorithm)."""
        empinada = abs(y1 - y0) > abs(x1 - x0)
        if empinada:
            x0, y0, x1, y1 = y0, x0, y1, x1
        if x0 > x1:
            x0, x1, y0, y1 = x1, x0, y1, y0
        dx = x1 - x0
        pendiente = (y1 - y0) / dx if dx else 0.0
        for x in range(int(round(x0)), int(round(x1)) + 1):
            y = y0 + pendiente * (x - x0)
            base = math.floor(y)
            fraccion = y - base
            for yy, cobertura in ((base, 1 - fraccion), (base + 1, fraccion)):
                if empinada:
                    self.mezclar(yy, x, color, cobertura * alfa)
                else:
                    self.mezclar(x, yy, color, cobertura * alfa)

    def poligono(self, puntos, color, alfa=1.0, muestras=4):
        """Fills a polygon (pixel coordinates, corners at pixel edges) with 4x4 coverage sampling."""
        xs = [p[0] for p in puntos]
        ys = [p[1] for p in puntos]
        n = len(puntos)
        for py in range(max(0, int(min(ys))), min(self.alto, int(math.ceil(max(ys))))):
            cobertura = {}
            for s in range(muestras):
                sy = py + (s + 0.5) / muestras
                cortes = []
                for i in range(n):
                    ax, ay = puntos[i]
                    bx, by = puntos[(i + 1) % n]
                    if (ay <= sy < by) or (by <= sy < ay):
                        cortes.append(ax + (sy - ay) * (bx - ax) / (by - ay))
                cortes.sort()
                for a, b in zip(cortes[0::2], cortes[1::2]):
                    for px in range(max(0, int(math.floor(a))), min(self.ancho, int(math.ceil(b)))):
                        tramo = min(b, px + 1) - max(a, px)
                        if tramo > 0:
                            cobertura[px] = cobertura.get(px, 0.0) + tramo / muestras
            for px, c in cobertura.items():
                self.mezclar(px, py, color, min(1.0, c) * alfa)

    def circulo(self, cx, cy, radio, color, alfa=1.0, grosor=None):
        """Anti-aliased disc, or ring of the given thickness."""
        for y in range(max(0, int(cy - radio - 2)), min(self.alto, int(cy + radio + 2))):
            for x in range(max(0, int(cx - radio - 2)), min(self.ancho, int(cx + radio + 2))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                dentro = max(0.0, min(1.0, radio - d + 0.5))
                if grosor is not None:
                    dentro = min(dentro, max(0.0, min(1.0, d - (radio - grosor) + 0.5)))
                self.mezclar(x, y, color, dentro * alfa)

    def texto(self, x, y, cadena, escala, color, alfa=1.0, espacio=1):
        """Writes text in the 5 x 7 block font, each font pixel a square of escala pixels."""
        for letra in cadena:
            glifo = FUENTE.get(letra, FUENTE[" "])
            for fila, bits in enumerate(glifo):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.rectangulo(x + col * escala, y + fila * escala,
                                        x + (col + 1) * escala, y + (fila + 1) * escala, color, alfa)
            x += (5 + espacio) * escala

    @staticmethod
    def ancho_texto(cadena, escala, espacio=1):
        return len(cadena) * (5 + espacio) * escala - espacio * escala

    def guardar(self, nombre, alfa=True):
        ruta = os.path.join(CARPETA, nombre)
        os.makedirs(os.path.dirname(ruta), exist_ok=True)
        filas = bytearray()
        for y in range(self.alto):
            filas.append(0)
            fila = self.px[y * self.ancho * 4:(y + 1) * self.ancho * 4]
            if alfa:
                filas += fila
            else:
                del fila[3::4]
                filas += fila
        tipo = 6 if alfa else 2

        def bloque(etiqueta, datos):
            return (struct.pack(">I", len(datos)) + etiqueta + datos
                    + struct.pack(">I", zlib.crc32(etiqueta + datos) & 0xFFFFFFFF))

        cabecera = struct.pack(">IIBBBBB", self.ancho, self.alto, 8, tipo, 0, 0, 0)
        datos = (b"\x89PNG\r\n\x1a\n" + bloque(b"IHDR", cabecera)
                 + bloque(b"IDAT", zlib.compress(bytes(filas), 9)) + bloque(b"IEND", b""))
        with open(ruta, "wb") as fichero:
            fichero.write(datos)


FUENTE = {
    " ": ["     "] * 7,
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "/": ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
}


# --------------------------------------------------------------------------------------------
# Architectural motifs shared by the splash and the background.
# --------------------------------------------------------------------------------------------

def rejilla(lienzo, paso, color, alfa, desvanecer=None):
    """A drafting grid; desvanecer(x, y) -> 0..1 scales the strength by position."""
    for x in range(0, lienzo.ancho, paso):
        for y in range(lienzo.alto):
            f = desvanecer(x, y) if desvanecer else 1.0
            lienzo.mezclar(x, y, color, alfa * f)
    for y in range(0, lienzo.alto, paso):
        for x in range(lienzo.ancho):
            if x % paso == 0:
                continue
            f = desvanecer(x, y) if desvanecer else 1.0
            lienzo.mezclar(x, y, color, alfa * f)


def cota(lienzo, x0, x1, y, color, alfa=1.0):
    """A horizontal dimension line with the 45-degree ticks of architectural drawings."""
    lienzo.rectangulo(x0 - 4, y, x1 + 5, y + 1, color, alfa)
    for x in (x0, x1):
        lienzo.rectangulo(x, y - 6, x + 1, y + 7, color, alfa)
        lienzo.linea(x - 3, y + 3, x + 3, y - 3, color, alfa)


def alzado(lienzo, x, suelo, escala, color, alfa=1.0):
    """Elevation of a small group of buildings drawn in outline, standing on the ground line.

    Returns the horizontal extent (left, right) of the drawing."""
    e = escala

    def caja(x0, y0, x1, y1):
        lienzo.marco(int(x + x0 * e), int(suelo - y1 * e), int(x + x1 * e) + 1, int(suelo - y0 * e) + 1,
                     color, 1, alfa)

    def ventanas(x0, x1, y0, y1, columnas, filas, ancho, alto):
        paso_x = (x1 - x0) / columnas
        paso_y = (y1 - y0) / filas
        for c in range(columnas):
            for f in range(filas):
                vx = x0 + c * paso_x + (paso_x - ancho) / 2
                vy = y0 + f * paso_y + (paso_y - alto) / 2
                caja(vx, vy, vx + ancho, vy + alto)

    # A low house with a pitched roof on the left.
    caja(0, 0, 40, 26)
    lienzo.linea(x - 3 * e, suelo - 26 * e, x + 20 * e, suelo - 42 * e, color, alfa)
    lienzo.linea(x + 20 * e, suelo - 42 * e, x + 43 * e, suelo - 26 * e, color, alfa)
    lienzo.linea(x - 3 * e, suelo - 26 * e, x + 43 * e, suelo - 26 * e, color, alfa)
    caja(16, 0, 24, 14)
    ventanas(3, 14, 8, 22, 1, 1, 8, 8)
    ventanas(26, 37, 8, 22, 1, 1, 8, 8)
    # A block of flats with a regular facade.
    caja(48, 0, 104, 78)
    caja(46, 78, 106, 81)
    ventanas(50, 102, 14, 76, 4, 5, 8, 7)
    caja(70, 0, 82, 10)
    # A slender tower with a stepped top.
    caja(112, 0, 140, 118)
    caja(116, 118, 136, 126)
    caja(122, 126, 130, 140)
    lienzo.linea(x + 126 * e, suelo - 140 * e, x + 126 * e, suelo - 152 * e, color, alfa)
    for f in range(10):
        caja(116, 10 + f * 10.5, 136, 16 + f * 10.5)
    # A pavilion with a curved roof on the right.
    caja(148, 0, 196, 30)
    pasos = 48
    for i in range(pasos):
        a0 = math.pi * i / pasos
        a1 = math.pi * (i + 1) / pasos
        lienzo.linea(x + (172 - 24 * math.cos(a0)) * e, suelo - (30 + 12 * math.sin(a0)) * e,
                     x + (172 - 24 * math.cos(a1)) * e, suelo - (30 + 12 * math.sin(a1)) * e, color, alfa)
    ventanas(150, 194, 6, 24, 6, 1, 4, 14)
    # Ground line.
    lienzo.rectangulo(int(x - 14 * e), int(suelo), int(x + 206 * e), int(suelo) + 1, color, alfa)
    return int(x), int(x + 196 * e)


def rosa_norte(lienzo, cx, cy, radio, color, alfa=1.0):
    lienzo.circulo(cx, cy, radio, color, alfa, grosor=1.2)
    lienzo.poligono([(cx, cy - radio + 3), (cx + radio * 0.28, cy), (cx, cy + radio * 0.2),
                     (cx - radio * 0.28, cy)], color, alfa)
    lienzo.texto(int(cx - 5), int(cy - radio - 18), "N", 2, color, alfa)


# --------------------------------------------------------------------------------------------
# The pictures.
# --------------------------------------------------------------------------------------------

def dibujar_inicio():
    """Splash: a drafting sheet in blueprint blue with the program's name in its title block."""
    ancho, alto = 601, 421
    lienzo = Lienzo(ancho, alto)
    lienzo.degradado_vertical((22, 62, 104), (12, 36, 66))
    blanco = (236, 244, 252)
    rejilla(lienzo, 10, blanco, 0.05)
    rejilla(lienzo, 50, blanco, 0.08)
    # The sheet's border, as on a drawing.
    lienzo.marco(10, 10, ancho - 10, alto - 10, blanco, 2, 0.85)
    lienzo.marco(15, 15, ancho - 15, alto - 15, blanco, 1, 0.45)

    izquierda, derecha = alzado(lienzo, 44, 300, 1.55, blanco, 0.9)
    cota(lienzo, izquierda, derecha, 326, blanco, 0.7)
    rosa_norte(lienzo, 545, 80, 22, blanco, 0.85)

    # Title block, lower right, above the area the progress bar may use.
    x0, y0, x1, y1 = 384, 236, ancho - 30, 336
    lienzo.rectangulo(x0, y0, x1, y1, (8, 26, 50), 0.55)
    lienzo.marco(x0, y0, x1, y1, blanco, 1, 0.8)
    lienzo.rectangulo(x0, y0 + 60, x1, y0 + 61, blanco, 0.6)
    lienzo.rectangulo(x0 + 110, y0 + 61, x0 + 111, y1, blanco, 0.6)
    nombre = "PLANORA"
    escala = 4
    lienzo.texto(x0 + (x1 - x0 - Lienzo.ancho_texto(nombre, escala)) // 2, y0 + 16, nombre, escala, blanco)
    lienzo.texto(x0 + 19, y0 + 74, "BRENIX", 2, (170, 200, 232))
    lienzo.texto(x0 + 125, y0 + 74, "2008", 2, (170, 200, 232))
    lienzo.guardar("inicio.png", alfa=False)


def dibujar_fondo():
    """Main-window background: a faint drafting motif on the client area's own colour, fading
    out towards the edges so that the picture blends into the plain colour around it."""
    ancho, alto = 801, 601
    base = (77, 82, 83)
    lienzo = Lienzo(ancho, alto, base)
    cx, cy = ancho / 2, alto / 2

    def desvanecer(x, y):
        d = math.hypot((x - cx) / (ancho / 2), (y - cy) / (alto / 2))
        return max(0.0, min(1.0, (1.0 - d) * 1.6))

    claro = (150, 158, 160)
    rejilla(lienzo, 20, claro, 0.10, desvanecer)
    rejilla(lienzo, 100, claro, 0.10, desvanecer)
    izquierda, derecha = alzado(lienzo, 148, 420, 2.5, claro, 0.42)
    cota(lienzo, izquierda, derecha, 456, claro, 0.32)
    rosa_norte(lienzo, 700, 110, 26, claro, 0.3)
    nombre = "PLANORA"
    lienzo.texto(int(cx - Lienzo.ancho_texto(nombre, 4) / 2), 500, nombre, 4, claro, 0.22)
    lienzo.guardar("fondo.png", alfa=False)


def dibujar_icono():
    """Program icon: a white building outline on a rounded blueprint-blue tile."""
    tam = 64
    lienzo = Lienzo(tam, tam)
    azul_arriba, azul_abajo = (44, 110, 178), (18, 58, 108)
    radio = 12
    for y in range(tam):
        t = y / (tam - 1)
        color = tuple(int(round(azul_arriba[c] + (azul_abajo[c] - azul_arriba[c]) * t)) for c in range(3))
        for x in range(tam):
            # Coverage of the rounded square at this pixel.
            dx = max(radio - (x + 0.5), (x + 0.5) - (tam - radio), 0)
            dy = max(radio - (y + 0.5), (y + 0.5) - (tam - radio), 0)
            d = math.hypot(dx, dy)
            lienzo.mezclar(x, y, (*color, 255), max(0.0, min(1.0, radio - d + 0.5)))
    blanco = (246, 250, 255)
    # Grid lines of the sheet.
    for p in range(8, tam, 8):
        lienzo.rectangulo(p, 3, p + 1, tam - 3, blanco, 0.08)
        lienzo.rectangulo(3, p, tam - 3, p + 1, blanco, 0.08)
    # Tower and house.
    lienzo.rectangulo(34, 14, 50, 52, blanco)
    for f in range(4):
        for c in range(2):
            lienzo.rectangulo(37 + c * 7, 18 + f * 8, 41 + c * 7, 23 + f * 8, azul_abajo)
    lienzo.poligono([(10, 34), (23, 22), (36, 34)], blanco)
    lienzo.rectangulo(13, 34, 34, 52, blanco)
    lienzo.rectangulo(20, 40, 27, 52, azul_abajo)
    lienzo.rectangulo(8, 52, 56, 54, blanco)
    lienzo.guardar("planora.png")


# Tool-bar pictures, 16 x 16, drawn pixel by pixel. Letters name the palette below; "." is
# transparent. Order: projects, architects, technical architects, contractors, clients, help, exit.
PALETA = {
    "k": (38, 42, 48),
    "w": (255, 255, 255),
    "p": (214, 228, 242),
    "b": (40, 104, 184),
    "c": (120, 170, 226),
    "s": (150, 156, 166),
    "m": (206, 210, 216),
    "g": (218, 168, 40),
    "r": (196, 44, 44),
    "y": (250, 204, 40),
    "o": (222, 150, 20),
    "f": (240, 200, 160),
    "d": (150, 96, 52),
    "e": (112, 68, 34),
    "v": (46, 160, 70),
    "h": (24, 112, 48),
}

ICONOS = [
    # 1 projects: a plan sheet with a house drawn on it.
    [
        "................",
        "..kkkkkkkkkk....",
        "..kppppppppkk...",
        "..kppppppppkpk..",
        "..kppppppppkkkk.",
        "..kppppbppppppk.",
        "..kpppbcbpppppk.",
        "..kppbcccbppppk.",
        "..kpbcccccbpppk.",
        "..kppbcccbppppk.",
        "..kppbcbcbppppk.",
        "..kppbcbcbppppk.",
        "..kppbbbbbppppk.",
        "..kppppppppppkk.",
        "..kkkkkkkkkkkk..",
        "................",
    ],
    # 2 architects: a drafting compass tracing an arc.
    [
        ".......kk.......",
        ".......kk.......",
        "......kggk......",
        "......kggk......",
        ".....ksk.ksk....",
        ".....ksk.ksk....",
        "....ksk...ksk...",
        "....ksk...ksk...",
        "...ksk.....ksk..",
        "...ksk.....ksk..",
        "..ksk.......krk.",
        "..ksk.......krk.",
        ".kk..........k..",
        ".k...........b..",
        "..bb.......bb...",
        "....bbbbbbb.....",
    ],
    # 3 technical architects: a set square with a ruler edge.
    [
        "k...............",
        "kk..............",
        "kck.............",
        "kcck............",
        "kccck...........",
        "kcccck..........",
        "kcckcck.........",
        "kcckkcck........",
        "kcck.kcck.......",
        "kcck..kcck......",
        "kcck...kcck.....",
        "kcckkkkkkcck....",
        "kccccccccccck...",
        "kkkkkkkkkkkkkk..",
        "kymymymymymyk...",
        "kkkkkkkkkkkkk...",
    ],
    # 4 contractors: a hard hat.
    [
        "................",
        "................",
        "................",
        "......kkkk......",
        "....kkyooykk....",
        "...kyyyooyyyk...",
        "..kyyyyooyyyyk..",
        "..kyyyyooyyyyk..",
        ".kyyyyyooyyyyyk.",
        ".kyyyyyooyyyyyk.",
        ".kyyyyyyyyyyyyk.",
        "kkkkkkkkkkkkkkkk",
        "kooooooooooooook",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ],
    # 5 clients: a person in a suit.
    [
        "......kkkk......",
        ".....kffffk.....",
        "....kffffffk....",
        "....kffffffk....",
        "....kffffffk....",
        ".....kffffk.....",
        "......kffk......",
        "....kkkwwkkk....",
        "...kbbbwwbbbk...",
        "..kbbbbwrbbbbk..",
        "..kbbbbrrbbbbk..",
        ".kbbbbbrrbbbbbk.",
        ".kbbbbbbrbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    # 6 help: a question mark in a disc.
    [
        ".....kkkkkk.....",
        "...kkbbbbbbkk...",
        "..kbbbwwwwbbbk..",
        ".kbbbwwbbwwbbbk.",
        ".kbbbwwbbwwbbbk.",
        "kbbbbbbbbwwbbbbk",
        "kbbbbbbbwwbbbbbk",
        "kbbbbbbwwbbbbbbk",
        "kbbbbbbwwbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbwwbbbbbk.",
        "..kbbbbbbbbbbk..",
        "...kkbbbbbbkk...",
        ".....kkkkkk.....",
        "................",
    ],
    # 7 exit: an arrow leaving through a door frame.
    [
        "kkkkkkkkk.......",
        "kdddddddk.......",
        "kdkkkkkdk.......",
        "kdkeeekdk.......",
        "kdkeeekdk.k.....",
        "kdkeeekdk.kk....",
        "kdkeeekdk.kvk...",
        "kdkkkkkkkkkvvk..",
        "kdkvvvvvvvvvvvk.",
        "kdkkkkkkkkkvvk..",
        "kdkeeekdk.kvk...",
        "kdkeeekdk.kk....",
        "kdkeeekdk.k.....",
        "kdkkkkkdk.......",
        "kdddddddk.......",
        "kkkkkkkkk.......",
    ],
]


def dibujar_iconos():
    for numero, filas in enumerate(ICONOS, start=1):
        assert len(filas) == 16 and all(len(f) == 16 for f in filas), numero
        color = Lienzo(16, 16)
        gris = Lienzo(16, 16)
        for y, fila in enumerate(filas):
            for x, letra in enumerate(fila):
                if letra == ".":
                    continue
                r, g, b = PALETA[letra]
                color.mezclar(x, y, (r, g, b, 255))
                luz = 0.30 * r + 0.59 * g + 0.11 * b
                # Greys a little flattened, so that the colour picture stands out under the pointer.
                valor = int(round(70 + luz * 0.62))
                gris.mezclar(x, y, (valor, valor, valor, 255))
        color.guardar(os.path.join("color", f"{numero}.png"))
        gris.guardar(os.path.join("gris", f"{numero}.png"))


def dibujar_impresora(tam):
    """The print button's picture: a printer with a sheet coming out, at tam x tam (16 or 32).

    Shapes are laid out on a 16-pixel grid and scaled; outlines stay one pixel wide, so the larger
    picture is finer rather than coarser."""
    f = tam // 16
    lienzo = Lienzo(tam, tam)
    negro, blanco = PALETA["k"], PALETA["w"]

    def caja(x0, y0, x1, y1, relleno):
        lienzo.rectangulo(x0 * f, y0 * f, x1 * f, y1 * f, relleno)
        lienzo.marco(x0 * f, y0 * f, x1 * f, y1 * f, negro)

    caja(4, 1, 12, 7, blanco)                      # the sheet going in
    caja(1, 6, 15, 13, PALETA["m"])                # the body
    lienzo.rectangulo(1 * f + 1, 11 * f, 15 * f - 1, 13 * f - 1, PALETA["s"])
    lienzo.rectangulo(11 * f, 8 * f, 13 * f, 9 * f, PALETA["v"])   # the light
    lienzo.rectangulo(3 * f, 10 * f, 13 * f, 10 * f + f, negro)    # the slot
    caja(4, 10, 12, 16, blanco)                    # the printed sheet
    for y in (12, 14) if f == 1 else (12, 13, 14):
        lienzo.rectangulo(5 * f + f, y * f, 11 * f - (2 if y == 14 else 0) * f, y * f + max(1, f // 2), PALETA["b"])
    return lienzo


def dibujar_imprimir():
    for tam in (16, 32):
        dibujar_impresora(tam).guardar(f"imprimir_{tam}.png")


# The pictures of the buttons inside the windows, 16 x 16: they act on one field or one list, and
# the icon guide shows each beside what its buttons do.

def hoja(lienzo, x0, y0, x1, y1, papel=None):
    """A sheet with its top right corner folded, from (x0, y0) to (x1, y1) in pixels."""
    papel = papel or PALETA["w"]
    doblez = 4
    lienzo.rectangulo(x0, y0, x1, y1, papel)
    lienzo.marco(x0, y0, x1, y1, PALETA["k"])
    # The fold: cut the corner, then draw its flap.
    for i in range(doblez):
        lienzo.rectangulo(x1 - doblez + i, y0, x1, y0 + i + 1, (0, 0, 0, 0))
        for x in range(x1 - doblez + i, x1):
            j = (y0 + i) * lienzo.ancho + x
            lienzo.px[j * 4:j * 4 + 4] = b"\0\0\0\0"
    lienzo.rectangulo(x1 - doblez, y0 + 1, x1 - doblez + 1, y0 + doblez, PALETA["k"])
    lienzo.rectangulo(x1 - doblez, y0 + doblez, x1, y0 + doblez + 1, PALETA["k"])
    for i in range(1, doblez):
        lienzo.rectangulo(x1 - doblez + i, y0 + i, x1 - doblez + i + 1, y0 + i + 1, PALETA["k"])
        lienzo.rectangulo(x1 - doblez + 1, y0 + i, x1 - doblez + i, y0 + i + 1, PALETA["m"])


def dibujar_buscar():
    """Pick and search: a sheet with a magnifying glass over it."""
    lienzo = Lienzo(16, 16)
    hoja(lienzo, 0, 0, 11, 14)
    for y, fin in ((4, 6), (6, 8), (8, 5), (10, 5)):
        lienzo.rectangulo(2, y, fin, y + 1, PALETA["s"])
    lienzo.circulo(8.5, 7.5, 4.2, PALETA["p"])
    lienzo.circulo(8.5, 7.5, 4.2, PALETA["c"], 0.5)
    lienzo.circulo(8.5, 7.5, 4.2, PALETA["k"], grosor=1.4)
    lienzo.poligono([(10.6, 11.4), (12.4, 9.6), (16, 13.2), (14.2, 15)], PALETA["e"])
    return lienzo


def dibujar_borrar():
    """Clear a field: an eraser rubbing out a line."""
    lienzo = Lienzo(16, 16)
    lienzo.rectangulo(1, 14, 15, 15, PALETA["s"])
    # The eraser lies at 45 degrees: its sleeve above, its rubber below.
    lienzo.poligono([(1, 9), (7, 3), (11, 7), (5, 13)], (236, 120, 140))
    lienzo.poligono([(7, 3), (10, 0), (14, 4), (11, 7)], PALETA["b"])
    for a, b in (((1, 9), (7, 3)), ((7, 3), (10, 0)), ((10, 0), (14, 4)), ((14, 4), (5, 13)), ((5, 13), (1, 9)),
                 ((7, 3), (11, 7))):
        lienzo.linea(a[0], a[1], b[0], b[1], PALETA["k"])
    return lienzo


def dibujar_validar():
    """Check a NIF or CIF: an identity card with a green tick."""
    lienzo = Lienzo(16, 16)
    lienzo.rectangulo(0, 2, 16, 13, (250, 245, 225))
    lienzo.marco(0, 2, 16, 13, (70, 70, 120))
    lienzo.rectangulo(2, 4, 6, 9, PALETA["c"])
    lienzo.rectangulo(8, 5, 14, 6, PALETA["s"])
    lienzo.rectangulo(8, 8, 11, 9, PALETA["s"])
    for grueso in (0, 1):
        lienzo.linea(7, 11 + grueso, 10, 14 + grueso, PALETA["h"])
        lienzo.linea(10, 14 + grueso, 15, 8 + grueso, PALETA["h"])
    return lienzo


def dibujar_listado():
    """Show a listing: a sheet of rows of text."""
    lienzo = Lienzo(16, 16)
    hoja(lienzo, 2, 0, 14, 16)
    lienzo.rectangulo(4, 3, 9, 4, PALETA["k"])
    for y in (6, 8, 10, 12):
        lienzo.rectangulo(4, y, 12, y + 1, PALETA["b"])
    return lienzo


def dibujar_excel():
    """Export to a spreadsheet: a sheet of cells under a green heading."""
    lienzo = Lienzo(16, 16)
    lienzo.rectangulo(1, 1, 15, 15, PALETA["w"])
    lienzo.rectangulo(1, 1, 15, 5, PALETA["v"])
    for x in (5, 10):
        lienzo.rectangulo(x, 5, x + 1, 15, PALETA["h"], 0.6)
    for y in (8, 11):
        lienzo.rectangulo(1, y, 15, y + 1, PALETA["h"], 0.6)
    lienzo.marco(1, 1, 15, 15, PALETA["h"])
    return lienzo


def dibujar_pdf():
    """Export to PDF: a sheet with a red band across it."""
    lienzo = Lienzo(16, 16)
    hoja(lienzo, 3, 0, 15, 16)
    lienzo.rectangulo(0, 7, 12, 13, PALETA["r"])
    lienzo.rectangulo(2, 9, 10, 10, PALETA["w"])
    lienzo.rectangulo(2, 11, 7, 12, PALETA["w"])
    return lienzo


def dibujar_impreso_en_blanco():
    """A blank impreso: a form with its empty boxes."""
    lienzo = Lienzo(16, 16)
    hoja(lienzo, 2, 0, 14, 16, (255, 252, 232))
    lienzo.rectangulo(4, 3, 8, 4, PALETA["o"])
    for y0, y1 in ((6, 9), (10, 14)):
        lienzo.marco(4, y0, 12, y1, PALETA["o"])
    return lienzo


def dibujar_reparto():
    """Split the participation: a disc cut in three shares."""
    lienzo = Lienzo(16, 16)
    centro, radio = (8, 8), 7.5
    colores = ((220, 80, 60), PALETA["b"], PALETA["y"])
    for i, color in enumerate(colores):
        puntos = [centro]
        for paso in range(25):
            angulo = math.radians(-90 + i * 120 + paso * 5)
            puntos.append((centro[0] + radio * math.cos(angulo), centro[1] + radio * math.sin(angulo)))
        lienzo.poligono(puntos, color)
    return lienzo


BOTONES = {
    "buscar": dibujar_buscar,
    "borrar": dibujar_borrar,
    "validar": dibujar_validar,
    "listado": dibujar_listado,
    "excel": dibujar_excel,
    "pdf": dibujar_pdf,
    "impreso_en_blanco": dibujar_impreso_en_blanco,
    "reparto": dibujar_reparto,
}


def dibujar_botones():
    for nombre, dibujar in BOTONES.items():
        dibujar().guardar(os.path.join("botones", f"{nombre}.png"))


def main():
    dibujar_inicio()
    dibujar_fondo()
    dibujar_icono()
    dibujar_iconos()
    dibujar_imprimir()
    dibujar_botones()


if __name__ == "__main__":
    main()
