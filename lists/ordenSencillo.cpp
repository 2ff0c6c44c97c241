#include "lists/ordenSencillo.h"

#include "lists/cotejoListas.h"
#include "lists/zonaContigua.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

// The characters the weights cover besides printable ASCII: those of Latin-1 that collate as one
// letter or sign with at most one accent (not æ, ß, ø, ð, þ, fractions or spacing accents, which
// the collator expands or treats apart).
constexpr char16_t Latin1Conocidos[] = u"¡ª«°·º»¿ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";

// The next character of a UTF-8 text, read as Latin-1 from position i, which it moves past it; -1
// for one outside Latin-1 or a broken sequence.
int siguienteLatin1(QByteArrayView utf8, qsizetype& i)
{
    const auto byte = uchar(utf8[i++]);
    if (byte < 0x80)
        return byte;
    if ((byte == 0xc2 || byte == 0xc3) && i < utf8.size() && (uchar(utf8[i]) & 0xc0) == 0x80)
        return ((byte & 0x1f) << 6) | (uchar(utf8[i++]) & 0x3f);
    return -1;
}

// A collation key of the collator split at its first level separator: the letters without case or
// accent, then the rest.
struct ClaveDe
{
    QByteArrayView letras;
    QByteArrayView entera;
};

} // namespace

PesosCotejo::PesosCotejo()
{
    std::vector<char16_t> caracteres;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        caracteres.push_back(c);
    for (const char16_t c : std::u16string_view(Latin1Conocidos))
        caracteres.push_back(c);

    const CotejoListas cotejo;
    ZonaContigua<char> bytes;
    std::vector<qsizetype> inicios {0};
    for (const char16_t c : caracteres) {
        cotejo.anadirClave(QStringView(&c, 1), bytes);
        inicios.push_back(bytes.numero());
    }
    std::vector<ClaveDe> claves;
    std::vector<size_t> conLetra;
    for (size_t i = 0; i < caracteres.size(); ++i) {
        const QByteArrayView entera(bytes.datos() + inicios[i], inicios[i + 1] - inicios[i]);
        const qsizetype separador = entera.indexOf('\x01');
        claves.push_back({entera.first(separador < 0 ? 0 : separador), entera});
        // A character the collator ignores (or without a collator, every one) is left out.
        if (!claves.back().letras.empty())
            conLetra.push_back(i);
    }

    // Letters in the collator's order, each weight one more than the last; accents within a letter
    // likewise from 0, the bare letter's.
    std::sort(conLetra.begin(), conLetra.end(), [&](size_t a, size_t b) {
        const int letras = claves[a].letras.compare(claves[b].letras);
        return letras != 0 ? letras < 0 : claves[a].entera.compare(claves[b].entera) < 0;
    });
    int letra = 0;
    int acento = 0;
    for (size_t i = 0; i < conLetra.size() && letra < 255; ++i) {
        const ClaveDe& clave = claves[conLetra[i]];
        if (i == 0 || claves[conLetra[i - 1]].letras != clave.letras) {
            ++letra;
            acento = 0;
        } else if (claves[conLetra[i - 1]].entera != clave.entera) {
            ++acento;
        }
        m_letra[caracteres[conLetra[i]]] = static_cast<unsigned char>(letra);
        m_acento[caracteres[conLetra[i]]] = static_cast<unsigned char>(acento);
    }
}

const PesosCotejo& PesosCotejo::deListas()
{
    static const PesosCotejo pesos;
    return pesos;
}

qsizetype PesosCotejo::escribirLetras(QByteArrayView utf8, unsigned char* destino) const
{
    unsigned char* letra = destino;
    for (qsizetype i = 0; i < utf8.size();) {
        const int c = siguienteLatin1(utf8, i);
        if (c < 0 || m_letra[size_t(c)] == 0)
            return -1;
        *letra++ = m_letra[size_t(c)];
    }
    return letra - destino;
}

int PesosCotejo::compararAcentos(QByteArrayView a, QByteArrayView b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const int acentoA = m_acento[size_t(siguienteLatin1(a, i))];
        const int acentoB = m_acento[size_t(siguienteLatin1(b, j))];
        if (acentoA != acentoB)
            return acentoA - acentoB;
    }
    return 0;
}

namespace {

// The letters of every text in one buffer, sorted eight at a time: the texts are grouped by their
// first eight letters, each group of more than one by the next eight, and so on. Lists repeat long
// beginnings ("Vivienda unifamiliar de …"), which a comparison sort would read again at every
// comparison.
class OrdenPorLetras
{
public:
    OrdenPorLetras(const PesosCotejo& pesos, const std::vector<QByteArrayView>& textos)
    {
        // A letter takes at most one byte of its text: each text's letters are written where its
        // bytes would lie, and whatever room a character of two bytes leaves is skipped.
        m_tramos.resize(textos.size());
        size_t bytes = 0;
        for (size_t i = 0; i < textos.size(); ++i) {
            m_tramos[i].inicio = bytes;
            bytes += size_t(textos[i].size());
        }
        // Eight bytes can always be read from a key's start, however short it is.
        unsigned char* letras = m_letras.anadirSinValor(qsizetype(bytes) + 8);
        std::fill(letras + bytes, letras + bytes + 8, 0);
        for (size_t i = 0; i < textos.size(); ++i) {
            const qsizetype longitud = pesos.escribirLetras(textos[i], letras + m_tramos[i].inicio);
            if (longitud < 0) {
                m_conocidos = false;
                return;
            }
            m_tramos[i].longitud = size_t(longitud);
        }
        m_pares.resize(textos.size());
        for (size_t i = 0; i < textos.size(); ++i)
            m_pares[i].texto = int(i);
        ordenar(m_pares.data(), m_pares.data() + m_pares.size(), 0);
    }

    // Whether every text had weights for all its characters: if not, nothing is sorted.
    bool conocidos() const { return m_conocidos; }
    size_t numero() const { return m_pares.size(); }
    // The text at a place of the order.
    int texto(size_t lugar) const { return m_pares[lugar].texto; }
    bool mismasLetras(int a, int b) const
    {
        const Tramo& tramoA = m_tramos[size_t(a)];
        const Tramo& tramoB = m_tramos[size_t(b)];
        return tramoA.longitud == tramoB.longitud
            && std::memcmp(&m_letras[qsizetype(tramoA.inicio)], &m_letras[qsizetype(tramoB.inicio)], tramoA.longitud)
            == 0;
    }

private:
    struct Par
    {
        quint64 ocho = 0;
        int texto = 0;
    };

    // Letters desde to desde + 7 of a text as one number, the first the most significant; 0 past its
    // end, which no letter weighs.
    quint64 ocho(int texto, size_t desde) const
    {
        const auto [inicio, longitud] = m_tramos[size_t(texto)];
        if (desde >= longitud)
            return 0;
        quint64 palabra = 0;
        std::memcpy(&palabra, &m_letras[qsizetype(inicio + desde)], 8);
        palabra = qFromBigEndian(palabra);
        const size_t quedan = longitud - desde;
        return quedan >= 8 ? palabra : palabra & ~(~quint64(0) >> (8 * quedan));
    }

    void ordenar(Par* desde, Par* hasta, size_t letra)
    {
        for (;;) {
            for (Par* par = desde; par != hasta; ++par)
                par->ocho = ocho(par->texto, letra);
            const bool todosIguales
                = std::all_of(desde + 1, hasta, [&](const Par& par) { return par.ocho == desde->ocho; });
            if (!todosIguales)
                break;
            // The texts of the group have the same letters when they end within these eight.
            if ((desde->ocho & 0xff) == 0)
                return;
            letra += 8;
        }
        std::sort(desde, hasta, [](const Par& a, const Par& b) { return a.ocho < b.ocho; });
        for (Par* grupo = desde; grupo != hasta;) {
            Par* fin = grupo + 1;
            while (fin != hasta && fin->ocho == grupo->ocho)
                ++fin;
            if (fin - grupo > 1 && (grupo->ocho & 0xff) != 0)
                ordenar(grupo, fin, letra + 8);
            grupo = fin;
        }
    }

    bool m_conocidos = true;
    // Where a text's letters lie in m_letras.
    struct Tramo
    {
        size_t inicio = 0;
        size_t longitud = 0;
    };
    ZonaContigua<unsigned char> m_letras;
    std::vector<Tramo> m_tramos;
    std::vector<Par> m_pares;
};

} // namespace

std::optional<std::vector<int>> rangosSencillos(const std::vector<QByteArrayView>& textos, int& numero)
{
    const PesosCotejo& pesos = PesosCotejo::deListas();
    const OrdenPorLetras orden(pesos, textos);
    if (!orden.conocidos())
        return std::nullopt;

    // Texts of the same letters are told apart by their accents.
    std::vector<int> rangos(textos.size());
    std::vector<int> iguales;
    int rango = -1;
    for (size_t lugar = 0; lugar < orden.numero();) {
        iguales.assign(1, orden.texto(lugar));
        for (++lugar; lugar < orden.numero() && orden.mismasLetras(iguales.front(), orden.texto(lugar)); ++lugar)
            iguales.push_back(orden.texto(lugar));
        const auto acentos = [&](int a, int b) {
            return pesos.compararAcentos(textos[size_t(a)], textos[size_t(b)]);
        };
        std::sort(iguales.begin(), iguales.end(), [&](int a, int b) { return acentos(a, b) < 0; });
        for (size_t i = 0; i < iguales.size(); ++i) {
            if (i == 0 || acentos(iguales[i - 1], iguales[i]) != 0)
                ++rango;
            rangos[size_t(iguales[i])] = rango;
        }
    }
    numero = rango + 1;
    return rangos;
}
