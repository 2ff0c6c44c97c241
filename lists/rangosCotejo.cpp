#include "lists/rangosCotejo.h"

#include "lists/filasLista.h"
#include "lists/ordenSencillo.h"
#include "lists/zonaContigua.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>

namespace {

bool esAscii(QByteArrayView texto)
{
    // Eight bytes at a time: plain ASCII has no byte with its top bit set.
    const char* p = texto.data();
    const char* fin = p + texto.size();
    quint64 bits = 0;
    for (; fin - p >= 8; p += 8) {
        quint64 ocho;
        std::memcpy(&ocho, p, 8);
        bits |= ocho;
    }
    for (; p < fin; ++p)
        bits |= uchar(*p);
    return (bits & 0x8080808080808080ULL) == 0;
}

size_t huellaDe(QByteArrayView texto)
{
    return std::hash<std::string_view>()(std::string_view(texto.data(), size_t(texto.size())));
}

} // namespace

namespace {

// The collation keys of texts, back to back in the order they are added.
class Claves
{
public:
    void agregar(QByteArrayView texto)
    {
        // Plain ASCII widens byte by byte; anything else is read as QString reads it.
        if (esAscii(texto)) {
            m_utf16.assign(texto.begin(), texto.end());
            m_cotejo.anadirClave(m_utf16, m_claves);
        } else {
            m_cotejo.anadirClave(QString::fromUtf8(texto), m_claves);
        }
        m_inicios.push_back(m_claves.numero());
    }

    size_t numero() const { return m_inicios.size() - 1; }
    QByteArrayView clave(size_t i) const
    {
        return QByteArrayView(m_claves.datos() + m_inicios[i], m_inicios[i + 1] - m_inicios[i]);
    }

private:
    CotejoListas m_cotejo;
    ZonaContigua<char> m_claves;
    std::vector<qsizetype> m_inicios {0};
    std::u16string m_utf16;
};

// The keys of a column's distinct texts. Making a key is most of a sort's work, so a long list
// makes its keys in slices side by side, each with a collator of its own.
class TodasLasClaves
{
public:
    explicit TodasLasClaves(const std::vector<QByteArrayView>& textos)
    {
        constexpr size_t PorTramoAlMenos = 16384;
        constexpr size_t TramosComoMucho = 4;
        const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
        const size_t tramos = std::clamp((textos.size() + PorTramoAlMenos - 1) / PorTramoAlMenos, size_t(1),
                                         std::min(nucleos, TramosComoMucho));
        m_tramos.resize(tramos);
        std::vector<std::exception_ptr> errores(tramos);
        const auto hacer = [&](size_t tramo) {
            try {
                Claves& claves = m_tramos[tramo];
                const size_t fin = (tramo + 1) * textos.size() / tramos;
                for (size_t i = tramo * textos.size() / tramos; i < fin; ++i)
                    claves.agregar(textos[i]);
            } catch (...) {
                errores[tramo] = std::current_exception();
            }
        };
        {
            std::vector<std::jthread> hilos;
            for (size_t tramo = 1; tramo < tramos; ++tramo)
                hilos.emplace_back(hacer, tramo);
            hacer(0);
        }
        for (const std::exception_ptr& error : errores) {
            if (error)
                std::rethrow_exception(error);
        }
        m_claves.reserve(textos.size());
        for (const Claves& claves : m_tramos) {
            for (size_t i = 0; i < claves.numero(); ++i)
                m_claves.push_back(claves.clave(i));
        }
    }

    // Keys compare as QCollatorSortKey compares them: byte by byte, a shorter key first.
    int comparar(size_t a, size_t b) const { return m_claves[a].compare(m_claves[b]); }

private:
    std::vector<Claves> m_tramos;
    std::vector<QByteArrayView> m_claves;
};

// The distinct values of a column, each with the UTF-8 text the list shows for it, and for each
// stored row the index of its value among them.
struct Distintos
{
    std::vector<QByteArrayView> textos;
    std::vector<int> deFila;
    // The texts of the values that are not texts, made once per distinct value, back to back.
    ZonaContigua<char> hechos;
};

// Appends the UTF-8 text a list cell shows for valor; whole numbers (codes, registration numbers),
// which a column rarely repeats, without a string of their own.
void escribirTexto(const ValorLista& valor, ZonaContigua<char>& destino)
{
    if (const qint64* numero = std::get_if<qint64>(&valor)) {
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, *numero).ptr;
        destino.anadir(cifras, fin - cifras);
        return;
    }
    const QByteArray texto = textoDe(valor).toUtf8();
    destino.anadir(texto.constData(), texto.size());
}

Distintos distintosDe(const FilasLista& filas, int columna)
{
    const int numero = filas.almacenadas();
    Distintos distintos;
    distintos.deFila.resize(size_t(numero));
    // Open addressing over a table at least twice the rows: each slot holds a distinct index. A
    // text is told by its bytes, any other value by its cell's word.
    size_t tamano = 16;
    while (tamano < 2 * size_t(numero))
        tamano *= 2;
    const size_t mascara = tamano - 1;
    std::vector<int> tabla(tamano, -1);
    // By distinct value: the first row that holds it (its identity is read again from there) and
    // its hash.
    std::vector<int> primeraFila;
    std::vector<quint32> huellas;
    primeraFila.reserve(size_t(numero));
    huellas.reserve(size_t(numero));
    for (int fila = 0; fila < numero; ++fila) {
        const FilasLista::Identidad identidad = filas.identidad(fila, columna);
        const size_t huella = identidad.esTexto ? huellaDe(identidad.texto) : std::hash<quint64>()(identidad.palabra);
        for (size_t casilla = huella & mascara;; casilla = (casilla + 1) & mascara) {
            const int indice = tabla[casilla];
            if (indice < 0) {
                tabla[casilla] = int(primeraFila.size());
                distintos.deFila[size_t(fila)] = int(primeraFila.size());
                primeraFila.push_back(fila);
                huellas.push_back(quint32(huella));
                break;
            }
            if (huellas[size_t(indice)] != quint32(huella))
                continue;
            // Cells of one word hold one value; texts stored apart are told by their bytes.
            const FilasLista::Identidad otra = filas.identidad(primeraFila[size_t(indice)], columna);
            if (otra.palabra == identidad.palabra
                || (otra.esTexto && identidad.esTexto && otra.texto == identidad.texto)) {
                distintos.deFila[size_t(fila)] = indice;
                break;
            }
        }
    }
    // The texts made for the other values are all written before any is pointed at: the buffer
    // may move while it grows.
    distintos.textos.resize(primeraFila.size());
    std::vector<std::pair<size_t, qsizetype>> hechos;
    for (size_t distinto = 0; distinto < primeraFila.size(); ++distinto) {
        const FilasLista::Identidad identidad = filas.identidad(primeraFila[distinto], columna);
        if (identidad.esTexto) {
            distintos.textos[distinto] = identidad.texto;
            continue;
        }
        hechos.emplace_back(distinto, distintos.hechos.numero());
        escribirTexto(filas.valorAlmacenado(primeraFila[distinto], columna), distintos.hechos);
    }
    for (size_t i = 0; i < hechos.size(); ++i) {
        const qsizetype fin = i + 1 < hechos.size() ? hechos[i + 1].second : distintos.hechos.numero();
        distintos.textos[hechos[i].first]
            = QByteArrayView(distintos.hechos.datos() + hechos[i].second, fin - hechos[i].second);
    }
    return distintos;
}

// Whether a column of more rows than a sample holds texts that hardly repeat (descriptions,
// file numbers), told by a sample spread over its stored rows: gathering its distinct values
// would cost more than it saves. Only a column of texts (or nothing) qualifies.
bool casiSinRepetir(const FilasLista& filas, int columna)
{
    constexpr int Muestra = 4096;
    const int numero = filas.almacenadas();
    if (numero < 8 * Muestra)
        return false;
    std::unordered_set<std::string_view> vistos;
    vistos.reserve(Muestra);
    for (int i = 0; i < Muestra; ++i) {
        const FilasLista::Identidad identidad = filas.identidad(int(qint64(i) * numero / Muestra), columna);
        if (!identidad.esTexto && identidad.palabra != FilasLista::Identidad::Nula)
            return false;
        vistos.emplace(identidad.texto.data(), size_t(identidad.texto.size()));
    }
    return vistos.size() >= size_t(Muestra) * 9 / 10;
}

// The texts of every stored row of a column, each its own value, Null as the empty text; nullopt
// when a cell holds something else.
std::optional<Distintos> textosDeCadaFila(const FilasLista& filas, int columna)
{
    const int numero = filas.almacenadas();
    Distintos cadaFila;
    cadaFila.textos.resize(size_t(numero));
    for (int fila = 0; fila < numero; ++fila) {
        const FilasLista::Identidad identidad = filas.identidad(fila, columna);
        if (!identidad.esTexto && identidad.palabra != FilasLista::Identidad::Nula)
            return std::nullopt;
        cadaFila.textos[size_t(fila)] = identidad.texto;
    }
    cadaFila.deFila.resize(size_t(numero));
    std::iota(cadaFila.deFila.begin(), cadaFila.deFila.end(), 0);
    return cadaFila;
}

// Sorts with menor, a long range in slices side by side (one thread each) that are then merged: a
// column of a million distinct texts spent most of its first click in one sort.
template<typename Menor> void ordenarEnTramos(std::vector<int>& valores, Menor menor)
{
    constexpr size_t PorTramoAlMenos = 65536;
    constexpr size_t TramosComoMucho = 4;
    const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
    const size_t tramos = std::clamp(valores.size() / PorTramoAlMenos, size_t(1), std::min(nucleos, TramosComoMucho));
    const auto inicio = [&](size_t tramo) {
        return valores.begin() + std::ptrdiff_t(tramo * valores.size() / tramos);
    };
    {
        std::vector<std::jthread> hilos;
        for (size_t tramo = 1; tramo < tramos; ++tramo)
            hilos.emplace_back([&, tramo] { std::sort(inicio(tramo), inicio(tramo + 1), menor); });
        std::sort(inicio(0), inicio(1), menor);
    }
    // Neighbouring sorted slices merged into ever longer ones.
    for (size_t ancho = 1; ancho < tramos; ancho *= 2) {
        for (size_t tramo = 0; tramo + ancho < tramos; tramo += 2 * ancho)
            std::inplace_merge(inicio(tramo), inicio(tramo + ancho), inicio(std::min(tramo + 2 * ancho, tramos)),
                               menor);
    }
}

// Dense ranks of the distinct values from their order and a comparison of two of them.
template<typename Comparar> std::vector<int> rangosDeDistintos(size_t numero, Comparar comparar, int& rangos)
{
    std::vector<int> enOrden(numero);
    std::iota(enOrden.begin(), enOrden.end(), 0);
    ordenarEnTramos(enOrden, [&](int a, int b) { return comparar(size_t(a), size_t(b)) < 0; });
    std::vector<int> rangoDeDistinto(numero);
    int rango = -1;
    for (size_t i = 0; i < enOrden.size(); ++i) {
        if (i == 0 || comparar(size_t(enOrden[i - 1]), size_t(enOrden[i])) != 0)
            ++rango;
        rangoDeDistinto[size_t(enOrden[i])] = rango;
    }
    rangos = rango + 1;
    return rangoDeDistinto;
}

} // namespace

Rangos rangosDeCotejo(const FilasLista& filas, int columna)
{
    Rangos rangos;
    // A column the rows do not have is empty in every row: one rank for all.
    if (columna < 0 || columna >= filas.columnas()) {
        rangos.deFila.assign(size_t(filas.almacenadas()), 0);
        rangos.numero = 1;
        return rangos;
    }
    std::optional<Distintos> cadaFila;
    if (casiSinRepetir(filas, columna))
        cadaFila = textosDeCadaFila(filas, columna);
    const Distintos distintos = cadaFila ? std::move(*cadaFila) : distintosDe(filas, columna);
    // Most columns need no collation key: their texts' letters and accents are weighed directly.
    std::vector<int> rangoDeDistinto;
    if (auto sencillos = rangosSencillos(distintos.textos, rangos.numero)) {
        rangoDeDistinto = std::move(*sencillos);
    } else {
        const TodasLasClaves claves(distintos.textos);
        rangoDeDistinto = rangosDeDistintos(
            distintos.textos.size(), [&](size_t a, size_t b) { return claves.comparar(a, b); }, rangos.numero);
    }
    rangos.deFila.resize(distintos.deFila.size());
    for (size_t fila = 0; fila < distintos.deFila.size(); ++fila)
        rangos.deFila[fila] = rangoDeDistinto[size_t(distintos.deFila[fila])];
    return rangos;
}
